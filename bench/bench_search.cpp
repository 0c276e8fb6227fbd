// Whole-book search against memmem and grep on the same text file.
//   bench_search <book folder> [--word W] [--runs N]
// The search goes through the whole book in the find window's slices (the
// default word is in no article, so every byte is scanned); the references,
// in the same run: the text file read in blocks of 1 MB as the search reads
// it, each block searched with glibc memmem for the word as typed, and
// "grep -c -F -i" in a locale that folds Cyrillic. Prints wall and
// processor time (medians), the bytes each really scanned, and the ratios
// of processor time.
//   bench_search --make <folder> [--articles N]   (writes a plain test book)
#include "BenchTools.h"
#include "book/ArticleBlocks.h"
#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "search/BookSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using BenchTools::cpuMs;
using BenchTools::median;
using BenchTools::Timing;

QTextStream out(stdout);

// Russian running text from a fixed word list, a header line per article and
// a bulleted line now and then; about 2.2 KB an article.
void makeBook(const QString& folder, int articles)
{
    static const char* const words[] = {
        "книга",  "статья",  "раздел",  "текст",   "глава",   "рисунок", "история", "город",
        "река",   "человек", "время",   "работа",  "слово",   "место",   "дело",    "жизнь",
        "день",   "рука",    "сторона", "страна",  "мир",     "случай",  "голова",  "ребенок",
        "сила",   "конец",   "вид",     "система", "часть",   "вопрос",  "дом",     "земля",
        "война",  "наука",   "закон",   "музей",   "море",    "лес",     "поле",    "школа",
        "и",      "в",       "не",      "на",      "с",       "что",     "по",      "как",
        "а",      "к",       "из",      "у",       "за",      "от",      "большой", "новый",
        "первый", "старый",  "русский", "белый",   "высокий", "далекий", "писал",   "говорил",
        "знал",   "видел",   "стоял",   "думал",   "жил",     "нашел"};
    constexpr int wordCount = int(sizeof(words) / sizeof(words[0]));
    std::mt19937 rng(20240611);
    auto word = [&] { return QString::fromUtf8(words[rng() % wordCount]); };

    QByteArray text;
    QByteArray ranges, contents;
    text.reserve(qsizetype(articles) * 2300);
    for (int a = 1; a <= articles; ++a) {
        const qsizetype start = text.size() + 1;
        QString t = QStringLiteral("<HEADER>Статья %1. ").arg(a) + word() + ' ' + word() + "\r\n";
        const int lines = 12 + int(rng() % 8);
        for (int l = 0; l < lines; ++l) {
            QString line = l % 5 == 4 ? QStringLiteral("<BULLET>") : QString();
            const int n = 14 + int(rng() % 10);
            for (int w = 0; w < n; ++w) {
                QString s = word();
                if (w == 0)
                    s[0] = s[0].toUpper();
                line += s + (w + 1 < n ? " " : ".");
            }
            t += line + "\r\n";
        }
        text += Cp1251::encode(t);
        ranges += QByteArray::number(start) + ',' + QByteArray::number(text.size() + 1) + "\r\n";
        const int chapter = (a - 1) / 100 + 1;
        const QString number = (a - 1) % 100 == 0
                                   ? QStringLiteral("%1.").arg(chapter)
                                   : QStringLiteral("%1.%2.").arg(chapter).arg((a - 1) % 100);
        contents += Cp1251::encode(number + "\r\nСтатья " + QString::number(a) + "\r\n");
    }
    QDir().mkpath(folder + "/RES");
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QSaveFile f(folder + "/RES/" + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            out << "cannot write " << f.fileName() << Qt::endl;
    };
    write("Resource01.Dat", text);
    write("Resource02.Dat", ranges);
    write("Resource03.Dat", contents);
    write("Resource04.Dat", QByteArray());
    out << "wrote " << articles << " articles, " << text.size() / 1024 << " KB of text to "
        << folder << Qt::endl;
}

// The whole book in the slices the find window uses: the article found or 0,
// and the first article not searched.
int scanBook(const BookSearch& search, int count, int* next)
{
    *next = 1;
    while (*next <= count) {
        const BookSearch::Step step = search.scan(*next, count, QDeadlineTimer(40));
        *next = step.next;
        if (step.found)
            return step.found;
    }
    return 0;
}

// The bytes of articles 1 to next - 1, counted after the clock stops.
qint64 bytesBefore(const BookStore& book, int next)
{
    qint64 bytes = 0;
    for (int n = 1; n < next; ++n) {
        qint64 start = 0, length = 0;
        if (book.articleRange(n, &start, &length))
            bytes += length;
    }
    return bytes;
}

Timing timeSearch(const BookStore& book, const QString& word, int options, int runs, int* found,
                  qint64* scanned)
{
    BookSearch search(book);
    search.setPattern(word, options);
    QList<double> wall, cpu;
    int next = 1;
    for (int r = 0; r < runs; ++r) {
        const double cpuBefore = cpuMs();
        QElapsedTimer t;
        t.start();
        *found = scanBook(search, book.pairCount(), &next);
        wall << t.nsecsElapsed() / 1e6;
        cpu << cpuMs() - cpuBefore;
    }
    *scanned = bytesBefore(book, next);
    return {median(wall), median(cpu)};
}

// The text file read as the search reads it, in blocks of 1 MB, each block
// searched with memmem; the occurrences go to *count.
Timing timeMemmem(const BookStore& book, const QByteArray& needle, int runs, qint64* count,
                  qint64* scanned)
{
    QList<double> wall, cpu;
    for (int r = 0; r < runs; ++r) {
        const double cpuBefore = cpuMs();
        QElapsedTimer t;
        t.start();
        *count = 0;
        *scanned = 0;
        for (qint64 at = 0;; at += ArticleBlocks::defaultBlockSize) {
            const QByteArray block = book.readText(at, ArticleBlocks::defaultBlockSize);
            if (block.isEmpty())
                break;
            *scanned += block.size();
            const char* p = block.constData();
            const char* end = p + block.size();
            while (const void* hit =
                       memmem(p, size_t(end - p), needle.constData(), size_t(needle.size()))) {
                ++*count;
                p = static_cast<const char*>(hit) + needle.size();
            }
        }
        wall << t.nsecsElapsed() / 1e6;
        cpu << cpuMs() - cpuBefore;
    }
    return {median(wall), median(cpu)};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString folder, word = QStringLiteral("кракозябра");
    int runs = 7, articles = 32000;
    bool make = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--make" && hasValue) {
            make = true;
            folder = args[++i];
        } else if (a == "--articles" && hasValue) {
            articles = args[++i].toInt();
        } else if (a == "--word" && hasValue) {
            word = args[++i];
        } else if (a == "--runs" && hasValue) {
            runs = std::max(1, args[++i].toInt());
        } else {
            folder = a;
        }
    }
    if (folder.isEmpty()) {
        out << "usage: bench_search <book folder> [--word W] [--runs N]\n"
               "       bench_search --make <folder> [--articles N]"
            << Qt::endl;
        return 2;
    }
    if (make) {
        makeBook(folder, articles);
        return 0;
    }

    QElapsedTimer t;
    t.start();
    BookStore book;
    if (!book.open(folder)) {
        out << "no book in " << folder << Qt::endl;
        return 1;
    }
    const QString textFile = resolveBookPath(folder, "\\RES\\Resource01.Dat");
    const qint64 bytes = QFileInfo(textFile).size();
    out << "book: " << book.pairCount() << " articles, " << bytes / 1024 << " KB, opened in "
        << t.nsecsElapsed() / 1e6 << " ms" << Qt::endl;

    const QByteArray needle = Cp1251::encode(word);
    const BenchTools::Grep grep(textFile, needle);
    QString grepResult;
    grep.time({"-c", "-F", "-i"}, QString(), 1, &grepResult); // warm the page cache
    const Timing grepFold = grep.time({"-c", "-F", "-i"}, QString(), runs, &grepResult);
    out << "grep -c -F -i (" << grep.locale() << "): " << grepFold.wallMs << " ms (cpu "
        << grepFold.cpuMs << "), " << bytes << " bytes, lines " << grepResult << Qt::endl;
    qint64 memCount = 0, memScanned = 0;
    const Timing mem = timeMemmem(book, needle, runs, &memCount, &memScanned);
    out << "blocks of 1 MB + memmem: " << mem.wallMs << " ms (cpu " << mem.cpuMs << "), "
        << memScanned << " bytes, " << memCount << " occurrences as typed" << Qt::endl;

    const struct {
        const char* name;
        int options;
    } cases[] = {{"any case", 0},
                 {"match case", TextFinder::MatchCase},
                 {"whole word", TextFinder::WholeWord}};
    out << "search for \"" << word << "\" (median of " << runs << " runs):" << Qt::endl;
    for (const auto& c : cases) {
        int found = 0;
        qint64 scanned = 0;
        const Timing t = timeSearch(book, word, c.options, runs, &found, &scanned);
        out << "  " << c.name << ": " << t.wallMs << " ms (cpu " << t.cpuMs << "), first article "
            << found << ", " << scanned << " bytes scanned, "
            << (t.wallMs > 0 ? scanned / 1048576.0 / (t.wallMs / 1000) : 0) << " MB/s" << Qt::endl;
        // The references scan the whole file: compared only when the search did too.
        const double share = bytes > 0 ? double(scanned) / double(bytes) : 0;
        out << "    cpu ratio to memmem " << (mem.cpuMs > 0 ? t.cpuMs / (mem.cpuMs * share) : 0)
            << ", to grep -i " << (grepFold.cpuMs > 0 ? t.cpuMs / (grepFold.cpuMs * share) : 0)
            << (share < 0.999 ? " (references scaled to the bytes scanned)" : "") << Qt::endl;
    }
    return 0;
}
