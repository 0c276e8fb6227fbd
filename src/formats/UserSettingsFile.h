#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryFile>

#include <memory>

// One of the user's own configuration files (the recent books, the reading
// places and options) as QSettings sees it, read and written as every other
// user file is: read only when a regular file within its bound, changed in a
// private copy, and written back through AtomicFile at save(), so a full
// disk is a reported failure that keeps the old file, and a link that leaves
// the folder or a special file in its place is never written through.
//   UserSettingsFile f(UserSettingsFile::placesPath());
//   f.settings().setValue("Reading/OpenWhereLeft", false);
//   if (!f.save()) show(AtomicFile::failureMessage(f.path(), f.errorString()));
class UserSettingsFile {
public:
    explicit UserSettingsFile(QString path);
    ~UserSettingsFile();
    UserSettingsFile(const UserSettingsFile&) = delete;
    UserSettingsFile& operator=(const UserSettingsFile&) = delete;

    // The file's values; what was in the file when it was made, plus what
    // has been set since.
    QSettings& settings() { return *m_settings; }
    // Writes the values to the file; false, with the reason, when it could not.
    bool save();
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // The user's configuration folder of the reader ("~/.config/Orvanta").
    static QString folder();
    // The reading places and options: folder() + "/Orvanta.ini".
    static QString placesPath();
    // The recent books: folder() + "/Orvanta.conf".
    static QString recentPath();

private:
    QString m_path;
    QString m_error;
    QTemporaryFile m_copy;
    std::unique_ptr<QSettings> m_settings;
};
