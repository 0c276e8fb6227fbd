/*
 * Drives the About form through a fake host that logs each request to enable or disable the main
 * window, and through fake dialogs that capture message boxes instead of showing them. QtTest runs
 * init before and cleanup after every test function. Each test therefore gets a new hidden form on
 * the same temporary folder and a host log emptied of earlier calls. The tests type into the form,
 * click its icon and link label, and close it. They then check the captured messages, the title,
 * the host log and the form's match counter.
 */
#include "FakeDialogs.h"
#include "extras/AboutForm.h"
#include "extras/AboutHost.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class FakeAboutHost : public AboutHost {
public:
    QList<bool> enabled; // every call, in order
    void setMainWindowEnabled(bool on) override { enabled << on; }
};

} // namespace

// The About box: its caption, the link label, the hidden credits by word and
// by gesture, and the main window enabled again when it closes.
class TestAboutForm : public QObject {
    Q_OBJECT
public slots:
    // Registered by name as the handler for file URLs, so it must be a slot; it records each URL
    // instead of opening it.
    void openUrl(const QUrl& url) { m_opened << url; }

private slots:
    void init();
    void cleanup();
    void loadsHiddenAndShows();
    void hiddenCredits_data();
    void hiddenCredits();
    void labelShowsGroupWhileHovered();
    void labelClickOpensMailShortcut();
    void closingEnablesMainWindow_data();
    void closingEnablesMainWindow();

private:
    // Looked up by object name on each call; it returns null if the form has no child of that
    // name.
    QLabel* label() const { return m_form->findChild<QLabel*>("lblLnk1"); }
    QLabel* icon() const { return m_form->findChild<QLabel*>("picIcon"); }

    QTemporaryDir m_folder;
    FakeDialogs* m_dialogs = nullptr;
    FakeAboutHost m_host;
    // The QPointer turns null once the form is deleted. closingEnablesMainWindow waits for that,
    // and it makes the delete in cleanup harmless afterwards.
    QPointer<AboutForm> m_form;
    QList<QUrl> m_opened;
};

void TestAboutForm::init()
{
    m_dialogs = FakeDialogs::install();
    // Assigning a new host empties the log left by the previous test.
    m_host = FakeAboutHost();
    m_opened.clear();
    m_form = new AboutForm(m_host, m_folder.path());
}

void TestAboutForm::cleanup()
{
    delete m_form;
    // Drops the handler set in labelClickOpensMailShortcut so no later test routes file URLs to
    // this object.
    QDesktopServices::unsetUrlHandler("file");
}

void TestAboutForm::loadsHiddenAndShows()
{
    QCOMPARE(m_form->objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Orvanta Master"));
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_host.enabled.isEmpty());
    // The counter starts at 1, the first letter of the hidden word it still awaits.
    QCOMPARE(m_form->matchPosition(), 1);

    m_form->showAbout();
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_host.enabled, QList<bool>{false});
    QVERIFY(icon()->isVisible());
    QVERIFY(label()->text().isEmpty());
    QCOMPARE(label()->toolTip(), QStringLiteral("info@orvanta.example"));
    QVERIFY(label()->font().italic());
    QCOMPARE(label()->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(label()->font().pointSize(), 9);
    QCOMPARE(label()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

void TestAboutForm::hiddenCredits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("gesture");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("credits");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("the word") << "orva" << false << none << 1;
    QTest::newRow("a wrong letter in between") << "orxva" << false << none << 0;
    // Trace: o and r match, x resets the counter to 1, then o, r, v and a match from the start.
    QTest::newRow("again from the first letter") << "orxorva" << false << none << 1;
    // Trace: the second o fails to match r and resets the counter to 1 without being taken as a
    // new first letter. The following r then no longer fits.
    QTest::newRow("a mismatch is not a new first letter") << "oorva" << false << none << 0;
    QTest::newRow("upper case") << "ORVA" << false << none << 0;
    QTest::newRow("the word twice") << "orvaorva" << false << none << 2;
    QTest::newRow("icon gesture") << "" << true << ctrlShift << 1;
    QTest::newRow("icon, right button alone") << "" << true << none << 0;
    // The gesture needs exactly Ctrl and Shift with the right button; an added Alt cancels it.
    QTest::newRow("icon, more keys held") << "" << true << (ctrlShift | Qt::AltModifier) << 0;
}

void TestAboutForm::hiddenCredits()
{
    QFETCH(QString, typed);
    QFETCH(bool, gesture);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, credits);
    m_form->showAbout();

    QTest::keyClicks(m_form, typed);
    if (gesture)
        QTest::mouseClick(icon(), Qt::RightButton, modifiers);

    QCOMPARE(m_dialogs->messages.size(), credits);
    QCOMPARE(m_form->windowTitle(),
             credits ? QStringLiteral("Hidden Credits") : QStringLiteral("Orvanta Master"));
    QCOMPARE(icon()->isVisible(), credits == 0);
    if (credits) {
        const FakeDialogs::Message& m = m_dialogs->messages.first();
        QCOMPARE(m.title, QStringLiteral("Hidden Credits"));
        QCOMPARE(m.icon, QMessageBox::Information);
        QVERIFY(m.text.contains(QStringLiteral("версия 2.0")));
        // After the credits are shown, the counter is back at 1.
        QCOMPARE(m_form->matchPosition(), 1);
    }
}

void TestAboutForm::labelShowsGroupWhileHovered()
{
    m_form->showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));

    QTest::mouseMove(label());
    QTRY_COMPARE(label()->text(), QStringLiteral("Orvanta Group"));
    QVERIFY(label()->font().underline());

    // A point near the form's far corner, off the label, ends the hover.
    QTest::mouseMove(m_form, QPoint(m_form->width() - 5, m_form->height() - 5));
    QTRY_VERIFY(label()->text().isEmpty());
    QVERIFY(!label()->font().underline());
}

void TestAboutForm::labelClickOpensMailShortcut()
{
    // An empty file of this name in the form's folder is enough; the click hands its path to the
    // file URL handler.
    QFile shortcut(m_folder.filePath("OurMail.URL"));
    QVERIFY(shortcut.open(QIODevice::WriteOnly));
    shortcut.close();
    QDesktopServices::setUrlHandler("file", this, "openUrl");
    m_form->showAbout();

    QTest::mouseClick(label(), Qt::LeftButton);

    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().toLocalFile(), QFileInfo(shortcut).filePath());
}

void TestAboutForm::closingEnablesMainWindow_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void TestAboutForm::closingEnablesMainWindow()
{
    QFETCH(bool, escape);
    m_form->showAbout();
    QTest::keyClicks(m_form, "or"); // a half-typed word does not survive a reload

    if (escape)
        QTest::keyClick(m_form, Qt::Key_Escape);
    else
        m_form->close();

    // One disable on show and one enable on close, whichever way the form was closed.
    QCOMPARE(m_host.enabled, (QList<bool>{false, true}));
    QTRY_VERIFY(m_form.isNull()); // unloaded: the next About command loads afresh
    // The reload starts from 1 even though "or" had been typed before closing.
    m_form = new AboutForm(m_host, m_folder.path());
    QCOMPARE(m_form->matchPosition(), 1);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Orvanta Master"));
}

QTEST_MAIN(TestAboutForm)
#include "tst_aboutform.moc"
