// Opens a generated book, builds the contents tree and shows articles 1, the
// middle one and the last one; then shows and hyphenates a short article
// (about 5 KB) and the long ones (about 200 KB and 480 KB, from
// `bookgen large`), each time taking the median of several runs, and prints
// the long ones' times as ratios of the short one's.
//   bench_display <book folder>
// The folder needs a Quillet.cfg (the generator writes one).
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "viewer/RichTextView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Wall-clock and processor time of one piece of work, in ms; on a busy
// machine the processor time tells what the work itself costs.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename Work> Timing timed(Work work)
{
    QElapsedTimer wall;
    const double cpu = cpuNow();
    wall.start();
    work();
    return {wall.nsecsElapsed() / 1e6, cpuNow() - cpu};
}

Timing median(std::vector<Timing> v)
{
    std::vector<double> wall, cpu;
    for (const Timing& t : v) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

qint64 articleSize(const BookStore& book, int n)
{
    qint64 start = 0, length = 0;
    book.articleRange(n, &start, &length);
    return length;
}

// The article whose size is nearest to the wanted one.
int articleNear(const BookStore& book, qint64 wanted)
{
    int best = 1;
    for (int n = 1; n <= book.articleCount(); ++n) {
        if (qAbs(articleSize(book, n) - wanted) < qAbs(articleSize(book, best) - wanted))
            best = n;
    }
    return best;
}

// The display as the user sees it: the node-click handler, then the view painted.
Timing display(Form1& form, int k)
{
    std::vector<Timing> times;
    for (int i = 0; i < kRuns; ++i) {
        form.tree()->selectNode(k);
        times.push_back(timed([&] {
            form.tv_NodeClick();
            form.view()->viewport()->repaint();
        }));
    }
    return median(times);
}

Timing hyphenation(Form1& form, int k)
{
    std::vector<Timing> times;
    for (int i = 0; i < kRuns; ++i) {
        form.tree()->selectNode(k);
        form.tv_NodeClick();
        times.push_back(timed([&] {
            form.hyphenate();
            form.view()->viewport()->repaint();
        }));
    }
    return median(times);
}

void printRow(int k, qint64 bytes, Timing show, Timing hyphen)
{
    std::printf("article %5d (%3lld KB): display %7.2f ms (cpu %7.2f)  hyphenation %8.2f ms "
                "(cpu %8.2f)",
                k, bytes / 1024, show.wall, show.cpu, hyphen.wall, hyphen.cpu);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_display <book folder>\n");
        return 2;
    }
    ReaderContext ctx(QString::fromLocal8Bit(argv[1]));
    ctx.mediaFolder = ctx.config.mediaDir() + '\\';
    ctx.bookTitle = "Bench";

    QElapsedTimer t;
    t.start();
    Form1 form(ctx);
    if (!form.loadForm()) {
        std::fprintf(stderr, "the book could not be loaded\n");
        return 1;
    }
    const double openMs = t.nsecsElapsed() / 1e6;
    const int n = form.tree()->nodeCount();
    std::printf("articles: %d\nopen book + build tree: %.1f ms\n", n, openMs);
    form.resize(1000, 700);
    form.show();

    for (int k : {1, n / 2, n, 1}) {
        form.tree()->selectNode(k);
        t.restart();
        form.tv_NodeClick();
        std::printf("display article %5d: %.2f ms (%lld characters)\n", k, t.nsecsElapsed() / 1e6,
                    static_cast<long long>(articleSize(ctx.book, k)));
    }

    const int shortOne = articleNear(ctx.book, 5 * 1024);
    const Timing shortShow = display(form, shortOne);
    const Timing shortHyphen = hyphenation(form, shortOne);
    std::printf("\nmedians of %d runs (wall clock; processor time in brackets)\n", kRuns);
    printRow(shortOne, articleSize(ctx.book, shortOne), shortShow, shortHyphen);
    std::printf("\n");
    for (const qint64 kb : {200, 480}) {
        const int k = articleNear(ctx.book, kb * 1024);
        if (k == shortOne)
            continue;
        const Timing show = display(form, k);
        const Timing hyphen = hyphenation(form, k);
        printRow(k, articleSize(ctx.book, k), show, hyphen);
        std::printf("  ratios to the short one: display %.1f, hyphenation %.1f\n",
                    show.wall / shortShow.wall, hyphen.wall / shortHyphen.wall);
    }
    return 0;
}
