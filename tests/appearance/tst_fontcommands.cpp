/*
 * Tests the font commands against a fake host whose article view starts in the default font at 12
 * points. init builds a new host before every test and cleanup drops it, so no setting carries
 * over between rows. The step tests press Increase or Decrease once and check the stored size, the
 * size of the whole shown text, the caret and which commands the host reports enabled; the
 * favourite tests apply a menu entry the same way; the menu test rebuilds the favourites menu from
 * entry lists.
 */
#include "appearance/FavouriteMenu.h"
#include "appearance/FontCommands.h"
#include "tst_settings_fakehost.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

// The font commands on an article view, and the favourites menu they are
// chosen from.
class TestFontCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stepCommands_data();
    void stepCommands();
    void favouriteFont_data();
    void favouriteFont();
    void favouriteMenu();

private:
    // The whole article's size as the view shows it (every character alike).
    double wholeTextSize() const;

    std::unique_ptr<FakeAppearanceHost> m_host;
};

void TestFontCommands::init()
{
    m_host = std::make_unique<FakeAppearanceHost>(); // MS Sans Serif 12
}

void TestFontCommands::cleanup()
{
    m_host.reset();
}

double TestFontCommands::wholeTextSize() const
{
    // Compares the sizes of the first and last characters and returns -1 when they differ, a value
    // no expected size equals.
    RichTextView* v = m_host->view();
    const int n = v->textLength();
    v->select(0, 1);
    const double first = v->selFontSize();
    v->select(n - 1, 1);
    return v->selFontSize() == first ? first : -1;
}

void TestFontCommands::stepCommands_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("enlarge");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<bool>("decrease");
    QTest::newRow("up from 12") << 12 << true << 14 << true << true;
    QTest::newRow("up to 18") << 16 << true << 18 << false << true;
    QTest::newRow("down from 12") << 12 << false << 10 << true << true;
    QTest::newRow("down to 8") << 10 << false << 8 << true << false;
    // With start 0 the test sets its own expected size, 13, inside the test body.
    QTest::newRow("up from a size never stored") << 0 << true << 0 << true << true;
}

void TestFontCommands::stepCommands()
{
    QFETCH(int, start);
    QFETCH(bool, enlarge);
    QFETCH(int, size);
    QFETCH(bool, increase);
    QFETCH(bool, decrease);
    ReaderSettings& s = m_host->context().settings;
    RichTextView* v = m_host->view();
    if (start == 0) {
        // Without a stored size the view's own size is the starting point.
        s.textFontSize = 0;
        v->setText(FakeAppearanceHost::articleText);
        // 11 + 2 = 13: enlarging steps from the view's base size by two, and the stored size
        // becomes 13.
        v->setBaseFontSize(11);
        size = 13;
    } else {
        s.textFontSize = quint8(start);
        // A node click shows the article again at the stored size before the command.
        m_host->tv_NodeClick();
    }
    // Caret placed inside the article, so a move to its start is visible.
    v->setSelStart(5);
    FontCommands fc(*m_host);
    enlarge ? fc.Increase_Click() : fc.Decrease_Click();
    // Reduce leaves the caret at the start of the article.
    QCOMPARE(v->selStart(), enlarge ? 5 : 0);
    QCOMPARE(v->selLength(), 0);
    QCOMPARE(int(s.textFontSize), size);
    QCOMPARE(wholeTextSize(), double(size));
    QCOMPARE(m_host->increaseEnabled, increase);
    QCOMPARE(m_host->decreaseEnabled, decrease);
    QVERIFY(v->isVisible());
    QCOMPARE(s.textFontName, "MS Sans Serif");
}

void TestFontCommands::favouriteFont_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<bool>("decrease");
    QTest::newRow("Arial 14") << "Arial,14 пт"
                              << "Arial" << 14 << true << true;
    QTest::newRow("at 18") << "DejaVu Serif,18 пт"
                           << "DejaVu Serif" << 18 << false << true;
    QTest::newRow("at 8") << "DejaVu Sans,8 пт"
                          << "DejaVu Sans" << 8 << true << false;
    // A hand-edited entry without a comma keeps the size.
    QTest::newRow("no comma") << "Liberation Sans"
                              << "Liberation Sans" << 12 << true << true;
}

void TestFontCommands::favouriteFont()
{
    QFETCH(QString, entry);
    QFETCH(QString, face);
    QFETCH(int, size);
    QFETCH(bool, increase);
    QFETCH(bool, decrease);
    // Each row starts from flags that differ from at least one expected value, so the command
    // itself must set them.
    m_host->increaseEnabled = m_host->decreaseEnabled = !increase || !decrease;
    FontCommands(*m_host).FavorFont_Click(entry);
    const ReaderSettings& s = m_host->context().settings;
    QCOMPARE(s.textFontName, face);
    QCOMPARE(int(s.textFontSize), size);
    QCOMPARE(m_host->view()->baseFontName(), face);
    QCOMPARE(wholeTextSize(), double(size));
    QCOMPARE(m_host->increaseEnabled, increase);
    QCOMPARE(m_host->decreaseEnabled, decrease);
    // Applying a favourite shows the article again through exactly one node click.
    QCOMPARE(m_host->nodeClicks, 1);
}

void TestFontCommands::favouriteMenu()
{
    QMenu fontSel;
    QAction* none = fontSel.addAction(FavouriteMenu::noneCaption());
    // The placeholder is named as item 1 and disabled, as the form builds it.
    none->setObjectName("FavorFont(1)");
    none->setEnabled(false);
    QStringList chosen;
    QObject::connect(&fontSel, &QMenu::triggered, [&](QAction* a) { chosen << a->text(); });
    const auto item = [&](int n) {
        return fontSel.findChild<QAction*>(QStringLiteral("FavorFont(%1)").arg(n));
    };

    // "(нет)" cannot be chosen.
    none->trigger();
    QVERIFY(chosen.isEmpty());

    const QStringList entries = {"MS Sans Serif,12 пт", "Arial,14 пт", "DejaVu Serif,16 пт"};
    // rebuild reuses the placeholder as item 1 with the first entry, enables it, and adds items 2
    // and 3.
    FavouriteMenu::rebuild(&fontSel, entries);
    QCOMPARE(fontSel.actions().size(), 3);
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(item(n) && item(n)->isEnabled());
        QCOMPARE(item(n)->text(), entries[n - 1]);
    }
    QCOMPARE(item(1), none);
    item(2)->trigger();
    QCOMPARE(chosen, QStringList{"Arial,14 пт"});

    // An empty list brings back the placeholder text, disables it and removes the other items.
    FavouriteMenu::rebuild(&fontSel, {});
    QCOMPARE(fontSel.actions(), QList<QAction*>{none});
    QCOMPARE(none->text(), "(нет)");
    QVERIFY(!none->isEnabled());
    QVERIFY(!item(2) && !item(3));
}

QTEST_MAIN(TestFontCommands)
#include "tst_fontcommands.moc"
