/*
 * Holds an INI text as its list of lines, each kept as written together with its folded section
 * name, folded key and value, plus two indexes that reindex() rebuilds from that list: the first
 * header line of each folded section name, and the first key line of each folded section and key
 * pair. fromText() parses line by line, carrying the section forward. value() and contains() only
 * consult the index. setValue() and removeKey() edit the line list and then reindex, because their
 * inserts and removals shift line positions. toText() writes back the stored texts, so comments
 * and spacing survive a round trip.
 */
#include "formats/IniDocument.h"

namespace {

// A line break joins the two names, and names parsed from the text come from single lines, which
// never hold one.
QString composite(const QString& section, const QString& key)
{
    return section + QChar('\n') + key;
}

// Keeps at most capacity - 1 characters: with capacity 5, "abcdefg" gives "abcd" and "abc" stays
// as it is; a capacity of 0 or less gives "".
QString cut(const QString& s, int capacity)
{
    if (capacity <= 0)
        return QString();
    return s.size() > capacity - 1 ? s.left(capacity - 1) : s;
}

// The profile routines drop the quotes around a value enclosed in a
// matching pair of double or single quotes.
QString unquoted(const QString& value)
{
    // "'x'" gives x and "\"\"" gives "", but "\"a'" and a lone quote are left as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// What setValue() writes for a value, so that reading gives it back: a
// value that reading would change (one in a pair of quotes, or with blanks
// at an end) goes inside a second pair of double quotes, which reading drops.
QString protectedValue(const QString& value)
{
    // The value "a" in quotes is written inside a second pair of quotes, and reading drops only
    // the outer pair; " a" is written in quotes, so the trim on reading keeps its blank.
    if (unquoted(value) != value || value.trimmed() != value)
        return '"' + value + '"';
    return value;
}

bool isHeader(QStringView t)
{
    const QStringView s = t.trimmed();
    // "[]" counts as a header with an empty name, because its ']' is at index 1; text after the
    // ']' is ignored.
    return s.startsWith('[') && s.indexOf(']') > 0;
}

QString headerName(QStringView t)
{
    const QStringView s = t.trimmed();
    // "  [Main] ; note" gives "Main".
    return s.mid(1, s.indexOf(']') - 1).toString();
}

} // namespace

// A header line changes the section and gets no key. A line with '=' at index 0, or one starting
// with ';', gets no key and stays as plain text. A key that is only blanks folds to "" and is also
// treated as keyless.
IniDocument::Line IniDocument::parseLine(const QString& text, const QString& currentSection)
{
    Line l;
    l.text = text;
    l.section = currentSection;
    if (isHeader(text)) {
        l.section = fold(headerName(text));
        return l;
    }
    const qsizetype eq = text.indexOf('=');
    if (eq > 0 && !text.trimmed().startsWith(';')) {
        l.key = fold(QStringView(text).left(eq));
        l.value = text.mid(eq + 1).trimmed();
    }
    return l;
}

IniDocument IniDocument::fromText(const QString& text)
{
    IniDocument d;
    QString section;
    // CR LF becomes LF first, so text with either line end splits the same way.
    const QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // "a=1\n" splits into "a=1" and "", so skipping the empty tail stops toText() from adding
        // one blank line on each round trip.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break; // the text's final line end
        Line l = parseLine(lines[i], section);
        section = l.section;
        d.m_lines.append(l);
    }
    d.reindex();
    return d;
}

// A name's first header wins, but keys under a later header of the same name still join that
// section, and are found when no earlier line holds them.
void IniDocument::reindex()
{
    m_firstKey.clear();
    m_sectionHeader.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (l.key.isEmpty()) {
            if (isHeader(l.text) && !m_sectionHeader.contains(l.section))
                m_sectionHeader.insert(l.section, i);
            continue;
        }
        // Keys before any header belong to no section and are never found.
        if (!m_sectionHeader.contains(l.section))
            continue;
        const QString c = composite(l.section, l.key);
        if (!m_firstKey.contains(c))
            m_firstKey.insert(c, i);
    }
}

// A missing key returns the default value, and that is cut to capacity as well. A found value is
// unquoted first and then cut: with capacity 3, "'123'" gives "12".
QString IniDocument::value(const QString& section, const QString& key, const QString& defaultValue,
                           int capacity) const
{
    const auto it = m_firstKey.constFind(composite(fold(section), fold(key)));
    if (it == m_firstKey.constEnd())
        return cut(defaultValue, capacity);
    return cut(unquoted(m_lines[*it].value), capacity);
}

bool IniDocument::contains(const QString& section, const QString& key) const
{
    return m_firstKey.contains(composite(fold(section), fold(key)));
}

QList<IniDocument::KeyLine> IniDocument::keysOf(const QString& section) const
{
    const QString s = fold(section);
    QList<KeyLine> keys;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        // Comparing the index entry with i keeps only each name's first line. A section with no
        // header has no entries, so the lookup's -1 lists nothing.
        if (l.section != s || l.key.isEmpty() || m_firstKey.value(composite(s, l.key), -1) != i)
            continue;
        // The key is spelled from the stored text before its '=', not from the folded key.
        keys.append({l.text.left(l.text.indexOf('=')).trimmed(), l.value, int(i) + 1});
    }
    return keys;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString s = fold(section);
    const QString k = fold(key);
    // The key keeps the caller's spelling, only trimmed. A replaced line loses its old spacing and
    // any text after the value.
    const QString lineText = key.trimmed() + '=' + protectedValue(value);
    const auto it = m_firstKey.constFind(composite(s, k));
    if (it != m_firstKey.constEnd()) {
        m_lines[*it] = parseLine(lineText, s);
        return;
    }
    const auto header = m_sectionHeader.constFind(s);
    if (header == m_sectionHeader.constEnd()) {
        // Parsing the new header sets the line's folded section, so the key line after it can use
        // s.
        m_lines.append(parseLine('[' + section.trimmed() + ']', QString()));
        m_lines.append(parseLine(lineText, s));
    } else {
        // After the section's last key line, before its trailing blank lines.
        qsizetype at = *header + 1;
        // at moves past each non-blank line up to the next header. With a header at 0 followed by
        // "a=1", "" and "[B]", at is 2, so the new key goes before the blank line.
        for (qsizetype i = *header + 1; i < m_lines.size() && !isHeader(m_lines[i].text); ++i) {
            if (!m_lines[i].text.trimmed().isEmpty())
                at = i + 1;
        }
        m_lines.insert(at, parseLine(lineText, s));
    }
    // The insert shifted the line indexes held in both hashes.
    reindex();
}

void IniDocument::removeKey(const QString& section, const QString& key)
{
    const QString s = fold(section);
    const QString k = fold(key);
    // Keys before any header are left in place, just as lookups never find them.
    const bool known = m_sectionHeader.contains(s);
    // Every line of the key goes, not only the first, so a later duplicate cannot surface as the
    // value.
    m_lines.removeIf([&](const Line& l) { return known && l.section == s && l.key == k; });
    reindex();
}

// The last line also gets CR LF. fromText() drops the empty tail that this leaves, so the line
// count holds across a round trip.
QString IniDocument::toText() const
{
    QString out;
    for (const Line& l : m_lines)
        out += l.text + QStringLiteral("\r\n");
    return out;
}
