#include "FakeDialogs.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "bookgen/BookMutator.h"
#include "bookgen/SampleBook.h"
#include "frame/Form1.h"
#include "media/PlayerControl.h"
#include "search/frmIndex.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/LinkActivation.h"
#include "viewer/RichTextView.h"

#include <QApplication>
#include <QListWidget>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Damaged copies of the sample book, each opened in the main window: every
// article shown, every link selected and followed, every index row opened.
// The reader must come through each without a crash (the sanitizer build
// runs a thousand: ORVANTA_MUTATED_BOOKS=1000). A failing book is made
// again from its seed, printed before it opens.
class TestMutatedBooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyBookIsReadWithoutACrash();

private:
    QTemporaryDir m_dir;
    QString m_sample;
};

namespace {

// The main window with the two commands that leave the process (a program,
// a document opened by the desktop) recorded instead of started.
class DrivenForm : public Form1 {
public:
    using Form1::Form1;
    void runProgram(const QString&) override { ++programs; }
    void openDocument(const QString&) override { ++documents; }
    int programs = 0;
    int documents = 0;
};

struct Totals {
    int books = 0, shown = 0, articles = 0, links = 0, indexRows = 0;
};

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// A player window still loading its file is left open until the load ends,
// as a user's would be: Qt's media back end can hang when a pipeline is taken
// down, or another made, while a file still loads.
bool stillLoading(const QWidget* w)
{
    const PlayerControl* control = w->findChild<PlayerControl*>();
    return control && control->player()->mediaStatus() == QMediaPlayer::LoadingMedia;
}

// Modal windows a followed link opens (pictures, players, pop-ups) are
// closed as soon as they show (players once loaded), so that the walk goes on.
void closeOtherWindows(const QWidget* keep, const QWidget* keepToo)
{
    if (QWidget* w = QApplication::activePopupWidget())
        w->close();
    if (QWidget* w = QApplication::activeModalWidget(); w && w != keepToo && !stillLoading(w))
        w->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w != keep && w != keepToo && !w->isAncestorOf(keep) &&
            !stillLoading(w))
            w->close();
    }
}

void followEveryLink(DrivenForm& form, int article, Totals* totals)
{
    const LinkTables tables = form.display().links();
    QList<LinkTables::Entry> links = tables.articleLinks + tables.mediaLinks;
    for (const LinkTables::Entry& link : links) {
        // A followed link may have shown another article: back to this one.
        if (form.tree()->selectedIndex() != article) {
            form.tree()->selectNode(article);
            form.tv_NodeClick();
        }
        const int length = form.view()->textLength();
        const int at = std::clamp((link.start + link.end) / 2, 0, length);
        form.view()->setSelStart(at); // the first click selects
        form.links().chkLink();
        form.view()->setSelStart(at); // the second follows
        form.links().chkLink();
        // The windows closed are gone before the next link, as between a
        // user's clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++totals->links;
    }
}

void openEveryIndexRow(DrivenForm& form, Totals* totals)
{
    frmIndex index(form, &form);
    index.show();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] { closeOtherWindows(&form, &index); });
    closer.start(0);
    for (int i = 0; i < index.listCount(); ++i) {
        QListWidget* list = index.list(i);
        for (int r = 0; r < list->count(); ++r) {
            list->setCurrentRow(r);
            index.IdxList_DblClick(i);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++totals->indexRows;
        }
    }
}

void readBook(const QString& folder, const QString& media, Totals* totals)
{
    ReaderContext ctx(folder);
    ctx.mediaFolder = media + "\\";
    DrivenForm form(ctx);
    ++totals->books;
    if (!form.loadForm())
        return;
    form.show();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] { closeOtherWindows(&form, nullptr); });
    closer.start(0);
    ++totals->shown;
    for (int k = 1; k <= form.tree()->nodeCount(); ++k) {
        form.tree()->selectNode(k);
        form.tv_NodeClick();
        ++totals->articles;
        followEveryLink(form, k, totals);
    }
    closer.stop();
    openEveryIndexRow(form, totals);
}

} // namespace

void TestMutatedBooks::initTestCase()
{
    FakeDialogs::install();
    m_sample = m_dir.path() + "/sample";
    QString error;
    QVERIFY2(SampleBook::write(m_sample, &error), qPrintable(error));
}

void TestMutatedBooks::everyBookIsReadWithoutACrash()
{
    const int books = envNumber("ORVANTA_MUTATED_BOOKS", 24);
    const int firstSeed = envNumber("ORVANTA_MUTATION_SEED", 1);
    Totals totals;
    for (int seed = firstSeed; seed < firstSeed + books; ++seed) {
        const QString folder = m_dir.path() + QStringLiteral("/book%1").arg(seed);
        const QStringList damage = BookMutator(quint32(seed)).mutate(m_sample, folder);
        qInfo("book %d: %s", seed, qPrintable(damage.join(", ")));
        readBook(folder, m_sample + "/media", &totals);
        QDir(folder).removeRecursively();
    }
    qInfo("%d books, %d shown, %d articles, %d links followed, %d index rows opened", totals.books,
          totals.shown, totals.articles, totals.links, totals.indexRows);
    QCOMPARE(totals.books, books);
    // Most damage leaves the contents readable: the walk really ran.
    QVERIFY(totals.shown > books / 2);
    QVERIFY(totals.links > 0 && totals.indexRows > 0);
}

QTEST_MAIN(TestMutatedBooks)
#include "tst_mutatedbooks.moc"
