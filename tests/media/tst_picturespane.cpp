/*
 * Tests the pane of picture thumbnails shown beside an article. A fixture writes a small book with
 * two pictures, a video clip and one description, opens it in a BookStore, and places the pane's
 * frames and scroll bar in a shown window. Each test goes through show, which repeats the article
 * display's order: scroll bar value 1, makeBmps to filter the list and build thumbnails, layout,
 * then showThumbnails. The tests check which entries become thumbnails, their tooltips and decoded
 * sizes, and the scroll bar range. They also check the vertical layout with 120-twip gaps, the
 * hiding of thumbnails scrolled above the pane, reuse of decoded pictures and the signals sent by
 * mouse events.
 */
#include "FixtureBook.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "book/BookStore.h"
#include "formats/Twips.h"
#include "media/PicturesPane.h"
#include "media/Thumbnail.h"

#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

// A book whose media folder holds two pictures, and the pane in a window.
struct Pane {
    // The fixture book is written to disk in the constructor and read back through store.
    FixtureBook book;
    BookStore store;
    QWidget window;
    // pp is a frame 2863 twips wide in the window; ph is a 6000 x 500 frame inside it; ps is a
    // vertical scroll bar placed to the right of pp. All three are handed to the pane's
    // constructor.
    QFrame* pp = nullptr;
    QFrame* ph = nullptr;
    QScrollBar* ps = nullptr;
    std::unique_ptr<PicturesPane> pane;
    QString media; // as the article display gives it: "\" appended

    Pane()
    {
        book.addArticle("1.", "Рыбы", "Текст");
        // The description is keyed by "fish.bmp", while one test asks for "Fish.BMP".
        book.setMediaDescription("fish.bmp", "Окунь речной");
        book.addMediaFile("fish.bmp", imageBytes({120, 60}, "BMP"));
        book.addMediaFile("reef.jpg", imageBytes({60, 120}, "JPG"));
        // clip.avi is a media file but not a picture, so makeBmps drops it from the list.
        book.addMediaFile("clip.avi", "RIFF");
        book.write();
        store.open(book.folder());
        media = book.mediaFolder() + '\\';

        window.resize(400, 500);
        pp = new QFrame(&window);
        // The width is given in twips and converted to pixels, so checks written in twips hold at
        // any screen dpi.
        pp->setGeometry(0, 0, px(2863), 480);
        ph = new QFrame(pp);
        ph->setGeometry(0, 0, 6000, 500);
        ps = new QScrollBar(Qt::Vertical, &window);
        ps->setGeometry(px(2900), 0, 17, 480);
        pane = std::make_unique<PicturesPane>(pp, ph, ps);
        // The pane asks this function for each thumbnail's tooltip; here it returns the book's
        // stored description.
        pane->setDescriptionSource(
            [this](const QString& name) { return store.mediaDescription(name); });
        window.show();
    }

    int px(double twips) const
    {
        // Converts twips to pixels at the horizontal dpi of the window's screen; the expected
        // geometry in the tests is worked out with it.
        return Twips::toPixels(twips, window.screen()->logicalDotsPerInchX());
    }
    Thumbnail* ip(int i) const
    {
        // Thumbnails are found among ph's children by the object name "IP(i)", counting from 1.
        return ph->findChild<Thumbnail*>(QStringLiteral("IP(%1)").arg(i));
    }

    // What the article display does: value 1, build, lay out, show.
    QStringList show(QStringList list)
    {
        ps->setValue(1);
        pane->makeBmps(list);
        pane->layoutPicturesPane();
        pane->showThumbnails(false);
        // Returns the list as makeBmps left it: only the entries that became thumbnails.
        return list;
    }
};

} // namespace

class TestPicturesPane : public QObject {
    Q_OBJECT
private slots:
    void buildsThumbnailsOfThePicturesOnly();
    void articleWithoutPictures();
    void layoutAndScrolling();
    void rebuildKeepsDecodedPictures();
    void goingBackKeepsPicturesUntilTheirFileChanges();
    void mouseOnThumbnails();
    void selectThumbnailMovesTheBorder();
};

void TestPicturesPane::buildsThumbnailsOfThePicturesOnly()
{
    Pane p;
    const QStringList list =
        p.show({p.media + "clip.avi", p.media + "Fish.BMP", p.media + "reef.jpg",
                p.media + "missing.gif", p.media + "run.exe"});

    // clip.avi and run.exe are removed. missing.gif stays because its name is a picture's, even
    // though no file exists.
    QCOMPARE(list,
             (QStringList{p.media + "Fish.BMP", p.media + "reef.jpg", p.media + "missing.gif"}));
    QCOMPARE(p.pane->count(), 3);
    // The range runs from 1 to the thumbnail count, one scroll step per thumbnail.
    QCOMPARE(p.ps->minimum(), 1);
    QCOMPARE(p.ps->maximum(), 3);
    QVERIFY(p.ps->isEnabled());
    QVERIFY(!p.ip(4));

    // The file is found whatever the letter case; the key is the file name.
    QCOMPARE(p.ip(1)->toolTip(), QStringLiteral("Окунь речной"));
    QCOMPARE(p.ip(1)->pixmap().size(), QSize(120, 60));
    // A picture with no description gets the default tooltip text.
    QCOMPARE(p.ip(2)->toolTip(), QStringLiteral("(без описания)"));
    QCOMPARE(p.ip(2)->pixmap().size(), QSize(60, 120));
    // A picture that cannot be read: an empty thumbnail all the same.
    QVERIFY(p.ip(3)->pixmap().isNull());
    // Even an empty thumbnail takes up room in the layout.
    QVERIFY(p.ip(3)->width() > 0);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(p.ip(i)->isVisible());
}

void TestPicturesPane::articleWithoutPictures()
{
    Pane p;
    p.show({p.media + "fish.bmp", p.media + "reef.jpg"});
    // The second article has no pictures, so the count is 0 and the scroll bar is disabled. The
    // first thumbnail widget from before remains but is hidden, and the second no longer exists.
    const QStringList list = p.show({p.media + "clip.avi"});
    QVERIFY(list.isEmpty());
    QCOMPARE(p.pane->count(), 0);
    QCOMPARE(p.ps->maximum(), 0);
    QVERIFY(!p.ps->isEnabled());
    QVERIFY(p.ip(1) && p.ip(1)->isHidden());
    QVERIFY(!p.ip(2));
}

void TestPicturesPane::layoutAndScrolling()
{
    Pane p;
    p.show(
        {p.media + "fish.bmp", p.media + "reef.jpg", p.media + "fish.bmp", p.media + "reef.jpg"});
    // The first thumbnail is 120 twips below the top. Each later one is 120 twips below the
    // previous bottom, allowing one pixel of rounding.
    QCOMPARE(p.ip(1)->y(), p.px(120));
    for (int i = 2; i <= 4; ++i)
        QVERIFY(qAbs(p.ip(i)->y() - (p.ip(i - 1)->geometry().bottom() + 1 + p.px(120))) <= 1);
    // 120 x 60 pixels at 96 dpi is 3175 hundredths of a millimetre wide,
    // wider than the pane: it fills the pane less 240.
    QCOMPARE(p.ip(1)->x(), p.px(120));
    // x is 120 twips and the width is the pane's 2863 twips less 240, so 2623 twips, leaving 120
    // on each side.
    QCOMPARE(p.ip(1)->width(), p.px(2863 - 240));

    // At value 3 the third thumbnail takes the top position, 120 twips down. Those before it end
    // above the pane and are hidden.
    p.ps->setValue(3);
    QCOMPARE(p.ip(3)->y(), p.px(120));
    QVERIFY(qAbs(p.ip(4)->y() - (p.ip(3)->geometry().bottom() + 1 + p.px(120))) <= 1);
    QVERIFY(p.ip(2)->geometry().bottom() < 0); // just above the pane
    QVERIFY(p.ip(1)->geometry().bottom() < 0);
    QVERIFY(p.ip(1)->isHidden() && p.ip(2)->isHidden());
    QVERIFY(p.ip(3)->isVisible() && p.ip(4)->isVisible());

    // With true, even the thumbnails scrolled out of view are shown.
    p.pane->showThumbnails(true);
    QVERIFY(p.ip(1)->isVisible() && p.ip(2)->isVisible());
}

void TestPicturesPane::rebuildKeepsDecodedPictures()
{
    Pane p;
    QStringList list = p.show({p.media + "clip.avi", p.media + "fish.bmp"});
    // The file is deleted so that any read from disk during the next build would show.
    QVERIFY(QFile::remove(p.book.mediaFolder() + "/fish.bmp"));

    // A resize builds the same list again: nothing is read from disk.
    p.pane->makeBmps(list);
    // Building an already-filtered list leaves it unchanged.
    QCOMPARE(list, QStringList{p.media + "fish.bmp"});
    QCOMPARE(p.pane->pixmap(1).size(), QSize(120, 60));
    QCOMPARE(p.ip(1)->pixmap().size(), QSize(120, 60));

    // Another article drops it; coming back reads the file again.
    p.show({p.media + "reef.jpg"});
    p.show({p.media + "fish.bmp"});
    // Coming back after another article reads the file again; it is gone, so the pixmap is null.
    QVERIFY(p.pane->pixmap(1).isNull());
}

void TestPicturesPane::goingBackKeepsPicturesUntilTheirFileChanges()
{
    Pane p;
    p.show({p.media + "fish.bmp"});
    // The cacheKey identifies the pixmap's data, so the same key later means no new decode took
    // place.
    const qint64 decoded = p.pane->pixmap(1).cacheKey();
    p.show({p.media + "reef.jpg"});
    p.show({p.media + "fish.bmp"});
    QCOMPARE(p.pane->pixmap(1).cacheKey(), decoded);

    // Rewriting the file changes it, so the next return decodes it afresh at 30 x 90.
    QVERIFY(writeFile(p.book.mediaFolder() + "/fish.bmp", imageBytes({30, 90}, "BMP")));
    p.show({p.media + "reef.jpg"});
    p.show({p.media + "fish.bmp"});
    QCOMPARE(p.pane->pixmap(1).size(), QSize(30, 90));
    QCOMPARE(p.ip(1)->pixmap().size(), QSize(30, 90));
}

void TestPicturesPane::mouseOnThumbnails()
{
    Pane p;
    p.show({p.media + "fish.bmp", p.media + "reef.jpg"});
    QSignalSpy full(p.pane.get(), &PicturesPane::fullScreenRequested);
    QSignalSpy menu(p.pane.get(), &PicturesPane::contextMenuRequested);
    QSignalSpy status(p.pane.get(), &PicturesPane::statusText);

    // A left click inside thumbnail 2 emits fullScreenRequested with its number and its full
    // picture.
    QTest::mouseClick(p.ip(2), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(full.count(), 1);
    QCOMPARE(full.at(0).at(0).toInt(), 2);
    QCOMPARE(full.at(0).at(1).value<QPixmap>().size(), QSize(60, 120));

    // A right press emits contextMenuRequested at the global point and selects thumbnail 2, but
    // does not request full screen.
    QTest::mousePress(p.ip(2), Qt::RightButton, {}, QPoint(4, 6));
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.at(0).at(0).toInt(), 2);
    QCOMPARE(menu.at(0).at(1).toPoint(), p.ip(2)->mapToGlobal(QPoint(4, 6)));
    QCOMPARE(p.pane->selectedThumbnail(), 2);
    QCOMPARE(full.count(), 1);

    const QPointF at(3, 3);
    // A plain move with no button pressed, sent straight to thumbnail 1, gives exactly one status
    // text.
    QMouseEvent move(QEvent::MouseMove, at, p.ip(1)->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(p.ip(1), &move);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.last().at(0).toString(),
             QStringLiteral("Щелкните для полноэкранного просмотра"));
}

void TestPicturesPane::selectThumbnailMovesTheBorder()
{
    Pane p;
    p.show({p.media + "fish.bmp", p.media + "reef.jpg", p.media + "fish.bmp"});
    // Selecting thumbnail 2 borders only that one and scrolls it to the top position.
    p.pane->selectThumbnail(2);
    QVERIFY(!p.ip(1)->isBordered() && p.ip(2)->isBordered() && !p.ip(3)->isBordered());
    QCOMPARE(p.ps->value(), 2);
    QCOMPARE(p.ip(2)->y(), p.px(120));
    QVERIFY(p.ip(2)->isVisible() && p.ip(1)->isHidden());
}

QTEST_MAIN(TestPicturesPane)
#include "tst_picturespane.moc"
