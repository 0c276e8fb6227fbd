#pragma once

#include <QByteArray>
#include <QString>

// A saved notepad: its whole text in Windows-1251 with CR LF line breaks,
// followed by one CR LF. The file is replaced atomically.
//   NoteFile::content("a\nб") == "a\r\n\xE1\r\n"
namespace NoteFile {
QByteArray content(const QString& text);
// False when the file could not be written; an old file is then unchanged
// and error takes the system's reason.
bool write(const QString& path, const QString& text, QString* error = nullptr);
} // namespace NoteFile
