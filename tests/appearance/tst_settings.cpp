/*
 * Drives SetUpWindow against a FakeAppearanceHost built from config text, with FakeDialogs
 * answering its colour picker and message boxes. Each test calls create with its own config, then
 * works the dialog through widgets found by object name, and reads back the host's stored config
 * bytes, its context settings and its counts of reloads, node clicks and favourite-menu rebuilds.
 * The order is fixed: init installs the dialog answers, create builds the host and then the dialog
 * that refers to it, and cleanup destroys them in reverse. Answers for the picker and message
 * boxes must be queued before the click that opens them.
 */
#include "FakeDialogs.h"
#include "appearance/FontCommands.h"
#include "appearance/SetUpWindow.h"
#include "dialogs/ControlFont.h"
#include "tst_settings_fakehost.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

// The settings dialog on a stand-in main window: what it shows, what OK,
// Apply and Cancel store and re-show, and the favourites it keeps.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadShowsTheColours();
    void applyFollowsTheFontChoice_data();
    void applyFollowsTheFontChoice();
    void okStoresColoursAndFont();
    void okWithNothingToApplyStoresNothing_data();
    void okWithNothingToApplyStoresNothing();
    void cancel_data();
    void cancel();
    void addFavourite();
    void favouriteLimit_data();
    void favouriteLimit();
    void clearFavourites_data();
    void clearFavourites();
    void activationTakesTheStoredFont_data();
    void activationTakesTheStoredFont();

private:
    // Builds the config as loaded: CRLF lines, blanks around some "=" and after the colour commas,
    // and a FontFavors section with FFCount followed by Favor1..FavorN. The defaults are MS Sans
    // Serif at 12.
    static QString config(const QStringList& favourites, const QString& font = "MS Sans Serif",
                          int size = 12);
    void create(const QString& configText = QString());
    void chooseFont(const QString& face);
    void chooseSize(int size);
    // Returns a non-null pointer or ends the whole run through qFatal, so callers dereference the
    // result without checking.
    template <typename T> T* w(const QString& name) const
    {
        T* found = m_dlg->findChild<T*>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }
    void click(const QString& button) { w<QPushButton>(button)->click(); }
    bool applyEnabled() const { return w<QPushButton>("Apply")->isEnabled(); }
    // Red in the low byte and blue in the high byte, the order the config and swatchColor use:
    // bgr(10, 20, 30) = 10 + 20*256 + 30*65536 = 1971210, and 255 is pure red.
    static qint32 bgr(int r, int g, int b) { return r | (g << 8) | (b << 16); }

    // Set afresh by init before each test; tests push picker answers onto colors (std::nullopt for
    // a cancelled picker) and message-box answers onto buttons, and read shown boxes from
    // messages.
    FakeDialogs* m_dialogs = nullptr;
    std::unique_ptr<FakeAppearanceHost> m_host;
    // Declared after m_host because the dialog holds a reference to the host; cleanup resets it
    // first for the same reason.
    std::unique_ptr<SetUpWindow> m_dlg;
};

namespace {
// The faces passed to the dialog as installed; "Arial" is left out on purpose for the
// not-installed row.
const QStringList kFamilies = {"MS Sans Serif", "DejaVu Serif", "DejaVu Sans", "Liberation Sans"};
const QString kDefaultColours = "0,16777215,4483060,718125,13529137";
} // namespace

void TestSettings::init()
{
    // Only the dialog answers are set here; each test builds host and dialog itself through create
    // so it can choose the config.
    m_dialogs = FakeDialogs::install();
}

void TestSettings::cleanup()
{
    m_dlg.reset();
    m_host.reset();
}

QString TestSettings::config(const QStringList& favourites, const QString& font, int size)
{
    QString text = "[Config]\r\nColor Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n";
    text +=
        QStringLiteral("FontName=%1\r\nFontSize = %2\r\n\r\n[FontFavors]\r\n").arg(font).arg(size);
    text += QStringLiteral("FFCount=%1\r\n").arg(favourites.size());
    for (int n = 1; n <= favourites.size(); ++n)
        text += QStringLiteral("Favor%1=%2\r\n").arg(n).arg(favourites[n - 1]);
    return text;
}

void TestSettings::create(const QString& configText)
{
    // With no configText the host gets an empty string and starts from whatever that gives; the
    // tests that call create() find MS Sans Serif 12 stored and one favourite.
    m_host = std::make_unique<FakeAppearanceHost>(configText);
    m_dlg = std::make_unique<SetUpWindow>(*m_host, nullptr, kFamilies);
}

void TestSettings::chooseFont(const QString& face)
{
    // QVERIFY failing inside this helper returns only from the helper, so the test goes on and may
    // fail later with a less clear message.
    const QList<QListWidgetItem*> items = w<QListWidget>("L")->findItems(face, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(face));
    w<QListWidget>("L")->setCurrentItem(items.first());
}

void TestSettings::chooseSize(int size)
{
    const auto items = w<QListWidget>("FS")->findItems(QString::number(size), Qt::MatchExactly);
    QVERIFY(items.size() == 1);
    w<QListWidget>("FS")->setCurrentItem(items.first());
}

void TestSettings::loadShowsTheColours()
{
    QString text = config({});
    // Distinct values 1..5 replace the stored colours so each swatch shows which stored slot it
    // came from.
    text.replace("0, 16777215, 4483060, 718125, 13529137", "1, 2, 3, 4, 5");
    create(text);
    // Swatch order: text, article link, picture link, media link, background.
    const QList<qint32> expected = {1, 3, 4, 5, 2};
    auto* rtf = w<RichTextView>("RTF");
    // Start and length of the sample text coloured by swatches 0..3; the background swatch is
    // checked through backColor instead.
    const QList<QPair<int, int>> ranges = {{0, 32}, {33, 6}, {41, 7}, {50, 20}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(m_dlg->swatchColor(i), expected[i]);
        QCOMPARE(w<QFrame>(QStringLiteral("Colors(%1)").arg(i))->palette().color(QPalette::Window),
                 colorFromBgr(expected[i]));
        if (i < 4) {
            rtf->select(ranges[i].first, ranges[i].second);
            QCOMPARE(rtf->selColor(), expected[i]);
        }
    }
    QCOMPARE(rtf->backColor(), 2);
    QCOMPARE(rtf->font().family(), ControlFont::font().family());
    // The sample always uses the control font at 10 pt, not the stored 12 pt text font.
    QCOMPARE(rtf->font().pointSizeF(), 10.0);
    QVERIFY(!applyEnabled());

    // Visibility is only meaningful once the dialog is shown; the first tab shows frame
    // WinOptions(1) and the second shows WinOptions(2).
    m_dlg->show();
    auto* tabs = w<QTabBar>("Options");
    QCOMPARE(tabs->tabData(0).toString(), "InterFaceTab");
    QVERIFY(w<QFrame>("WinOptions(1)")->isVisible() && !w<QFrame>("WinOptions(2)")->isVisible());
    tabs->setCurrentIndex(1);
    QVERIFY(!w<QFrame>("WinOptions(1)")->isVisible() && w<QFrame>("WinOptions(2)")->isVisible());
}

void TestSettings::applyFollowsTheFontChoice_data()
{
    QTest::addColumn<QStringList>("faces");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("enabled");
    // Apply is enabled only while face or size differs from the stored MS Sans Serif 12; returning
    // to the stored pair disables it again.
    QTest::newRow("stored font") << QStringList{"MS Sans Serif"} << 12 << false;
    QTest::newRow("other face") << QStringList{"DejaVu Serif"} << 12 << true;
    QTest::newRow("other size") << QStringList{"MS Sans Serif"} << 14 << true;
    QTest::newRow("back to stored") << QStringList{"DejaVu Serif", "MS Sans Serif"} << 12 << false;
}

void TestSettings::applyFollowsTheFontChoice()
{
    QFETCH(QStringList, faces);
    QFETCH(int, size);
    QFETCH(bool, enabled);
    create();
    m_dlg->show();
    for (const QString& face : faces)
        chooseFont(face);
    chooseSize(size);
    QCOMPARE(applyEnabled(), enabled);
    QCOMPARE(m_dlg->sampleFace(), faces.last());
    QCOMPARE(w<QLabel>("EX")->font().pointSize(), size);
}

void TestSettings::okStoresColoursAndFont()
{
    create();
    // Both are cleared first so the test can see OK turn them back on.
    m_host->increaseEnabled = m_host->decreaseEnabled = false;
    m_dlg->show();
    m_dialogs->colors << QColor(10, 20, 30);
    // With colors queued, this click opens the picker for swatch 1, the article link colour, and
    // takes the queued colour.
    click("SSCommand1(1)");
    QVERIFY(applyEnabled());
    QCOMPARE(m_dlg->swatchColor(1), bgr(10, 20, 30));
    auto* rtf = w<RichTextView>("RTF");
    rtf->select(33, 6);
    QCOMPARE(rtf->selColor(), bgr(10, 20, 30));
    QVERIFY(!rtf->selUnderline());
    // The colour is in effect at once, before OK.
    QCOMPARE(m_host->context().settings.colors.articleLinkColor, bgr(10, 20, 30));
    chooseFont("DejaVu Serif");
    chooseSize(14);

    click("OK");
    QVERIFY(!m_dlg->isVisible());
    // The article link colour is the third stored value, and OK writes the line without blanks
    // after the commas, unlike the loaded config.
    const QString colours = QStringLiteral("0,16777215,%1,718125,13529137").arg(bgr(10, 20, 30));
    QVERIFY(m_host->configBytes().contains(("Color Scheme=" + colours + "\r\n").toLatin1()));
    QCOMPARE(m_host->stored("Config", "FontName"), "DejaVu Serif");
    QCOMPARE(m_host->stored("Config", "FontSize"), "14");
    QCOMPARE(m_host->stored("FontFavors", "FFCount"), "1"); // Check1 was not ticked
    const ReaderSettings& s = m_host->context().settings;
    QCOMPARE(s.textFontName, "DejaVu Serif");
    QCOMPARE(s.textFontSize, 14);
    // One reload and one node click after OK; the view takes the new size and is shown again.
    QCOMPARE(m_host->reloads, 1);
    QCOMPARE(m_host->nodeClicks, 1);
    QVERIFY(m_host->increaseEnabled && m_host->decreaseEnabled);
    QCOMPARE(m_host->view()->selFontSize(), 14.0);
    QVERIFY(m_host->view()->isVisible());
}

void TestSettings::okWithNothingToApplyStoresNothing_data()
{
    QTest::addColumn<bool>("pickerCancelled");
    QTest::newRow("Check1 ticked, nothing changed") << false;
    QTest::newRow("picker cancelled after a font change") << true;
}

void TestSettings::okWithNothingToApplyStoresNothing()
{
    QFETCH(bool, pickerCancelled);
    create(config({}));
    const QByteArray before = m_host->configBytes();
    m_dlg->show();
    auto* check1 = w<QCheckBox>("Check1");
    // With no favourites stored, Check1 is enabled for the stored font, but ticking it alone does
    // not enable Apply.
    QVERIFY(check1->isEnabled());
    check1->setChecked(true);
    if (pickerCancelled) {
        chooseFont("DejaVu Serif");
        QVERIFY(applyEnabled());
        // std::nullopt makes the picker return cancelled, so swatch 2 keeps its stored 718125.
        m_dialogs->colors << std::nullopt;
        click("SSCommand1(2)");
        QCOMPARE(m_dlg->swatchColor(2), 718125);
    }
    // In both rows Apply ends disabled and OK writes not one byte, reloads nothing and rebuilds no
    // menu, the ticked Check1 included.
    QVERIFY(!applyEnabled());
    click("OK");
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_host->configBytes(), before);
    QCOMPARE(m_host->reloads + m_host->nodeClicks + m_host->menuRebuilds, 0);
}

void TestSettings::cancel_data()
{
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("esc");
    QTest::newRow("after Apply") << true << false;
    QTest::newRow("without Apply") << false << false;
    QTest::newRow("Esc without Apply") << false << true;
}

void TestSettings::cancel()
{
    QFETCH(bool, applied);
    QFETCH(bool, esc);
    create();
    const QByteArray before = m_host->configBytes();
    m_dlg->show();
    // Swatch 0 is the text colour; red is 255 in stored order.
    m_dialogs->colors << QColor(255, 0, 0);
    click("SSCommand1(0)");
    chooseFont("DejaVu Serif");
    chooseSize(16);
    ReaderSettings& s = m_host->context().settings;
    if (applied) {
        click("Apply");
        QCOMPARE(s.textFontName, "DejaVu Serif");
        QCOMPARE(s.textFontSize, 16);
        QCOMPARE(m_host->reloads, 1);
        QVERIFY(m_dlg->settingsApplied() && !applyEnabled() && m_dlg->isVisible());
        // Apply updates the live settings and reloads, but leaves the config bytes as they were.
        QCOMPARE(m_host->configBytes(), before);
    }
    if (esc)
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    else
        click("Close");

    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_host->configBytes(), before);
    QCOMPARE(s.textFontName, "MS Sans Serif");
    QCOMPARE(s.textFontSize, 12);
    // Only an Apply since the start lets Cancel take the stored colours back.
    QCOMPARE(s.colors.textColor, applied ? 0 : 255);
    // Apply reloads once and Close reloads again to restore; without Apply nothing reloads.
    QCOMPARE(m_host->reloads, applied ? 2 : 0);
    // The swatch keeps the picked red either way.
    QCOMPARE(m_dlg->swatchColor(0), 255);
    if (applied)
        QCOMPARE(m_host->view()->selFontSize(), 12.0);
}

void TestSettings::addFavourite()
{
    create();
    m_dlg->show();
    auto* check1 = w<QCheckBox>("Check1");
    chooseFont("MS Sans Serif");
    // Check1 is ticked and locked when the chosen face is already a favourite, as MS Sans Serif is
    // here.
    QVERIFY(check1->isChecked() && !check1->isEnabled());
    chooseFont("DejaVu Sans");
    QVERIFY(!check1->isChecked() && check1->isEnabled());
    check1->setChecked(true);
    chooseSize(14);
    click("OK");

    // Entries are stored as face, comma, size and "пт"; the new one takes the next number and
    // FFCount rises.
    QCOMPARE(m_host->stored("FontFavors", "Favor2"), "DejaVu Sans,14 пт");
    QCOMPARE(m_host->stored("FontFavors", "FFCount"), "2");
    const QStringList entries = {"MS Sans Serif,12 пт", "DejaVu Sans,14 пт"};
    QCOMPARE(m_host->favouriteMenu, entries);
    QCOMPARE(m_host->context().settings.favourites, entries);
    // At the next showing the new favourite's face shows as listed.
    m_dlg->show();
    chooseFont("DejaVu Sans");
    QVERIFY(check1->isChecked() && !check1->isEnabled());
}

void TestSettings::favouriteLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<int>("countAfter");
    // Eight stored favourites leave room for a ninth; with nine Check1 is disabled and even a
    // forced tick stores nothing.
    QTest::newRow("ninth is added") << 8 << true << 9;
    QTest::newRow("tenth is refused") << 9 << false << 9;
}

void TestSettings::favouriteLimit()
{
    QFETCH(int, count);
    QFETCH(bool, checkEnabled);
    QFETCH(int, countAfter);
    QStringList favourites;
    for (int n = 1; n <= count; ++n)
        favourites << QStringLiteral("Face%1,12 пт").arg(n);
    create(config(favourites));
    m_dlg->show();
    chooseFont("DejaVu Sans");
    auto* check1 = w<QCheckBox>("Check1");
    QVERIFY(!check1->isChecked());
    QCOMPARE(check1->isEnabled(), checkEnabled);
    check1->setChecked(true); // even when forced, a tenth is not stored
    click("OK");
    QCOMPARE(m_host->stored("FontFavors", "FFCount"), QString::number(countAfter));
    QCOMPARE(m_host->stored("FontFavors", "Favor9"),
             count == 8 ? QString("DejaVu Sans,12 пт") : QString("Face9,12 пт"));
    // Favor10 is never written; the host reports a missing key as "(absent)".
    QCOMPARE(m_host->stored("FontFavors", "Favor10"), "(absent)");
    // The menu is rebuilt only when a favourite was added.
    QCOMPARE(m_host->menuRebuilds, count == 8 ? 1 : 0);
    // The rest of OK goes on.
    QCOMPARE(m_host->stored("Config", "FontName"), "DejaVu Sans");
}

void TestSettings::clearFavourites_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
}

void TestSettings::clearFavourites()
{
    QFETCH(QMessageBox::StandardButton, answer);
    create(config({"MS Sans Serif,12 пт", "DejaVu Sans,10 пт", "Liberation Sans,14 пт"}));
    const QByteArray before = m_host->configBytes();
    m_dlg->show();
    chooseFont("DejaVu Sans");
    auto* check1 = w<QCheckBox>("Check1");
    // A favourite matches on face alone: "DejaVu Sans,10 пт" locks Check1 although the chosen size
    // is 12.
    QVERIFY(check1->isChecked() && !check1->isEnabled());
    m_dialogs->buttons << answer;
    // Command3 asks for confirmation first; the queued answer decides it.
    click("Command3");

    QCOMPARE(m_dialogs->messages.size(), 1);
    const FakeDialogs::Message& m = m_dialogs->messages.first();
    QCOMPARE(m.icon, QMessageBox::Warning);
    QCOMPARE(m.title, "Очистить список");
    QCOMPARE(m.text, "Вы уверены?");
    QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::No) {
        // On No, the config and the menu stay untouched.
        QCOMPARE(m_host->configBytes(), before);
        QCOMPARE(m_host->menuRebuilds, 0);
        return;
    }
    for (const char* key : {"Favor1", "Favor2", "Favor3"})
        QCOMPARE(m_host->stored("FontFavors", key), "(absent)");
    QCOMPARE(m_host->stored("FontFavors", "FFCount"), "0");
    QCOMPARE(m_host->menuRebuilds, 1);
    QVERIFY(m_host->favouriteMenu.isEmpty());
    QVERIFY(m_host->context().settings.favourites.isEmpty());
    // With the list empty the current face is no longer a favourite, so Check1 is freed again.
    QVERIFY(!check1->isChecked() && check1->isEnabled());
}

void TestSettings::activationTakesTheStoredFont_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fontCommands");
    QTest::newRow("listed face") << "DejaVu Serif" << 14 << false;
    // "Arial" is not in kFamilies; the list must still hold it exactly once, on both showings.
    QTest::newRow("face not installed") << "Arial" << 10 << false;
    QTest::newRow("after the font commands") << "MS Sans Serif" << 12 << true;
}

void TestSettings::activationTakesTheStoredFont()
{
    QFETCH(QString, face);
    QFETCH(int, size);
    QFETCH(bool, fontCommands);
    create(config({"MS Sans Serif,12 пт"}, face, size));
    ReaderSettings& s = m_host->context().settings;
    // The font commands change the live settings before the dialog is shown; showing it must bring
    // back the stored font.
    if (fontCommands) {
        FontCommands fc(*m_host);
        fc.Increase_Click();
        fc.FavorFont_Click("DejaVu Serif,16 пт");
        QCOMPARE(s.textFontName, "DejaVu Serif");
        QCOMPARE(s.textFontSize, 16);
    }
    // Each pass chooses another face and closes, so the second showing proves the choice was
    // dropped and the stored face and size are selected again, with Apply off.
    for (int showing = 1; showing <= 2; ++showing) {
        m_dlg->show();
        QCOMPARE(s.textFontName, face);
        QCOMPARE(s.textFontSize, size);
        auto* l = w<QListWidget>("L");
        QCOMPARE(l->currentItem()->text(), face);
        QCOMPARE(l->findItems(face, Qt::MatchExactly).size(), 1);
        QCOMPARE(w<QListWidget>("FS")->currentItem()->text(), QString::number(size));
        QVERIFY(!applyEnabled());
        chooseFont("Liberation Sans");
        click("Close");
    }
}

// Creates the application object that the dialog's widgets need.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
