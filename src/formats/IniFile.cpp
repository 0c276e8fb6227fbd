#include "formats/IniFile.h"

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"

#include <QFile>
#include <QFileInfo>

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

IniDocument IniFile::load() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument::fromText(Cp1251::decode(f.readAll()));
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue,
                      int capacity) const
{
    return load().value(section, key, defaultValue, capacity);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    IniDocument doc = load();
    doc.setValue(section, key, value);
    return store(doc);
}

bool IniFile::remove(const QString& section, const QString& key)
{
    if (!exists())
        return true;
    IniDocument doc = load();
    doc.removeKey(section, key);
    return store(doc);
}

bool IniFile::store(const IniDocument& doc)
{
    QString why;
    if (writeBytes(m_path, Cp1251::encode(doc.toText()), &why))
        return true;
    m_error = why;
    return false;
}

bool IniFile::writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return AtomicFile::write(path, bytes, error);
}
