/*
 * Each call loads the whole file through RegularFile within the size limit, decodes it from
 * Windows-1251, changes an IniDocument and stores it back encoded, through AtomicFile. A missing,
 * unreadable or oversize file loads as an empty document, so a write then leaves a file holding
 * just that section and key.
 */
#include "formats/IniFile.h"

#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"
#include "formats/RegularFile.h"

#include <QFileInfo>

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

IniDocument IniFile::load() const
{
    const RegularFile::Read r = RegularFile::read(m_path, m_limit);
    return r.ok() ? IniDocument::fromText(Cp1251::decode(r.bytes)) : IniDocument();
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
    // Removing from a missing file does not create an empty one.
    if (!exists())
        return true;
    IniDocument doc = load();
    doc.removeKey(section, key);
    return store(doc);
}

bool IniFile::store(const IniDocument& doc)
{
    return replaceBytes(Cp1251::encode(doc.toText()));
}

bool IniFile::replaceBytes(const QByteArray& bytes)
{
    // With saving off, nothing is written and the kept error is not touched.
    if (!m_saving)
        return true;
    QString why;
    if (writeBytes(m_path, bytes, &why))
        return true;
    m_error = why;
    return false;
}

bool IniFile::writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return AtomicFile::write(path, bytes, error);
}
