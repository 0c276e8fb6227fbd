/*
 * Checks three parts of article re-breaking. Hyphenation::HyphenateWord cuts one word into parts
 * that join back into the word. ArticleBreaker::rebreak takes text, a width limit in twips and a
 * measuring callback, and returns the broken text together with an InsertionMap. The map moves
 * each old character position past the inserted hyphens, line breaks and closing blank. Most
 * checks measure with FixedPitch through rebreakFixed, so a limit in characters is also a limit in
 * twips. agreesWithPlainBreaking instead measures with unevenWidth and compares rebreak against
 * plainRebreak, a piece-by-piece reading of the same rule, on random text.
 */
#include "appearance/ArticleBreaker.h"
#include "appearance/Hyphenation.h"
#include "appearance/InsertionMap.h"

#include <QtTest>

#include <limits>
#include <random>

// Syllable splitting of words and the re-breaking of article text, measured
// in a fixed-pitch font of 100 twips a character.
class TestHyphenation : public QObject {
    Q_OBJECT
private slots:
    void wordParts_data();
    void wordParts();
    void wordLimits_data();
    void wordLimits();
    void rebreak_data();
    void rebreak();
    void linksMoveWithTheirWords_data();
    void linksMoveWithTheirWords();
    void everyCharacterKeepsItsPlace_data();
    void everyCharacterKeepsItsPlace();
    void positionsStayInRange();
    void agreesWithPlainBreaking();
};

namespace {

// Every character measures the same, so a row's limit of 6 characters is 600 twips, and a
// six-character line such as "да мо-" fits exactly.
constexpr double kCharTwips = 100;

// Fixed pitch; a measured string never holds a line break.
struct FixedPitch {
    // Latches true once any measured string holds a CR or LF. rebreak checks that it stays false,
    // so the breaker may measure only pieces inside one line and never a span that crosses a
    // break.
    bool sawLineBreak = false;
    double operator()(const QString& s)
    {
        sawLineBreak = sawLineBreak || s.contains(u'\r') || s.contains(u'\n');
        return kCharTwips * double(s.size());
    }
};

// The callback captures the pointer rather than a copy of the FixedPitch, so sawLineBreak is set
// on the caller's object. limitChars is turned into twips here: 5 becomes 500.
ArticleBreaker::Result rebreakFixed(const QString& text, int limitChars, FixedPitch* pitch)
{
    return ArticleBreaker::rebreak(text, kCharTwips * limitChars,
                                   [pitch](const QString& s) { return (*pitch)(s); });
}

} // namespace

void TestHyphenation::wordParts_data()
{
    QTest::addColumn<QString>("word");
    // The expected parts joined by "|" in one string, so a row reads like the split word; an
    // unsplit word has no "|".
    QTest::addColumn<QString>("parts"); // joined by "|"

    QTest::newRow("second vowel at 2") << "оазис"
                                       << "оа|зис";
    QTest::newRow("vowels side by side") << "поэт"
                                         << "по|эт";
    QTest::newRow("vowels at 1 and 3") << "анализ"
                                       << "ана|лиз";
    QTest::newRow("otherwise s - 2") << "сестра"
                                     << "сест|ра";
    QTest::newRow("молоко") << "молоко"
                            << "мо|ло|ко";
    QTest::newRow("только") << "только"
                            << "толь|ко";
    QTest::newRow("интернет") << "интернет"
                              << "ин|тер|нет";
    QTest::newRow("строительство") << "строительство"
                                   << "стро|ите|льство";
    QTest::newRow("short rest ends") << "аист"
                                     << "аи|ст";
    QTest::newRow("capital letter") << "Москва"
                                    << "Моск|ва";
    QTest::newRow("capitals tested lower-case") << "МОЛОКО"
                                                << "МО|ЛО|КО";
    QTest::newRow("ё is a vowel") << "ёлочка"
                                  << "ёло|чка";
    QTest::newRow("й is a consonant") << "район"
                                      << "ра|йон";
    QTest::newRow("ъ is a consonant") << "подъезд"
                                      << "под|ъезд";
    QTest::newRow("punctuation is a consonant") << "молоко,"
                                                << "мо|ло|ко,";
    // Once the rest of the word holds no vowel it is still cut at the same positions as other
    // words: "оаствр" gives "оа", "ст", "вр" rather than one consonant tail.
    QTest::newRow("rest without vowels keeps positions") << "оаствр"
                                                         << "оа|ст|вр";
    QTest::newRow("digit: whole") << "молоко1"
                                  << "молоко1";
    QTest::newRow("Latin letter: whole") << QString("мол") + QChar(u'o') + "ко"
                                         << "молoко";
    QTest::newRow("capital Latin letter: whole") << "молокO"
                                                 << "молокO";
    QTest::newRow("one vowel: whole") << "вскрыть"
                                      << "вскрыть";
    QTest::newRow("no vowel: whole") << "брр"
                                     << "брр";
    // An empty word comes back as no text at all; wordParts only checks the joined result, so
    // either an empty list or one empty part passes.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("used up by the first part") << "оа"
                                               << "оа";
    QTest::newRow("used up by rule 3") << "ана"
                                       << "ана";
}

// Two checks: the "|" join matches the expected split, and the plain join equals the word, so no
// character is lost, doubled or changed, case included.
void TestHyphenation::wordParts()
{
    QFETCH(QString, word);
    QFETCH(QString, parts);
    const QStringList got = Hyphenation::HyphenateWord(word);
    QCOMPARE(got.join(u'|'), parts);
    QCOMPARE(got.join(QString()), word);
}

void TestHyphenation::wordLimits_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("partCount");

    const QString ma = QStringLiteral("ма");
    // 20 characters of "ма" plus 235 of "т" make 255, the longest word that is still split; the
    // next row adds one "т" and gets the word back whole.
    QTest::newRow("255 characters split") << ma.repeated(10) + QString(235, u'т') << 10;
    QTest::newRow("256 characters whole") << ma.repeated(10) + QString(236, u'т') << 1;
    // "ма" 64 times has 64 vowels but yields only 20 parts, so the part count is capped while the
    // word is still split; with 65 vowels it comes back whole.
    QTest::newRow("64 vowels split into at most 20") << ma.repeated(64) << 20;
    QTest::newRow("65 vowels whole") << ma.repeated(65) << 1;
    // 21 one-vowel syllables would make 21 parts; the cap leaves 20, so the last part carries the
    // remainder.
    QTest::newRow("20 parts exactly") << ma.repeated(21) << 20;
}

void TestHyphenation::wordLimits()
{
    QFETCH(QString, word);
    QFETCH(int, partCount);
    const QStringList parts = Hyphenation::HyphenateWord(word);
    QCOMPARE(parts.size(), partCount);
    QCOMPARE(parts.join(QString()), word);
    // Even at the caps no part may be empty, so every hyphen that rebreak places has text on both
    // sides.
    for (const QString& p : parts)
        QVERIFY(!p.isEmpty());
}

void TestHyphenation::rebreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit"); // characters
    QTest::addColumn<QString>("broken");

    QTest::newRow("all fit: a blank after the last word")
        << "мы шли домой" << 40 << "мы шли домой ";
    QTest::newRow("empty") << "" << 5 << "";
    QTest::newRow("ends with a blank already") << "мы " << 5 << "мы ";
    QTest::newRow("split before the part that does not fit")
        << "да молоко" << 6 << "да мо-\r\nлоко ";
    // At 5 characters "да мо-" would be 6, so the line ends after "да "; then "моло-" is 5 and
    // fits, and "ко " goes to a third line.
    QTest::newRow("the hyphen counts in the width") << "да молоко" << 5 << "да \r\nмоло-\r\nко ";
    // The word's own dash counts like an inserted hyphen: "мы север-" is 9 characters and too wide
    // for 8, so the cut falls after "се" and "вер-юг" goes on the next line.
    QTest::newRow("the word's own dash counts in the width")
        << "мы север-юг" << 8 << "мы се-\r\nвер-юг ";
    QTest::newRow("split over three lines") << "да водопровод" << 6 << "да во-\r\nдопро-\r\nвод ";
    // "домик " already fills the 6 characters, so "мо-" cannot be added. The break comes before
    // the word with no hyphen, and "молоко" then fits whole on the empty line.
    QTest::newRow("first part does not fit: no hyphen")
        << "домик молоко" << 6 << "домик \r\nмолоко ";
    QTest::newRow("Latin word moves whole") << "да abcdef" << 5 << "да \r\nabcdef ";
    QTest::newRow("word with a digit moves whole") << "да молоко1" << 5 << "да \r\nмолоко1 ";
    QTest::newRow("short words are not split") << "дом кот" << 4 << "дом \r\nкот ";
    QTest::newRow("compound: split second word starts the line")
        << "северо-западный" << 8 << "северо-\r\nзападный ";
    QTest::newRow("compound: whole second word, one hyphen")
        << "северо-юг" << 8 << "северо-\r\nюг ";
    QTest::newRow("compound fits") << "северо-западный" << 20 << "северо-западный ";
    // A piece always goes onto an empty line, however wide, so an unsplittable word overflows its
    // own line instead of looping.
    QTest::newRow("wide first word overflows its own line")
        << "abcdefghij да" << 5 << "abcdefghij \r\nда ";
    QTest::newRow("wide word in the middle")
        << "да abcdefghij да" << 5 << "да \r\nabcdefghij \r\nда ";
    // A line break already in the text ends a line for the width count, so "рыбу да" is measured
    // from its own line start and "ел\r\n" gains no blank.
    QTest::newRow("a line ends at a line break of the text")
        << "кот ел\r\nрыбу да" << 8 << "кот ел\r\nрыбу да ";
    QTest::newRow("blank before a line break")
        << "кот ел \r\nрыбу да" << 8 << "кот ел \r\nрыбу да ";
    QTest::newRow("double blank") << "мы  шли" << 40 << "мы  шли ";
}

void TestHyphenation::rebreak()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, broken);
    FixedPitch pitch;
    const ArticleBreaker::Result r = rebreakFixed(text, limit, &pitch);
    QCOMPARE(r.text, broken);
    // The breaker only inserts, so the output length must be the input length plus the map's
    // total. "да молоко" at 5: 9 characters plus "\r\n", "-\r\n" and the closing blank, 6 more,
    // gives 15.
    QCOMPARE(r.text.size(), text.size() + r.insertions.insertedTotal());
    QVERIFY(!pitch.sawLineBreak);
}

void TestHyphenation::linksMoveWithTheirWords_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");

    // "да молоко кот" at 6 characters -> "да мо-\r\nлоко \r\nкот "
    QTest::newRow("before the breaks") << 0 << 2 << 0 << 2;
    // The output has 3 characters inserted at position 5 ("-\r\n"), 2 at 10 ("\r\n") and the blank
    // at 13. An end of 9 lies after the first insertion and becomes 12.
    QTest::newRow("across a hyphenated break") << 3 << 9 << 3 << 12;
    // An end that falls on an insertion point stays before the inserted text, so the link does not
    // take in the hyphen: 5 stays 5.
    QTest::newRow("ends at the break") << 3 << 5 << 3 << 5;
    // A start on an insertion point moves past the inserted text: 5 becomes 8, the "л" of "локо".
    QTest::newRow("starts at the break: +3") << 5 << 7 << 8 << 10;
    // End 13 is the text's end, where the closing blank is inserted; like any end it stays before
    // it, so it gains only the earlier 5 and becomes 18.
    QTest::newRow("after both breaks: +5") << 10 << 13 << 15 << 18;
    // An empty range moves as a whole past the inserted text to 8,8, and not to start 8 with end
    // 5.
    QTest::newRow("empty link at a break") << 5 << 5 << 8 << 8;
}

void TestHyphenation::linksMoveWithTheirWords()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    FixedPitch pitch;
    const ArticleBreaker::Result r = rebreakFixed("да молоко кот", 6, &pitch);
    QCOMPARE(r.text, QStringLiteral("да мо-\r\nлоко \r\nкот "));
    const auto [s, e] = r.insertions.mapRange(start, end);
    QCOMPARE(s, newStart);
    QCOMPARE(e, newEnd);
}

void TestHyphenation::everyCharacterKeepsItsPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");

    const QString prose = QStringLiteral(
        "Щука караулит добычу в густой траве, а северо-западный ветер гонит волну.\r\n"
        "Рыболовы знают: строительство плотины изменило течение реки и жизнь рыб "
        "в омутах и на перекатах.");
    // The widths run from narrower than most syllables (3) to wider than most lines (80), so
    // parts, whole-word overflow and untouched lines are all reached.
    for (int limit : {3, 7, 12, 25, 80})
        QTest::newRow(qPrintable(QStringLiteral("width %1").arg(limit))) << prose << limit;
}

// A link is a range of characters: if each character is found at its mapped
// place and the range's ends map onto the same characters, links stay on
// their words whatever the breaks.
void TestHyphenation::everyCharacterKeepsItsPlace()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    FixedPitch pitch;
    const ArticleBreaker::Result r = rebreakFixed(text, limit, &pitch);
    const InsertionMap& map = r.insertions;
    // mapStart(i) must land on the same character for each old index, so no insertion is counted
    // at the wrong place.
    for (int i = 0; i < text.size(); ++i)
        QCOMPARE(r.text[map.mapStart(i)], text[i]);
    // Ends run 1..size: end i closes on character i-1, so mapEnd(i) - 1 must hold that character
    // even when a hyphen and line break follow it.
    for (int i = 1; i <= text.size(); ++i)
        QCOMPARE(r.text[map.mapEnd(i) - 1], text[i - 1]);

    // Lines fit unless one word alone is wider.
    for (const QString& line : r.text.split(QStringLiteral("\r\n"))) {
        // With fixed pitch a character count is a width; a line wider than the limit is allowed
        // only when it holds no blank, that is, a single word.
        const QString shown = line.trimmed();
        QVERIFY2(shown.size() <= limit || !shown.contains(u' '), qPrintable(line));
    }
}

// Extreme positions from a damaged link row stop at the edge of the range
// instead of wrapping round.
void TestHyphenation::positionsStayInRange()
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    InsertionMap m;
    // Two characters are inserted at 0, so end 5 maps to 7.
    m.add(0, 2);
    m.add(10, hi);
    // 2 plus INT_MAX would overflow an int; the total stops at INT_MAX instead of turning
    // negative.
    QCOMPARE(m.insertedTotal(), hi);
    // Mapped positions stop at INT_MAX in the same way, and INT_MIN lies before every insertion,
    // so it stays where it is.
    QCOMPARE(m.mapStart(hi), hi);
    QCOMPARE(m.mapEnd(5), 7);
    QCOMPARE(m.mapStart(lo), lo);
    QCOMPARE(m.mapRange(lo, hi), std::make_pair(lo, hi));
    // A reversed range keeps its order; each end is only moved and clamped, never swapped.
    QCOMPARE(m.mapRange(hi, lo), std::make_pair(hi, lo));
}

namespace {

// Widths that differ by character, the sum of a string's characters.
double unevenWidth(QStringView s)
{
    double w = 0;
    for (QChar c : s)
        w += 40 + (c.unicode() % 13) * 10;
    return w;
}

// The breaking rule as it reads, one string at a time: each word cut into
// its syllables, each piece measured whole, the line kept as a string.
QString plainRebreak(const QString& text, double limit)
{
    QString out, line;
    // Both CR and LF end a line, so a lone "\r" or "\n" in the text starts a new line count just
    // as "\r\n" does.
    const auto lineEnds = [](QChar c) { return c == u'\r' || c == u'\n'; };
    const auto fits = [&](const QString& piece, const QString& lineEnd) {
        // The first piece on a line is always accepted, which lets a word wider than the limit
        // overflow alone.
        if (line.isEmpty())
            return true;
        qsizetype firstEnd = 0;
        while (firstEnd < piece.size() && !lineEnds(piece[firstEnd]))
            ++firstEnd;
        double w = unevenWidth(line) + unevenWidth(piece.left(firstEnd));
        // Only a piece that ends on the current line needs room for what follows it, the word's
        // own dash or a hyphen; a piece that contains a line break ends that line itself.
        if (firstEnd == piece.size())
            w += unevenWidth(lineEnd);
        return w <= limit;
    };
    const auto append = [&](const QString& piece) {
        out += piece;
        qsizetype lastEnd = piece.size() - 1;
        while (lastEnd >= 0 && !lineEnds(piece[lastEnd]))
            --lastEnd;
        // The current line becomes whatever follows the last CR or LF in the piece; a piece
        // without one is added to the line.
        line = lastEnd < 0 ? line + piece : piece.mid(lastEnd + 1);
    };
    const auto breakLine = [&](bool hyphen) {
        out += hyphen ? "-\r\n" : "\r\n";
        line.clear();
    };
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype blank = text.indexOf(u' ', pos);
        qsizetype end = blank < 0 ? text.size() : blank;
        QChar separator = u' ';
        // A word ends at its first dash, which becomes its separator, so "северо-западный" is
        // handled as "северо" then "западный", and a split may fall at the dash.
        const qsizetype dash = text.mid(pos, end - pos).indexOf(u'-');
        if (dash >= 0) {
            end = pos + dash;
            separator = u'-';
        }
        const QString word = text.mid(pos, end - pos);
        const QString ownDash = separator == u'-' ? "-" : "";
        const QStringList parts =
            word.size() < 4 ? QStringList{word} : Hyphenation::HyphenateWord(word);
        if (parts.size() < 2) {
            if (!word.isEmpty() && !fits(word, ownDash))
                breakLine(!line.endsWith(u' ') && !line.endsWith(u'-'));
            append(word);
        } else {
            for (qsizetype j = 0; j < parts.size(); ++j) {
                if (!fits(parts[j], j == parts.size() - 1 ? ownDash : "-"))
                    breakLine(j > 0);
                append(parts[j]);
            }
        }
        // The separator is added even after the last word, which gives the closing blank; pos then
        // jumps over the blank or dash.
        append(QString(separator));
        pos = end + 1;
    }
    return out;
}

} // namespace

// Random prose of Russian and Latin words, compounds, digits, double blanks
// and line breaks, at many widths, measured unevenly: the same text as the
// plain rule gives.
void TestHyphenation::agreesWithPlainBreaking()
{
    static const char* const pieces[] = {
        "молоко", "строительство", "да",     "аист",     "северо-западный",
        "abcdef", "рыба1",         "\r\n",   "  ",       "-",
        "юг-",    "Подъезд",       "ёлочка", "интернет", "водопровод",
        "и",      "МОЛОКО",        "\r",     "\n",       "x-y",
        "оазис"};
    // Counted from the array, so adding a piece changes nothing else.
    constexpr int pieceCount = int(sizeof(pieces) / sizeof(pieces[0]));
    // A fixed seed gives the same 400 texts on every run, so a failure can be rerun.
    std::mt19937 rng(3);
    for (int round = 0; round < 400; ++round) {
        QString text;
        // 0 to 29 pieces, each followed by a blank three times out of four, so words also run
        // together and blanks double.
        const int n = int(rng() % 30);
        for (int i = 0; i < n; ++i)
            text += QString::fromUtf8(pieces[rng() % pieceCount]) + (rng() % 4 ? " " : "");
        // 200 to 3199 twips, from narrower than one character of some words to several words a
        // line.
        const double limit = 200 + double(rng() % 3000);
        const ArticleBreaker::Result r =
            ArticleBreaker::rebreak(text, limit, [](const QString& s) { return unevenWidth(s); });
        // The failure message holds the limit and the whole text, enough to rebuild the case by
        // hand.
        if (r.text != plainRebreak(text, limit))
            QFAIL(qPrintable(QString("limit %1, text \"%2\"").arg(limit).arg(text)));
        QCOMPARE(r.text.size(), text.size() + r.insertions.insertedTotal());
    }
}

// No application object is created, since these tests use no widgets or fonts.
QTEST_APPLESS_MAIN(TestHyphenation)
#include "tst_hyphenation.moc"
