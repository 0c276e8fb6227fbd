#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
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
class FullDisk {
public:
    FullDisk()
    {
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            "size=256k") == 0;
    }
    ~FullDisk()
    {
        release();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return m_dir.path(); }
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
            QDir(m_dir.path() + sub).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QString fillerPath() const { return m_dir.path() + QStringLiteral("/filler"); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_saved{};
};
