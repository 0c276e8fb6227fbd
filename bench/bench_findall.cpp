// "Найти все" over a whole book against grep -c -F on the same text file.
//   bench_findall <book folder> [--word W] [--runs N]
// The list is filled in the slices the find window uses, with pending
// events run between them; the longest slice is what the window's users
// would wait for an answer to a click.
#include "BenchTools.h"
#include "book/BookStore.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "search/MatchList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>

namespace {

using BenchTools::median;

QTextStream out(stdout);

struct FillTime {
    double ms = 0;
    double longestSliceMs = 0;
    int rows = 0;
    qsizetype matches = 0;
};

FillTime fillList(const BookStore& book, const QString& word)
{
    MatchList list;
    FillTime f;
    QElapsedTimer t;
    t.start();
    list.start(book, word, 0, 1, book.pairCount());
    for (;;) {
        QElapsedTimer slice;
        slice.start();
        const bool more = list.scanMore(QDeadlineTimer(25));
        f.longestSliceMs = std::max(f.longestSliceMs, slice.nsecsElapsed() / 1e6);
        if (!more)
            break;
        QCoreApplication::processEvents();
    }
    f.ms = t.nsecsElapsed() / 1e6;
    f.rows = list.rowCount();
    f.matches = list.matchCount();
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString folder, word = QStringLiteral("река");
    int runs = 5;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--word" && i + 1 < args.size())
            word = args[++i];
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            folder = args[i];
    }
    if (folder.isEmpty()) {
        out << "usage: bench_findall <book folder> [--word W] [--runs N]" << Qt::endl;
        return 2;
    }
    BookStore book;
    if (!book.open(folder)) {
        out << "no book in " << folder << Qt::endl;
        return 1;
    }
    const QString textFile = resolveBookPath(folder, "\\RES\\Resource01.Dat");
    out << "book: " << book.pairCount() << " articles, " << QFileInfo(textFile).size() / 1048576
        << " MB" << Qt::endl;

    QTemporaryFile pattern;
    if (!pattern.open())
        return 1;
    pattern.write(Cp1251::encode(word) + '\n');
    pattern.flush();
    QString grepCount;
    BenchTools::timeGrep(textFile, pattern.fileName(), {"-c", "-F"}, 1,
                         &grepCount); // warm the page cache
    const double grepMs =
        BenchTools::timeGrep(textFile, pattern.fileName(), {"-c", "-F"}, runs, &grepCount);

    fillList(book, word); // warm
    QList<double> ms, slices;
    FillTime last;
    for (int r = 0; r < runs; ++r) {
        last = fillList(book, word);
        ms << last.ms;
        slices << last.longestSliceMs;
    }
    const double listMs = median(ms);
    out << "grep -c -F \"" << word << "\": " << grepMs << " ms (lines " << grepCount << ")"
        << Qt::endl;
    out << "Найти все \"" << word << "\" (any case, median of " << runs << "): " << listMs
        << " ms to the full list, " << last.rows << " articles, " << last.matches
        << " matches, longest slice " << median(slices) << " ms" << Qt::endl;
    out << "ratio to grep: " << (grepMs > 0 ? listMs / grepMs : 0) << Qt::endl;
    return 0;
}
