#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// Russian syllable splitting of one word, by character classes tested on the
// lower-case form: vowels "ёеэоуаыяию", foreign characters (digits and Latin
// letters), and everything else counted as a consonant.
//   HyphenateWord("молоко") == {"мо", "ло", "ко"}
//   HyphenateWord("строительство") == {"стро", "ите", "льство"}
// A word with a foreign character, with fewer than two vowels, or beyond the
// limits below comes back as one part. The parts always join to the word.
namespace Hyphenation {

// Longer words and words with more vowels are left whole rather than
// cut by counters that would overflow.
constexpr int maxWordLength = 255;
constexpr int maxVowels = 64;
// The last part takes whatever remains once this many parts are reached.
constexpr int maxParts = 20;

bool isVowel(QChar c);
bool isForeign(QChar c);

QStringList HyphenateWord(const QString& word);
// The same cut as lengths, without building strings: the number of parts,
// their lengths in lengths[0..n-1].
int partLengths(QStringView word, int (&lengths)[maxParts]);

} // namespace Hyphenation
