#pragma once

#include "formats/BookLimits.h"
#include "formats/IniDocument.h"

#include <QString>

// The profile routines over one INI file in Windows-1251 with CR LF lines.
// Every call opens, reads (and writes) and closes the file; writes are
// atomic, so a failed write leaves the old file whole.
//   IniFile cfg(folder + "/Quillet.cfg");
//   cfg.write("Config", "MediaDir", "/media/book");   // creates the file
//   cfg.read("config", "mediadir", "[]", 128) == "/media/book"
class IniFile {
public:
    // A file larger than limit bytes (or not a regular file) reads as empty.
    explicit IniFile(QString path, qint64 limit = BookLimits::kIniBytes)
        : m_path(std::move(path)), m_limit(limit)
    {
    }

    QString path() const { return m_path; }
    bool exists() const;
    QString read(const QString& section, const QString& key, const QString& defaultValue,
                 int capacity) const;
    // Write without a value deletes the key. Returns false when the file
    // could not be written; errorString() then tells why.
    bool write(const QString& section, const QString& key, const QString& value);
    bool remove(const QString& section, const QString& key);
    // The system's reason for the latest failed write ("No space left on device").
    QString errorString() const { return m_error; }

    // The whole file parsed once, for files read many times (book INI files).
    IniDocument load() const;

    // Writes raw bytes atomically (the configuration repair), keeping the
    // reason of a failure for errorString().
    bool replaceBytes(const QByteArray& bytes);
    // error takes the system's reason for a failure.
    static bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // With saving off, every write leaves the file alone and succeeds: the
    // reader was told once that this file is not saved.
    void setSaving(bool on) { m_saving = on; }

private:
    bool store(const IniDocument& doc);

    QString m_path;
    qint64 m_limit;
    bool m_saving = true;
    QString m_error;
};
