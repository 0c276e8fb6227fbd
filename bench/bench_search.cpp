// Whole-book search against grep on the same text file.
//   bench_search <book folder> [--word W] [--runs N]
//   bench_search --make <folder> [--articles N]   (writes a plain test book)
#include "BenchTools.h"
#include "book/BookStore.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "search/BookSearch.h"
#include "viewer/TextFinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <random>

namespace {

using BenchTools::median;
using BenchTools::timeGrep;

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

// The whole book in the slices the find window uses; the article found or 0.
int scanBook(const BookSearch& search, int count)
{
    for (int next = 1; next <= count;) {
        const BookSearch::Step step = search.scan(next, count, QDeadlineTimer(40));
        if (step.found)
            return step.found;
        next = step.next;
    }
    return 0;
}

double timeSearch(const BookStore& book, const QString& word, int options, int runs, int* found)
{
    BookSearch search(book);
    search.setPattern(word, options);
    QList<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        *found = scanBook(search, book.pairCount());
        ms << t.nsecsElapsed() / 1e6;
    }
    return median(ms);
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

    QTemporaryFile pattern;
    if (!pattern.open())
        return 1;
    pattern.write(Cp1251::encode(word) + '\n');
    pattern.flush();

    int found = 0;
    QString grepResult;
    timeGrep(textFile, pattern.fileName(), {"-c", "-F"}, 1, &grepResult); // warm the page cache
    const double grepCase = timeGrep(textFile, pattern.fileName(), {"-c", "-F"}, runs, &grepResult);
    out << "grep -c -F:      " << grepCase << " ms (count " << grepResult << ")" << Qt::endl;
    const double grepFold =
        timeGrep(textFile, pattern.fileName(), {"-c", "-F", "-i"}, runs, &grepResult);
    out << "grep -c -F -i:   " << grepFold << " ms (count " << grepResult << ")" << Qt::endl;

    const struct {
        const char* name;
        int options;
        double grepMs;
    } cases[] = {{"any case", 0, grepFold},
                 {"match case", TextFinder::MatchCase, grepCase},
                 {"whole word", TextFinder::WholeWord, grepFold}};
    out << "search for \"" << word << "\" (median of " << runs << " runs):" << Qt::endl;
    for (const auto& c : cases) {
        const double ms = timeSearch(book, word, c.options, runs, &found);
        out << "  " << c.name << ": " << ms << " ms, first article " << found << ", "
            << (ms > 0 ? bytes / 1048576.0 / (ms / 1000) : 0) << " MB/s, ratio to grep "
            << (c.grepMs > 0 ? ms / c.grepMs : 0) << Qt::endl;
    }
    return 0;
}
