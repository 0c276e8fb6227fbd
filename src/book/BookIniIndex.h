#pragma once

#include "formats/BookLimits.h"

#include <QByteArray>
#include <QHash>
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

private:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    void index(const QByteArray& section);

    QByteArray m_bytes;
    QHash<QByteArray, Span> m_values; // folded key -> the value's bytes
};
