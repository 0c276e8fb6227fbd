#include "appearance/Hyphenation.h"

#include <algorithm>

namespace Hyphenation {

namespace {

const QString kForeign = QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnm");

// The 1-based positions of the first two vowels of r (0 where there is
// none) and whether there are more than one.
struct FirstVowels {
    int first = 0;
    int second = 0;
};

FirstVowels firstVowels(QStringView r)
{
    FirstVowels v;
    for (qsizetype i = 0; i < r.size() && !v.second; ++i) {
        if (isVowel(r[i]))
            (v.first ? v.second : v.first) = int(i) + 1;
    }
    return v;
}

bool splittable(QStringView word)
{
    if (word.size() > maxWordLength)
        return false;
    int vowels = 0;
    for (QChar c : word) {
        if (isForeign(c))
            return false;
        vowels += isVowel(c) ? 1 : 0;
    }
    return vowels >= 2 && vowels <= maxVowels;
}

// The length of the next part, from the first two vowel positions.
int nextPartLength(int f, int s)
{
    if (s == 2)
        return 2;
    if (s == f + 1)
        return f;
    if (f == 1 && s == 3)
        return 3;
    return s - 2;
}

} // namespace

bool isVowel(QChar c)
{
    // The vowels are Cyrillic letters only, so a case switch tells them.
    char16_t u = c.unicode();
    if (u >= u'А' && u <= u'Я')
        u += u'а' - u'А';
    else if (u == u'Ё')
        u = u'ё';
    switch (u) {
    case u'ё':
    case u'е':
    case u'э':
    case u'о':
    case u'у':
    case u'а':
    case u'ы':
    case u'я':
    case u'и':
    case u'ю':
        return true;
    default:
        return false;
    }
}

bool isForeign(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    if (u >= 0x400 && u <= 0x4FF)
        return false;
    return kForeign.contains(c.toLower());
}

int partLengths(QStringView word, int (&lengths)[maxParts])
{
    if (!splittable(word)) {
        lengths[0] = int(word.size());
        return 1;
    }
    int n = 0;
    QStringView r = word;
    int f = 0;
    int s = 0;
    for (;;) {
        const FirstVowels vowels = firstVowels(r);
        // A rest without vowels is cut with the positions of the pass before.
        if (vowels.first) {
            f = vowels.first;
            s = vowels.second ? vowels.second : s;
        }
        if ((vowels.first && !vowels.second) || n == maxParts - 1)
            break;
        const int k = int(std::min<qsizetype>(nextPartLength(f, s), r.size()));
        lengths[n++] = k;
        r = r.sliced(k);
        if (r.size() <= 3)
            break;
    }
    // A short word can be used up by its first part: no empty last part.
    if (!r.isEmpty() || n == 0)
        lengths[n++] = int(r.size());
    return n;
}

QStringList HyphenateWord(const QString& word)
{
    int lengths[maxParts];
    const int n = partLengths(word, lengths);
    QStringList parts;
    qsizetype at = 0;
    for (int i = 0; i < n; ++i) {
        parts.append(word.mid(at, lengths[i]));
        at += lengths[i];
    }
    return parts;
}

} // namespace Hyphenation
