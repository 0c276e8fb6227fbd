/*
 * Generates a synthetic book of a chosen size with a seeded splitmix64 generator, so the same
 * options give the same bytes. write() clamps the article count, opens a BookWriter and runs a
 * Generator. The Generator first writes five sample media files, then builds each article as
 * Windows-1251 pseudo-Russian text made of headers, bullet lines and paragraphs, adding link rows
 * to random articles or media as it goes. Article numbers come from outlineNumbers(), and titles
 * with short numbers also feed one index section.
 */
#include "bookgen/LargeBook.h"

#include "bookgen/BookWriter.h"
#include "bookgen/MediaWriter.h"
#include "formats/Cp1251.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A link whose end offset lies past this value is not written.
constexpr int kMaxLinkOffset = 32767;
// The link count given to each article listed in longArticlesKB.
constexpr int kLongArticleLinks = 500;

// splitmix64: small, fast and the same on every platform.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must be above zero, and between() includes both of its bounds.
    int below(int n) { return int(next() % quint64(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};

// Words are built from consonant-vowel syllables and a common ending, with
// short function words between them, so the text looks and hyphenates like
// Russian.
const char* const kOnsets[] = {"б",  "в",  "г",  "д",  "з",  "к",  "л",  "м",  "н",  "п",
                               "р",  "с",  "т",  "х",  "ч",  "ш",  "ж",  "н",  "т",  "с",
                               "р",  "в",  "л",  "к",  "м",  "д",  "п",  "ст", "пр", "тр",
                               "кр", "гл", "бр", "сл", "св", "пл", "зв", "др"};
const char* const kVowels[] = {"а", "о", "е", "и", "у", "я", "о", "а", "е", "и"};
const char* const kEndings[] = {"",   "",  "",   "",     "й",    "м",   "т",   "ть",  "ль", "н",
                                "ст", "х", "ок", "ость", "ский", "ние", "ная", "ный", "ей", "ов"};
const char* const kSmallWords[] = {"и",  "в",  "на", "по", "с",   "к",   "о", "за",
                                   "не", "от", "до", "из", "что", "как", "у"};

// Words are assembled from Windows-1251 bytes, so each piece is converted once in the constructor
// rather than once per word.
std::string cp1251(const char* utf8)
{
    return Cp1251::encode(QString::fromUtf8(utf8)).toStdString();
}

class Generator {
public:
    Generator(const LargeBookOptions& o, BookWriter& w)
        : m_options(o), m_writer(w), m_random(o.seed)
    {
        for (const char* onset : kOnsets)
            for (const char* vowel : kVowels)
                m_syllables.push_back(cp1251(onset) + cp1251(vowel));
        for (const char* e : kEndings)
            m_endings.push_back(cp1251(e));
        for (const char* w : kSmallWords)
            m_smallWords.push_back(cp1251(w));
        m_numbers = LargeBook::outlineNumbers(o.articles);
    }

    void run()
    {
        writeMedia();
        const qint64 total =
            m_options.textBytes > 0 ? m_options.textBytes : qint64(m_options.articles) * 3000;
        // Traced: 10 articles with no textBytes give 30000 bytes, or 3000 per article; 1000
        // articles over 100000 bytes would give 100, which is raised to the floor of 200.
        const qint64 perArticle = std::max<qint64>(200, total / std::max(1, m_options.articles));
        std::string text;
        text.reserve(size_t(perArticle * 2 + 4096));
        QList<IndexEntry> index;
        for (int n = 1; n <= m_options.articles; ++n) {
            const std::string title = words(m_random.between(1, 4), true);
            const QString titleText = Cp1251::decode(QByteArrayView(title.data(), title.size()));
            // longArticlesKB[0] sizes article 2, [1] sizes article 3, and so on, so article 1 is
            // never long.
            const qsizetype longAt = n - 2;
            const bool isLong = longAt >= 0 && longAt < m_options.longArticlesKB.size();
            // Ordinary articles vary by up to 25% either way: 3000 gives a target from 2250 to
            // 3750 bytes.
            const qint64 target = isLong ? qint64(m_options.longArticlesKB[longAt]) * 1024
                                         : perArticle * m_random.between(75, 125) / 100;
            article(n, title, target, isLong, &text);
            m_writer.addArticleBytes(m_numbers[n - 1], titleText,
                                     QByteArrayView(text.data(), qsizetype(text.size())));
            m_writer.setArticleDescription(m_numbers[n - 1],
                                           QStringLiteral("Статья %1: %2").arg(n).arg(titleText));
            // Only numbers of one or two levels, such as "3." or "3.1.", enter the index, and at
            // most 500 of them.
            if (m_numbers[n - 1].count('.') <= 2 && index.size() < 500)
                index.append({titleText, '#' + m_numbers[n - 1]});
        }
        m_writer.addIndexSection(IndexSection::build(QStringLiteral("Статьи"), index));
    }

private:
    template <typename List> const std::string& pick(const List& list)
    {
        return list[size_t(m_random.below(int(list.size())))];
    }

    void appendWord(std::string* out, bool capital)
    {
        const size_t at = out->size();
        if (!capital && m_random.chance(18)) {
            out->append(pick(m_smallWords));
            return;
        }
        // below(10)/3 is 0 to 3, so words have 1 to 4 syllables: 1 for draws 0–2, 2 for draws 3–5,
        // 3 for draws 6–8 and 4 for draw 9.
        const int count = 1 + std::min(3, m_random.below(10) / 3);
        for (int i = 0; i < count; ++i)
            out->append(pick(m_syllables));
        out->append(pick(m_endings));
        // Only the word's first byte is capitalised.
        if (capital)
            (*out)[at] = upper((*out)[at]);
    }

    static char upper(char c)
    {
        const auto b = static_cast<unsigned char>(c);
        // In Windows-1251, а..я occupy 0xE0..0xFF, 0x20 above А..Я, and ё (0xB8) pairs with Ё
        // (0xA8); all other bytes are returned unchanged.
        if (b >= 0xE0)
            return char(b - 0x20);
        return b == 0xB8 ? char(0xA8) : c;
    }

    std::string words(int count, bool capital)
    {
        std::string s;
        for (int i = 0; i < count; ++i) {
            if (i)
                s += ' ';
            appendWord(&s, capital && i == 0);
        }
        return s;
    }

    // A sentence whose words may become links (when m_linkAt says so).
    void sentence(std::string* out)
    {
        const int count = m_random.between(4, 14);
        for (int i = 0; i < count; ++i) {
            if (i)
                *out += m_random.chance(8) ? ", " : " ";
            const size_t start = out->size();
            appendWord(out, i == 0);
            // m_wordIndex counts words across the whole article. start and end are byte offsets
            // from the start of the article text, with its header line included.
            if (m_wordIndex++ == m_nextLinkWord)
                addLink(int(start), int(out->size()));
        }
        *out += '.';
    }

    void addLink(int start, int end)
    {
        // Cleared first, so a dropped link also ends the links of this article.
        m_nextLinkWord = -1;
        if (end > kMaxLinkOffset || m_linksLeft <= 0)
            return;
        LinkRow row;
        row.article = m_article;
        row.start = start;
        row.end = end;
        if (m_random.chance(75)) {
            row.kind = 'A';
            // Any outline number can be drawn, so an article may link to itself.
            row.target = '#' + m_numbers[m_random.below(int(m_numbers.size()))];
        } else {
            row.kind = 'M';
            // Relies on writeMedia() having filled m_media before the first article.
            row.target = m_media[m_random.below(int(m_media.size()))];
        }
        m_writer.addLink(row);
        if (--m_linksLeft > 0)
            m_nextLinkWord = m_wordIndex + m_random.between(3, std::max(4, m_linkGap));
    }

    void article(int n, const std::string& title, qint64 target, bool isLong, std::string* out)
    {
        out->clear();
        m_article = n;
        m_wordIndex = 0;
        // Every seventh article gets no links, long articles get 500, and the others get 2 to 8.
        m_linksLeft = isLong ? kLongArticleLinks : n % 7 == 0 ? 0 : m_random.between(2, 8);
        // Spread the links over the part of the text that offsets can reach.
        const qint64 reach = std::min<qint64>(target, kMaxLinkOffset);
        // Traced: a target of 3000 with 4 links gives 3000/8/4*2 = 186, so each next link comes
        // between(3, 186) words later.
        m_linkGap = isLong ? 5 : int(std::max<qint64>(4, reach / 8 / std::max(1, m_linksLeft) * 2));
        m_nextLinkWord = m_linksLeft > 0 ? m_random.between(0, m_linkGap) : -1;
        *out += "<HEADER>";
        *out += title;
        *out += "\r\n";
        // The size is checked only between pieces and sentences, so the text may run past target
        // by the last piece added.
        while (qint64(out->size()) < target) {
            const int kind = m_random.below(100);
            if (kind < 10) {
                *out += "<HEADER>";
                *out += words(m_random.between(2, 4), true);
                *out += "\r\n";
            } else if (kind < 25) {
                for (int i = m_random.between(2, 5); i > 0 && qint64(out->size()) < target; --i) {
                    *out += "<BULLET>";
                    sentence(out);
                    *out += "\r\n";
                }
            } else {
                for (int i = m_random.between(2, 6); i > 0 && qint64(out->size()) < target; --i) {
                    sentence(out);
                    *out += ' ';
                }
                // Each paragraph ends in the space after its last sentence; that space becomes CR
                // and an LF follows, giving a CR LF line end.
                out->back() = '\r';
                *out += '\n';
            }
        }
    }

    void writeMedia()
    {
        QImage img(160, 100, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgb(x * 255 / 160, y * 255 / 100, 128));
        m_writer.addMediaFile("pic.bmp", MediaWriter::bmp(img), QStringLiteral("Рисунок BMP"));
        m_writer.addMediaFile("pic.jpg", MediaWriter::jpg(img), QStringLiteral("Рисунок JPEG"));
        m_writer.addMediaFile("pic.gif", MediaWriter::gif(img), QStringLiteral("Рисунок GIF"));
        m_writer.addMediaFile("sound.wav", MediaWriter::wav(1000), QStringLiteral("Звук"));
        m_writer.addMediaFile("clip.avi", MediaWriter::mjpegAvi(160, 120, 10, 10),
                              QStringLiteral("Видео"));
        // addLink draws media targets from this list, so writeMedia() must run before any article
        // is built.
        m_media = {"pic.bmp", "pic.jpg", "pic.gif", "sound.wav", "clip.avi"};
    }

    const LargeBookOptions& m_options;
    BookWriter& m_writer;
    Random m_random;
    std::vector<std::string> m_syllables;
    std::vector<std::string> m_endings;
    std::vector<std::string> m_smallWords;
    QStringList m_numbers;
    QStringList m_media;
    int m_article = 0;
    int m_wordIndex = 0;
    int m_nextLinkWord = -1;
    int m_linksLeft = 0;
    int m_linkGap = 8;
};

} // namespace

namespace LargeBook {

QStringList outlineNumbers(int count)
{
    int fan = 1;
    // fan is the smallest branching with fan + fan² + fan³ ≥ count; for 10 articles, fan = 2 (2 +
    // 4 + 8 = 14).
    while (qint64(fan) + qint64(fan) * fan + qint64(fan) * fan * fan < count)
        ++fan;
    QStringList out;
    out.reserve(count);
    // Numbers are produced depth-first; for 10 they are 1., 1.1., 1.1.1., 1.1.2., 1.2., 1.2.1.,
    // 1.2.2., 2., 2.1., 2.1.1.
    for (int a = 1; out.size() < count; ++a) {
        const QString top = QString::number(a) + '.';
        out.append(top);
        for (int b = 1; b <= fan && out.size() < count; ++b) {
            const QString mid = top + QString::number(b) + '.';
            out.append(mid);
            for (int c = 1; c <= fan && out.size() < count; ++c)
                out.append(mid + QString::number(c) + '.');
        }
    }
    return out;
}

bool write(const QString& folder, const LargeBookOptions& options, QString* error)
{
    LargeBookOptions o = options;
    // Article counts outside 1 to 32000 are clamped to that range.
    o.articles = std::clamp(o.articles, 1, 32000);
    BookWriter w(folder);
    bool ok = w.begin();
    if (ok) {
        Generator(o, w).run();
        ok = w.finish();
    }
    // error is filled only on failure, and only when a pointer was given.
    if (!ok && error)
        *error = w.errorString();
    return ok;
}

} // namespace LargeBook
