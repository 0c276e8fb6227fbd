/*
 * Reads the user's configuration file into a private temporary copy and lets QSettings work on
 * that copy, so nothing reaches the real path until save(). The constructor copies the bytes only
 * when RegularFile::read accepts the file within BookLimits::kIniBytes. Otherwise the copy stays
 * empty and the settings start blank. save() flushes QSettings into the copy, reads the copy back
 * under the same bound, makes the parent folder and hands the bytes to AtomicFile::write.
 */
#include "formats/UserSettingsFile.h"

#include "formats/AtomicFile.h"
#include "formats/BookLimits.h"
#include "formats/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

UserSettingsFile::UserSettingsFile(QString path) : m_path(std::move(path))
{
    // A file that cannot be read (a FIFO, a link to a device, a damaged
    // giant) is as good as none: the reader starts with its defaults.
    const RegularFile::Read r = RegularFile::read(m_path, BookLimits::kIniBytes);
    if (m_copy.open()) {
        if (r.ok())
            m_copy.write(r.bytes);
        m_copy.close();
    }
    // QSettings is bound to the copy's name, so every setValue changes the temporary file and
    // leaves m_path as it was.
    m_settings = std::make_unique<QSettings>(m_copy.fileName(), QSettings::IniFormat);
}

UserSettingsFile::~UserSettingsFile() = default;

bool UserSettingsFile::save()
{
    m_error.clear();
    // The sync has to come before the copy is read back, or the bytes written would lack the
    // values set since the last flush.
    m_settings->sync();
    const RegularFile::Read copy = RegularFile::read(m_copy.fileName(), BookLimits::kIniBytes);
    if (m_settings->status() != QSettings::NoError || !copy.ok()) {
        // A QSettings error with a readable copy leaves copy.reason empty, so the generic message
        // is used.
        m_error = copy.reason.isEmpty() ? QStringLiteral("Не удалось подготовить настройки.")
                                        : copy.reason;
        return false;
    }
    // The folder may not exist yet on a first save, and AtomicFile::write is given a path whose
    // parent must already be there.
    if (!QDir().mkpath(QFileInfo(m_path).path())) {
        m_error = QStringLiteral("Не удалось создать папку «%1».")
                      .arg(QDir::toNativeSeparators(QFileInfo(m_path).path()));
        return false;
    }
    return AtomicFile::write(m_path, copy.bytes, &m_error);
}

QString UserSettingsFile::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvanta");
}

QString UserSettingsFile::placesPath()
{
    return folder() + QStringLiteral("/Orvanta.ini");
}

QString UserSettingsFile::recentPath()
{
    return folder() + QStringLiteral("/Orvanta.conf");
}
