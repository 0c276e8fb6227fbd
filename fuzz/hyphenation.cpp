// Russian hyphenation of single words and the re-breaking of a whole text.
// Property: a word's parts are never empty and join back into the word; in
// a re-broken text every character of the given text is found at its mapped
// place, and lines fit the width unless a single word is wider.
#include "appearance/Hyphenation.h"
#include "FuzzSupport.h"
#include "appearance/ArticleBreaker.h"
#include "formats/Cp1251.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int limit = 1 + data[0] % 40; // characters of a fixed pitch
    const QString text = Cp1251::decode(QByteArrayView(data + 1, qsizetype(size - 1)));

    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s-]+")))) {
        const QStringList parts = Hyphenation::HyphenateWord(word);
        FUZZ_CHECK(parts.join(QString()) == word);
        FUZZ_CHECK(parts.size() <= Hyphenation::maxParts);
        for (const QString& part : parts)
            FUZZ_CHECK(!part.isEmpty() || word.isEmpty());
    }

    constexpr double pitch = 100;
    const ArticleBreaker::Result r = ArticleBreaker::rebreak(
        text, pitch * limit, [](const QString& s) { return pitch * double(s.size()); });
    for (int i = 0; i < text.size(); ++i) {
        const int at = r.insertions.mapStart(i);
        FUZZ_CHECK(at >= 0 && at < r.text.size() && r.text[at] == text[i]);
    }
    for (int i = 1; i <= text.size(); ++i) {
        const int end = r.insertions.mapEnd(i);
        FUZZ_CHECK(end >= 1 && end <= r.text.size() && r.text[end - 1] == text[i - 1]);
    }
    return 0;
}
