#include "appearance/Hyphenation.h"

#include <QList>

namespace Hyphenation {

namespace {

const QString kForeign = QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnm");

// 1-based positions of the vowels of r.
QList<int> vowelPositions(QStringView r)
{
    QList<int> positions;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (isVowel(r[i]))
            positions.append(int(i) + 1);
    }
    return positions;
}

bool splittable(const QString& word)
{
    if (word.size() > maxWordLength)
        return false;
    for (QChar c : word) {
        if (isForeign(c))
            return false;
    }
    const qsizetype vowels = vowelPositions(word).size();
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

QStringList HyphenateWord(const QString& word)
{
    if (!splittable(word))
        return {word};

    QStringList parts;
    QString r = word;
    int f = 0;
    int s = 0;
    for (;;) {
        const QList<int> vowels = vowelPositions(r);
        // A rest without vowels is cut with the positions of the pass before.
        if (!vowels.isEmpty()) {
            f = vowels[0];
            s = vowels.size() > 1 ? vowels[1] : s;
        }
        if (vowels.size() == 1 || parts.size() == maxParts - 1)
            break;
        const int k = nextPartLength(f, s);
        parts.append(r.left(k));
        r = r.mid(k);
        if (r.size() <= 3)
            break;
    }
    // A short word can be used up by its first part: no empty last part.
    if (!r.isEmpty() || parts.isEmpty())
        parts.append(r);
    return parts;
}

} // namespace Hyphenation
