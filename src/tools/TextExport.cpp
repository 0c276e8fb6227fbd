#include "tools/TextExport.h"

#include "formats/Cp1251.h"

#include <QMimeData>
#include <QSaveFile>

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

bool TextExport::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QMimeData* TextExport::mimeData(const QString& plain, const QByteArray& rtf, const QString& html)
{
    auto* data = new QMimeData;
    data->setText(plain);
    data->setData(QStringLiteral("text/rtf"), rtf);
    if (!html.isEmpty())
        data->setHtml(html);
    return data;
}
