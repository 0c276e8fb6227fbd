/*
 * Turns every kind of line break into CR LF, adds one more, encodes in Windows-1251 and writes
 * atomically.
 */
#include "tools/NoteFile.h"

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"

namespace NoteFile {

QByteArray content(const QString& text)
{
    QString lines = text;
    // Pairs go first, so CR LF stays one break, not two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QChar::ParagraphSeparator, u'\n');
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return Cp1251::encode(lines + QStringLiteral("\r\n"));
}

bool write(const QString& path, const QString& text, QString* error)
{
    return AtomicFile::write(path, content(text), error);
}

} // namespace NoteFile
