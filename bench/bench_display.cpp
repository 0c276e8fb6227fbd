// Opens a generated book, builds the contents tree and shows articles 1, the
// middle one and the last one, printing each time.
//   bench_display <book folder>
// The folder needs a Quillet.cfg (the generator writes one).
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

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
                    static_cast<long long>(ctx.book.articleBytes(k).size()));
    }
    return 0;
}
