// What a user waits for when an article is shown: opens a generated book,
// then for a short article (about 5 KB) and the long ones (about 200 KB and
// 480 KB, from `bookgen large`) times, through the keys a user presses,
//   show     Ctrl+Right, the next article, from the one before;
//   back     Alt+Left, after Ctrl+Right went on to the next article;
//   font     Ctrl+I, the font enlarged (Ctrl+D puts it back, untimed);
//   pagedown PageDown in the article, key to paint, 20 times (p90);
//   hyphen   the article hyphenated;
// each from the key to the article view painted with the event loop idle
// (no layout of the document left in timer steps), median of the runs. The
// same text in a plain QPlainTextEdit and a plain QTextEdit of the view's
// size, in the view's font, is timed the same way in the same run, and the
// reader's processor time is printed as a ratio of theirs.
//   bench_display <book folder> [--runs N] [--sizes 5,200,480]
// (--sizes: the article sizes in KB to time, for a profile of one of them)
// The folder needs a Quillet.cfg (the generator writes one).
#include "PaintedIdle.h"
#include "book/ArticleMarkup.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "viewer/RichTextView.h"

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <vector>

namespace {

using Timing = PaintedIdle::Timing;

int g_runs = 5;

qint64 articleSize(const BookStore& book, int n)
{
    qint64 start = 0, length = 0;
    book.articleRange(n, &start, &length);
    return length;
}

// The article whose size is nearest to the wanted one, not the first or last.
int articleNear(const BookStore& book, qint64 wanted)
{
    int best = 2;
    for (int n = 2; n < book.articleCount(); ++n) {
        if (qAbs(articleSize(book, n) - wanted) < qAbs(articleSize(book, best) - wanted))
            best = n;
    }
    return best;
}

void key(QWidget* window, int k, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window->windowHandle(), Qt::Key(k), modifiers);
}

struct Figures {
    Timing show, back, font, hyphen;
    double pageWall = 0, pageCpu = 0; // p90
};

template <typename Step> Timing medianOf(Step step)
{
    std::vector<Timing> v;
    for (int i = 0; i < g_runs; ++i)
        v.push_back(step());
    return PaintedIdle::median(v);
}

// Up to 20 pages down from the top, while there is more below.
template <typename Press>
void pageDowns(PaintedIdle& idle, const QScrollBar* bar, Press press, Figures* f)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i) {
        const Timing t = idle.time(press);
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    f->pageWall = PaintedIdle::p90(wall);
    f->pageCpu = PaintedIdle::p90(cpu);
}

// The reader, driven by its keys.
Figures reader(Form1& form, PaintedIdle& idle, int k)
{
    RichTextView* view = form.view();
    const auto showBefore = [&] {
        form.tree()->selectNode(k - 1);
        form.tv_NodeClick();
        idle.settle();
    };
    Figures f;
    f.show = medianOf([&] {
        showBefore();
        return idle.time([&] { key(&form, Qt::Key_Right, Qt::ControlModifier); });
    });
    f.back = medianOf([&] {
        showBefore();
        key(&form, Qt::Key_Right, Qt::ControlModifier);
        idle.settle();
        key(&form, Qt::Key_Right, Qt::ControlModifier);
        idle.settle();
        return idle.time([&] { key(&form, Qt::Key_Left, Qt::AltModifier); });
    });
    if (form.selectedNode() != k)
        std::fprintf(stderr, "bench_display: Back went to %d, not %d\n", form.selectedNode(), k);
    f.font = medianOf([&] {
        const Timing t = idle.time([&] { key(&form, Qt::Key_I, Qt::ControlModifier); });
        key(&form, Qt::Key_D, Qt::ControlModifier);
        idle.settle();
        return t;
    });
    f.hyphen = medianOf([&] {
        form.tv_NodeClick();
        idle.settle();
        return idle.time([&] { form.hyphenate(); });
    });
    form.tv_NodeClick();
    view->setFocus();
    idle.settle();
    pageDowns(
        idle, view->verticalScrollBar(), [&] { key(&form, Qt::Key_PageDown); }, &f);
    return f;
}

// A plain view given the same text: set in place of a short one, the font
// enlarged, paged down.
template <typename View> Figures reference(const QString& text, const QFont& font, QSize size)
{
    View v;
    v.setReadOnly(true);
    v.setFont(font);
    v.resize(size);
    v.show();
    v.activateWindow();
    if (!QTest::qWaitForWindowActive(&v))
        std::fprintf(stderr, "bench_display: the plain view is not active\n");
    QFont bigger = font;
    bigger.setPointSizeF(font.pointSizeF() + 2);
    PaintedIdle idle(v.viewport(), v.document());
    Figures f;
    f.show = medianOf([&] {
        v.setPlainText(QStringLiteral("Короткий текст."));
        idle.settle();
        return idle.time([&] { v.setPlainText(text); });
    });
    f.back = f.show;
    f.font = medianOf([&] {
        const Timing t = idle.time([&] { v.setFont(bigger); });
        v.setFont(font);
        idle.settle();
        return t;
    });
    v.setFocus();
    pageDowns(
        idle, v.verticalScrollBar(), [&] { key(&v, Qt::Key_PageDown); }, &f);
    return f;
}

void printRow(const char* who, const Figures& f, bool hyphen)
{
    std::printf("  %-14s show %7.1f (cpu %7.1f)  back %7.1f (cpu %7.1f)  font %7.1f (cpu %7.1f)  "
                "pagedown p90 %5.1f (cpu %5.1f)",
                who, f.show.wall, f.show.cpu, f.back.wall, f.back.cpu, f.font.wall, f.font.cpu,
                f.pageWall, f.pageCpu);
    if (hyphen)
        std::printf("  hyphenation %7.1f (cpu %7.1f)", f.hyphen.wall, f.hyphen.cpu);
    std::printf("\n");
}

void printRatios(const char* to, const Figures& r, const Figures& ref)
{
    std::printf("  cpu ratio to %-14s show %5.1f  back %5.1f  font %5.1f  pagedown %5.1f\n", to,
                r.show.cpu / ref.show.cpu, r.back.cpu / ref.back.cpu, r.font.cpu / ref.font.cpu,
                r.pageCpu / std::max(ref.pageCpu, 0.01));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_display <book folder> [--runs N]\n");
        return 2;
    }
    if (const qsizetype i = args.indexOf("--runs"); i > 0 && i + 1 < args.size())
        g_runs = std::max(5, args[i + 1].toInt());
    QList<qint64> sizes{5, 200, 480};
    if (const qsizetype i = args.indexOf("--sizes"); i > 0 && i + 1 < args.size()) {
        sizes.clear();
        for (const QString& kb : args[i + 1].split(','))
            sizes.append(std::max(1, kb.toInt()));
    }
    ReaderContext ctx(args[1]);
    ctx.mediaFolder = ctx.config.mediaDir() + '\\';
    ctx.bookTitle = "Bench";

    Form1 form(ctx);
    if (!form.loadForm()) {
        std::fprintf(stderr, "the book could not be loaded\n");
        return 1;
    }
    // The plain views first, on their own: the same texts in the reader's
    // font, in a window the size of the article view.
    struct Article {
        int k;
        QString text;
        Figures plain, rich;
    };
    std::vector<Article> articles;
    for (const qint64 kb : sizes) {
        const int k = articleNear(ctx.book, kb * 1024);
        articles.push_back({k, ArticleMarkup::apply(ctx.book.articleText(k)).text, {}, {}});
    }
    QFont font;
    font.setFamily(ctx.settings.textFontName);
    if (ctx.settings.textFontSize > 0)
        font.setPointSize(ctx.settings.textFontSize);
    const QSize viewSize(413, 620); // the article view in a 1000x700 window
    for (Article& a : articles) {
        a.plain = reference<QPlainTextEdit>(a.text, font, viewSize);
        a.rich = reference<QTextEdit>(a.text, font, viewSize);
    }

    form.resize(1000, 700);
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "bench_display: the window did not become active\n");
        return 1;
    }
    RichTextView* view = form.view();
    PaintedIdle idle(view->viewport(), view->document());
    idle.settle();
    if (view->size() != viewSize || QFontInfo(view->font()).family() != QFontInfo(font).family())
        std::fprintf(stderr,
                     "bench_display: the article view is %dx%d in %s, the plain ones were not\n",
                     view->width(), view->height(), qPrintable(view->font().toString()));

    std::printf("articles: %d; window 1000x700, view %dx%d; times in ms, medians of %d runs; "
                "from the key to the painted, idle window\n",
                form.tree()->nodeCount(), view->width(), view->height(), g_runs);
    for (const Article& a : articles) {
        const Figures r = reader(form, idle, a.k);
        std::printf("article %d (%lld KB, %lld characters shown)\n", a.k,
                    articleSize(ctx.book, a.k) / 1024, static_cast<long long>(a.text.size()));
        if (view->text() != a.text)
            std::fprintf(stderr, "bench_display: the reader shows another text\n");
        printRow("reader", r, true);
        printRow("QPlainTextEdit", a.plain, false);
        printRow("QTextEdit", a.rich, false);
        printRatios("QPlainTextEdit", r, a.plain);
        printRatios("QTextEdit", r, a.rich);
    }
    return 0;
}
