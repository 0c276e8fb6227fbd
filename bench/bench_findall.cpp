// "Найти все" over a whole book against grep on the same text file.
//   bench_findall <book folder> [--word W] [--runs N]
// The reader's main window is opened on the book and its find window set to
// the whole book; each run clicks "Найти все" and stops the clock when the
// list is filled (the button reads "Найти все" again) and the list has been
// painted since its last rows came. The reference, in the same run, is
// "grep -o -F -i | wc -l" in a locale that folds Cyrillic, which counts
// matches as the list does; the list's rows filled without a window (the
// search core alone) are timed too. Wall and processor time are medians.
// The window is off screen unless QT_QPA_PLATFORM says otherwise.
#include "BenchTools.h"
#include "book/BookStore.h"
#include "book/ReaderContext.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "frame/Form1.h"
#include "search/MatchList.h"
#include "search/frmFind.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

namespace {

using BenchTools::cpuMs;
using BenchTools::median;
using BenchTools::Timing;

QTextStream out(stdout);

// Whether the list has been painted since its model last changed.
class PaintedSinceChange : public QObject {
public:
    explicit PaintedSinceChange(QTreeView* list) : m_list(list)
    {
        list->viewport()->installEventFilter(this);
        QAbstractItemModel* model = list->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] { m_clean = false; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { m_clean = false; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_clean = false; });
    }
    bool clean() const { return m_clean; }
    void reset() { m_clean = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_list->viewport() && e->type() == QEvent::Paint)
            m_clean = true;
        return false;
    }

private:
    QTreeView* m_list;
    bool m_clean = false;
};

struct Fill {
    Timing time;
    int rows = 0;
};

// One click on "Найти все" to the filled, painted list.
Fill clickFindAll(frmFind* find, PaintedSinceChange& painted)
{
    auto* all = find->findChild<QPushButton*>("cmdAll");
    auto* list = find->findChild<QTreeView*>("lstAll");
    const QString idle = all->text();
    painted.reset();
    const double cpuBefore = cpuMs();
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(all, Qt::LeftButton);
    while (all->text() != idle || !painted.clean())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return {{t.nsecsElapsed() / 1e6, cpuMs() - cpuBefore}, list->model()->rowCount()};
}

// The rows filled by the search core alone, in the window's slices.
Timing fillCore(const BookStore& book, const QString& word, qsizetype* matches)
{
    MatchList list;
    const double cpuBefore = cpuMs();
    QElapsedTimer t;
    t.start();
    list.start(book, word, 0, 1, book.pairCount());
    while (list.scanMore(QDeadlineTimer(25))) {
    }
    *matches = list.matchCount();
    return {t.nsecsElapsed() / 1e6, cpuMs() - cpuBefore};
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    ReaderContext ctx(folder);
    ctx.mediaFolder = ctx.config.mediaDir() + '\\';
    Form1 form(ctx);
    if (!form.loadForm()) {
        out << "no book in " << folder << Qt::endl;
        return 1;
    }
    form.resize(1000, 700);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QString textFile = resolveBookPath(folder, "\\RES\\Resource01.Dat");
    const qint64 bytes = QFileInfo(textFile).size();
    out << "book: " << ctx.book.pairCount() << " articles, " << bytes << " bytes" << Qt::endl;

    const BenchTools::Grep grep(textFile, Cp1251::encode(word));
    QString grepCount;
    grep.time({"-o", "-F", "-i"}, "wc -l", 1, &grepCount); // warm the page cache
    const Timing grepTime = grep.time({"-o", "-F", "-i"}, "wc -l", runs, &grepCount);

    qsizetype coreMatches = 0;
    fillCore(ctx.book, word, &coreMatches); // warm
    QList<double> coreWall, coreCpu;
    for (int r = 0; r < runs; ++r) {
        const Timing t = fillCore(ctx.book, word, &coreMatches);
        coreWall << t.wallMs;
        coreCpu << t.cpuMs;
    }

    frmFind* find = form.findWindow();
    find->show();
    if (!QTest::qWaitForWindowExposed(find))
        return 1;
    find->findChild<QLineEdit*>("Text1")->setText(word);
    QTest::mouseClick(find->findChild<QRadioButton*>("SAll"), Qt::LeftButton);
    PaintedSinceChange painted(find->findChild<QTreeView*>("lstAll"));
    clickFindAll(find, painted); // warm
    QList<double> wall, cpu;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        const Fill f = clickFindAll(find, painted);
        wall << f.time.wallMs;
        cpu << f.time.cpuMs;
        rows = f.rows;
    }

    out << "grep -o -F -i \"" << word << "\" | wc -l (" << grep.locale() << "): " << grepTime.wallMs
        << " ms (cpu " << grepTime.cpuMs << "), matches " << grepCount << Qt::endl;
    out << "Найти все \"" << word << "\" (any case), median of " << runs << ":" << Qt::endl;
    out << "  search core, no window: " << median(coreWall) << " ms (cpu " << median(coreCpu)
        << "), matches " << coreMatches << Qt::endl;
    out << "  find window, click to the painted, idle list: " << median(wall) << " ms (cpu "
        << median(cpu) << "), " << rows << " articles" << Qt::endl;
    const double g = grepTime.cpuMs;
    out << "cpu ratios to grep: window " << (g > 0 ? median(cpu) / g : 0) << ", core "
        << (g > 0 ? median(coreCpu) / g : 0) << Qt::endl;
    return 0;
}
