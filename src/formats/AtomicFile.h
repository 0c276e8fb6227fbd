#pragma once

#include <QByteArray>
#include <QString>

// The one way the reader writes a user's file (configuration, bookmarks,
// notes, exports, saved pictures and media): the bytes go unbuffered into a
// temporary file beside the target, are synced, and only then replace the
// target by a rename. Every step is checked, so a full disk or a read-only
// folder is a reported failure that leaves the old file as it was and no
// temporary file behind. A target that is not a regular file, or a
// symbolic link that leaves its folder, is refused: the write never
// replaces what such a link points at.
//   QString why;
//   if (!AtomicFile::write(path, bytes, &why))
//       show(AtomicFile::failureMessage(path, why));
//
// For a large copy, write in pieces:
//   AtomicFile f(path);
//   bool ok = f.open();
//   while (ok && more) ok = f.write(nextPiece());
//   ok = ok && f.commit(); // false: the target is untouched
class AtomicFile {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile(); // an uncommitted write is cancelled
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    bool write(QByteArrayView bytes);
    bool commit();
    void cancel();
    // The system's reason for the first failure ("No space left on device").
    QString errorString() const { return m_error; }

    static bool write(const QString& path, QByteArrayView bytes, QString* error = nullptr);

    // "Не удалось записать файл «/home/u/Notes.txt».", with the reason on a
    // second line when one is given.
    static QString failureMessage(const QString& path, const QString& reason = QString());

    // Whether a file name is one of our temporary files ("bookmarks.dat.orvanta-412-Xk3pQ9.tmp").
    static bool isTemporaryName(const QString& fileName);
    // One of our temporary names whose process is gone: what a killed write left.
    static bool isLeftover(const QString& fileName);
    // Removes the temporary files that a write cut off (the process killed
    // before its rename) left in folder: only ours, and only those of
    // processes that are gone. Returns how many were removed.
    static int removeLeftovers(const QString& folder);

    // Why a write to path is refused ("" when it may go ahead); target is
    // the file that the write replaces (a link within its folder resolved).
    static QString refusal(const QString& path, QString* target);

private:
    bool fail(int err);
    static QString linkRefusal();

    QString m_path; // the target; a link within its folder resolved at open()
    QString m_temp; // the temporary file while open
    int m_fd = -1;
    QString m_error;
};
