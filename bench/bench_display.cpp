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
#include <vector>

namespace {

constexpr int kRuns = 5;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
double displayMs(Form1& form, int k)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        form.tree()->selectNode(k);
        QElapsedTimer t;
        t.start();
        form.tv_NodeClick();
        form.view()->viewport()->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

double hyphenationMs(Form1& form, int k)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        form.tree()->selectNode(k);
        form.tv_NodeClick();
        QElapsedTimer t;
        t.start();
        form.hyphenate();
        form.view()->viewport()->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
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
    const double shortShow = displayMs(form, shortOne);
    const double shortHyphen = hyphenationMs(form, shortOne);
    std::printf("\nmedians of %d runs        display      hyphenation\n", kRuns);
    std::printf("article %5d (%4lld KB): %8.2f ms  %9.2f ms\n", shortOne,
                articleSize(ctx.book, shortOne) / 1024, shortShow, shortHyphen);
    for (const qint64 kb : {200, 480}) {
        const int k = articleNear(ctx.book, kb * 1024);
        if (k == shortOne)
            continue;
        const double show = displayMs(form, k);
        const double hyphen = hyphenationMs(form, k);
        std::printf("article %5d (%4lld KB): %8.2f ms  %9.2f ms   ratios to the short one: "
                    "display %.1f, hyphenation %.1f\n",
                    k, articleSize(ctx.book, k) / 1024, show, hyphen, show / shortShow,
                    hyphen / shortHyphen);
    }
    return 0;
}
