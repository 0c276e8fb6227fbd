#include "FixtureBook.h"
#include "OpenReader.h"
#include "frame/Form1.h"
#include "viewer/RichTextView.h"

#include <QTimer>
#include <QtTest>

#include <memory>

// The base font never stays bold, and the timer that keeps it plain runs
// only while it is bold: an idle reader is not woken by it.
namespace {

// Counts the view's font changes that leave its base font bold.
class BoldChanges : public QObject {
public:
    explicit BoldChanges(RichTextView* view) : m_view(view) { view->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_view && e->type() == QEvent::FontChange && m_view->baseFontBold())
            ++count;
        return false;
    }

private:
    RichTextView* m_view;
};

} // namespace

class TestUnboldTimer : public QObject {
    Q_OBJECT
private slots:
    void idleReaderHasNoTimerRunning();
    void activationBoldIsUndone();
};

void TestUnboldTimer::idleReaderHasNoTimerRunning()
{
    FixtureBook f;
    f.addArticle("1.", "Первая", "Текст первой статьи.");
    f.addArticle("2.", "Вторая", "Текст второй статьи.");
    f.setConfig(FixtureBook::wholeConfig(f.mediaFolder()));
    f.write();
    auto r = openReader(f);
    QVERIFY(r);
    auto* timer = r->form.findChild<QTimer*>("Timer1");
    QVERIFY(timer);
    // The activation made the font bold; once it is plain, nothing runs.
    QTRY_VERIFY(!r->form.view()->baseFontBold());
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(!r->form.view()->baseFontBold());
}

void TestUnboldTimer::activationBoldIsUndone()
{
    FixtureBook f;
    f.addArticle("1.", "Первая", "Текст первой статьи.");
    f.setConfig(FixtureBook::wholeConfig(f.mediaFolder()));
    f.write();
    auto r = openReader(f);
    QVERIFY(r);
    RichTextView* v = r->form.view();
    auto* timer = r->form.findChild<QTimer*>("Timer1");
    QVERIFY(timer);
    QTRY_VERIFY(!timer->isActive());
    BoldChanges bold(v);

    for (int i = 0; i < 3; ++i) {
        // Another window takes the focus and gives it back: the reader's
        // activation makes its base font heavy.
        QWidget other;
        other.setGeometry(r->form.geometry().adjusted(40, 40, -40, -40));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        r->form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&r->form));
        QTRY_COMPARE(bold.count, i + 1);
        QTRY_VERIFY(!v->baseFontBold());
        QTRY_VERIFY(!timer->isActive());
    }

    // A bold font set any other way is made plain as well.
    v->setBaseFontWeight(900);
    QVERIFY(v->baseFontBold());
    QVERIFY(timer->isActive());
    QTRY_VERIFY(!v->baseFontBold());
    QVERIFY(!timer->isActive());
}

QTEST_MAIN(TestUnboldTimer)
#include "tst_unboldtimer.moc"
