#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Notepad text that an end from outside the window (a signal, a logout
// that allows no questions) left unsaved, kept for the next start in
// one file of the user's data folder, never in the user's own notes file.
// The text is stored exactly as the notepad holds it: UTF-8, "\n" between
// lines, nothing added. Unlike the saved notes (Windows-1251, see NoteFile)
// no character is lost, whatever the reader typed.
//   RecoveredNotes::write(RecoveredNotes::path(dataRoot), "a\nΩ") // file: "a\nΩ" in UTF-8
//   RecoveredNotes::read(RecoveredNotes::path(dataRoot))          // "a\nΩ"
namespace RecoveredNotes {
// Reading stops here: a damaged or foreign file cannot stall the start.
inline constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
// The notepad lays out a line in time that grows with the square of its
// length (a line of 300 000 letters takes seconds): a longer line comes back
// cut into lines of this length, every character kept.
inline constexpr qsizetype kMaxLine = 10000;

// "<dataRoot>/recovered-notes.txt".
QString path(const QString& dataRoot);
// Replaces the file atomically, making its folder when missing; a symbolic
// link at that name is replaced, not followed. False with the reason in
// `error` when it could not be written; an old file is then unchanged.
bool write(const QString& path, const QString& text, QString* error = nullptr);
// The kept text; nothing when no regular file can be read there. A longer
// file gives its first kMaxBytes; bytes that are not UTF-8 read as U+FFFD;
// lines longer than kMaxLine are cut (never inside a character).
std::optional<QString> read(const QString& path);
bool remove(const QString& path);
} // namespace RecoveredNotes
