/*
 * Looks up the keys of one INI section over the file's raw bytes. Section names and keys are
 * compared as byte strings, folded and trimmed through tables built once from the code page, so no
 * line is decoded while indexing. index walks the lines once and records byte spans: a hash for
 * lookups and a list in file order for keys(). Values are decoded and trimmed only when asked for.
 */
#include "book/BookIniIndex.h"

#include "formats/BookLines.h"
#include "formats/Cp1251.h"
#include "formats/RegularFile.h"

#include <algorithm>
#include <array>

namespace {

// Byte tables derived from the codec and the string rules the profile
// routines use, so a byte key folds and trims as its decoded text would.
struct ByteRules {
    std::array<unsigned char, 256> fold{};
    std::array<bool, 256> space{};
};

const ByteRules& rules()
{
    // Built once, on first use. Each byte maps to the byte whose decoded character is its case
    // fold. A byte keeps itself when the fold is longer than one character or has no byte in the
    // code page.
    static const ByteRules r = [] {
        ByteRules t;
        std::array<char16_t, 256> chars{};
        for (int b = 0; b < 256; ++b)
            chars[b] = Cp1251::toChar(static_cast<unsigned char>(b)).unicode();
        for (int b = 0; b < 256; ++b) {
            const QChar c(chars[b]);
            t.space[b] = c.isSpace();
            t.fold[b] = static_cast<unsigned char>(b);
            const QString folded = QString(c).toCaseFolded();
            if (folded.size() != 1)
                continue;
            for (int o = 0; o < 256; ++o) {
                if (chars[o] == folded.at(0).unicode()) {
                    t.fold[b] = static_cast<unsigned char>(o);
                    break;
                }
            }
        }
        return t;
    }();
    return r;
}

QByteArrayView trimmed(QByteArrayView s)
{
    const ByteRules& r = rules();
    qsizetype a = 0, e = s.size();
    // Both ends are trimmed by the same space table, so a line of blanks gives an empty view.
    while (a < e && r.space[static_cast<unsigned char>(s[a])])
        ++a;
    while (e > a && r.space[static_cast<unsigned char>(s[e - 1])])
        --e;
    return s.sliced(a, e - a);
}

QByteArray folded(QByteArrayView s)
{
    const ByteRules& r = rules();
    const QByteArrayView t = trimmed(s);
    QByteArray out(t.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i)
        out[i] = char(r.fold[static_cast<unsigned char>(t[i])]);
    return out;
}

// A value as a buffer of `capacity` characters holds it, its end included.
QString cut(const QString& v, int capacity)
{
    // With capacity 5, "abcdef" gives "abcd", and "abc" stays as it is. A capacity of 0 or below
    // gives "" through the max.
    return v.size() > capacity - 1 ? v.left(std::max(0, capacity - 1)) : v;
}

bool isHeader(QByteArrayView t)
{
    const QByteArrayView s = trimmed(t);
    // Any ']' after the leading '[' makes a header. Text after the first ']' is ignored, so "[a]b"
    // names section "a".
    return s.startsWith('[') && s.indexOf(']') > 0;
}

QByteArrayView headerName(QByteArrayView t)
{
    const QByteArrayView s = trimmed(t);
    return s.sliced(1, s.indexOf(']') - 1);
}

} // namespace

BookIniIndex::BookIniIndex(const QString& path, const QString& section, qint64 limit)
{
    m_bytes = RegularFile::read(path, limit).bytes;
    const QByteArray wanted = Cp1251::encode(section);
    index(folded(wanted));
}

void BookIniIndex::index(const QByteArray& section)
{
    // Keys under every header of the section's name count, and the first
    // key of a name wins, as in the profile routines.
    bool inWanted = false;
    int lineNumber = 0;
    for (const QByteArrayView line : splitBookLines(m_bytes)) {
        ++lineNumber;
        // The line views point into m_bytes, so this difference is the line's byte offset, which
        // the spans store.
        const qsizetype lineStart = line.data() - m_bytes.constData();
        if (isHeader(line)) {
            inWanted = folded(headerName(line)) == section;
            continue;
        }
        if (!inWanted)
            continue;
        const qsizetype eq = line.indexOf('=');
        // A line with no '=', or with '=' first, has no key. A line starting with ';' is a comment
        // even when it holds '='.
        if (eq <= 0 || trimmed(line).startsWith(';'))
            continue;
        const QByteArray key = folded(line.first(eq));
        if (m_values.contains(key))
            continue;
        // The value's span keeps its blanks; valueOf trims them when it decodes.
        const Span value{lineStart + eq + 1, line.size() - eq - 1};
        m_values.insert(key, value);
        const QByteArrayView written = trimmed(line.first(eq));
        m_entries.append(
            {{written.data() - m_bytes.constData(), written.size()}, value, lineNumber});
    }
}

QString BookIniIndex::valueOf(const Span& value, int capacity) const
{
    return cut(Cp1251::decode(trimmed(QByteArrayView(m_bytes).sliced(value.start, value.length))),
               capacity);
}

QList<BookIniIndex::Key> BookIniIndex::keys(int capacity) const
{
    QList<Key> keys;
    keys.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        keys.append({Cp1251::decode(QByteArrayView(m_bytes).sliced(e.key.start, e.key.length)),
                     valueOf(e.value, capacity), e.line});
    return keys;
}

QString BookIniIndex::value(const QString& key, const QString& defaultValue, int capacity) const
{
    // A capacity of 0 or below gives an empty string, not the default.
    if (capacity <= 0)
        return QString();
    const QByteArray encoded = Cp1251::encode(key);
    // A key with a character the code page lacks is in no file of the book.
    const auto it =
        Cp1251::decode(encoded) == key ? m_values.constFind(folded(encoded)) : m_values.constEnd();
    if (it != m_values.constEnd())
        return valueOf(*it, capacity);
    return cut(defaultValue, capacity);
}
