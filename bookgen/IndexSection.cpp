/*
 * Builds one subject-index tab. Entries are sorted by their position in the Russian alphabet, with
 * those whose initial has a letter tab placed first, and a "-X-" separator row is inserted before
 * each new initial. rank() and lessRussian() give the order and groupLetter() gives the tab; both
 * treat Ё as Е.
 */
#include "bookgen/IndexSection.h"

#include <algorithm>

namespace {

const QString& alphabet()
{
    static const QString a = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    return a;
}

// Alphabet position of a character; "ё" sorts with "е", characters outside
// the Russian alphabet after it, by code.
int rank(QChar c)
{
    QChar low = c.toLower();
    if (low == u'ё')
        low = u'е';
    const qsizetype at = alphabet().indexOf(low);
    // Latin "A" lowers to 'a' (code 97) and ranks 197, which is after every Russian letter;
    // Russian letters rank 0 to 32.
    return at >= 0 ? int(at) : 100 + low.unicode();
}

bool lessRussian(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ra = rank(a.at(i)), rb = rank(b.at(i));
        if (ra != rb)
            return ra < rb;
    }
    // When one string is a prefix of the other, the shorter sorts first: "Рыб" comes before
    // "Рыба".
    return a.size() < b.size();
}

// The letter tab an entry belongs to, or a null character.
QChar groupLetter(const QString& text)
{
    if (text.isEmpty())
        return {};
    QChar c = text.at(0).toUpper();
    if (c == u'Ё')
        c = u'Е';
    return IndexSection::tabLetters().contains(c) ? c : QChar();
}

} // namespace

const QString& IndexSection::tabLetters()
{
    static const QString t = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    return t;
}

IndexSection IndexSection::build(const QString& name, QList<IndexEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) {
        const QChar ga = groupLetter(a.text), gb = groupLetter(b.text);
        // Entries that have a tab letter sort before those that do not; within each part the
        // Russian order applies.
        if (ga.isNull() != gb.isNull())
            return gb.isNull();
        return lessRussian(a.text, b.text);
    });
    IndexSection s;
    s.name = name;
    QChar current;
    for (const IndexEntry& e : entries) {
        const QChar g = groupLetter(e.text);
        if (!g.isNull() && g != current) {
            s.rows.append({'-' + QString(g) + '-', QString()});
            current = g;
        }
        if (!g.isNull())
            s.letters += g;
        s.rows.append(e);
    }
    return s;
}
