#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

// A small folder whose file system can be made full. Where the process may
// mount (root on Linux), it is a tmpfs of its own that fill() packs with a
// filler file until no byte is left; elsewhere a file size limit of zero
// makes every write of a byte fail the same way (EFBIG instead of ENOSPC).
// Either way files created before fill() keep their bytes.
//   FullDisk disk;
//   writeFile(disk.path() + "/a", "old");
//   disk.fill();   // ... a write must now fail and keep "old"
//   disk.release();
// FullDisk(folder) makes a folder that already holds files (a whole book)
// the one that fills: its files are copied onto the tmpfs mounted over it.
class FullDisk {
public:
    FullDisk() : m_at(m_dir.path()) { mount(); }
    explicit FullDisk(const QString& folder) : m_at(folder)
    {
        QList<QPair<QString, QByteArray>> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                files.append({QDir(folder).relativeFilePath(path), f.readAll()});
        }
        if (!mount())
            return;
        for (const auto& [name, bytes] : files) {
            QDir().mkpath(QFileInfo(folder + '/' + name).path());
            QFile f(folder + '/' + name);
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
    }
    ~FullDisk()
    {
        release();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_at).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return m_at; }
    bool isTmpfs() const { return m_mounted; }

    void fill()
    {
        if (m_mounted) {
            QFile filler(fillerPath());
            if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const QByteArray block(4096, 'f');
                while (filler.write(block) > 0) {
                }
                const QByteArray byte(1, 'f');
                while (filler.write(byte) > 0) {
                }
            }
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_saved);
            rlimit none = m_saved;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
            m_limited = true;
        }
    }
    void release()
    {
        if (m_mounted)
            QFile::remove(fillerPath());
        if (m_limited)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        m_limited = false;
    }
    // The names in the folder apart from the filler.
    QStringList entries(const QString& sub = QString()) const
    {
        QStringList names =
            QDir(m_at + sub).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QString fillerPath() const { return m_at + QStringLiteral("/filler"); }
    bool mount()
    {
        m_mounted =
            ::mount("tmpfs", QFile::encodeName(m_at).constData(), "tmpfs", 0, "size=256k") == 0;
        return m_mounted;
    }

    QTemporaryDir m_dir;
    QString m_at;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_saved{};
};
