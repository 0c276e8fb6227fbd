#pragma once

#include "formats/BookLimits.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// One section of a book's INI description file (arts.dat, Pictures.Txt),
// indexed by key over the file's bytes and decoded when a key is asked for.
// The lookup follows the profile routines as IniDocument does: section and
// key without regard to case, blanks around them ignored, the first section
// and key of a name win, a value cut to capacity - 1 characters.
//   BookIniIndex arts(path, "General Info");
//   arts.value("1.2.", "(без описания)", 100);
class BookIniIndex {
public:
    BookIniIndex() = default;
    // A file beyond limit bytes, or not a regular file, has no keys.
    BookIniIndex(const QString& path, const QString& section,
                 qint64 limit = BookLimits::kDescriptionBytes);

    QString value(const QString& key, const QString& defaultValue, int capacity) const;
    qsizetype keyCount() const { return m_values.size(); }

    // The keys that lookups find (the first of each name), in file order,
    // spelled as written, each with the value a lookup gives and its
    // 1-based line.
    struct Key {
        QString key;
        QString value;
        int line = 0;
    };
    QList<Key> keys(int capacity) const;

private:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct Entry {
        Span key; // as written, blanks around it dropped
        Span value;
        int line = 0;
    };
    void index(const QByteArray& section);
    QString valueOf(const Span& value, int capacity) const;

    QByteArray m_bytes;
    QHash<QByteArray, Span> m_values; // folded key -> the value's bytes
    QList<Entry> m_entries;           // the keys found, in file order
};
