/*
 * Builds the bytes of exported text files and the clipboard form of a text. Plain text is encoded
 * to Windows-1251, rich text is passed through unchanged, and each gets one CR LF appended.
 */
#include "tools/TextExport.h"

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"

#include <QMimeData>

namespace {
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
}

QByteArray TextExport::plainFile(const QString& text)
{
    return Cp1251::encode(text) + lineEnd;
}

QByteArray TextExport::richFile(const QByteArray& rtf)
{
    return rtf + lineEnd;
}

bool TextExport::writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    return AtomicFile::write(path, bytes, error);
}

QMimeData* TextExport::mimeData(const QString& plain, const QByteArray& rtf, const QString& html)
{
    auto* data = new QMimeData;
    data->setText(plain);
    data->setData(QStringLiteral("text/rtf"), rtf);
    // An empty html leaves text/html out, so only plain and rich text are offered.
    if (!html.isEmpty())
        data->setHtml(html);
    return data;
}
