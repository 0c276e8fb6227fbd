#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "TestImages.h"
#include "TypeText.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "frame/Form1.h"
#include "media/PicturesPane.h"
#include "viewer/RichTextView.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// What assistive tools see of the reader, read in process through the
// accessibility interfaces: every control a user can work has a name that
// says what it is, and a selected link tells its kind and description.
namespace {

using UserInput::WhenReady;

const QString kFish = QStringLiteral("Рыбы наших рек: щука и окунь.");

void writeBook(FixtureBook& f)
{
    f.addArticle("1.", "Рыбы", kFish);
    f.addArticle("1.1.", "Щука", "Щука - хищная рыба.");
    f.addArticle("2.", "Птицы", "Птицы летают.");
    const int pike = int(kFish.indexOf("щука")), perch = int(kFish.indexOf("окунь"));
    f.addLink(QStringLiteral("1,A,%1,%2,#1.1.").arg(pike).arg(pike + 4));
    f.addLink(QStringLiteral("1,M,%1,%2,perch.bmp").arg(perch).arg(perch + 5));
    f.setArticleDescription("1.1.", "Хищница рек");
    f.setMediaDescription("perch.bmp", "Окунь на мелководье");
    f.addMediaFile("perch.bmp", imageBytes(QSize(30, 40)));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    f.writeRaw("Index.Txt", "[ROOT]\r\nITEMS=1\r\nITEM1=Всё\r\n[Всё]\r\nCOUNT=1\r\n"
                            "1LINK=#2.\r\n");
    f.writeRaw("RES/Всё.qvx", "П\r\nПтицы\r\n");
}

// The roles of what a user works: these need a name.
bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::MenuItem:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::EditableText:
    case QAccessible::Graphic:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// A name says something when it has a word in it: "1", "..." or "" do not.
bool meaningful(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
}

QString describe(QAccessibleInterface* i)
{
    const QObject* o = i->object();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(o ? o->objectName() + "/" + o->metaObject()->className() : QStringLiteral("?"))
        .arg(int(i->role()))
        .arg(i->text(QAccessible::Name));
}

// The controls on screen under i that a user works and whose name is empty
// or says nothing. The rows of a list or tree are its data, not controls.
void walk(QAccessibleInterface* i, QStringList& unnamed, int depth = 0)
{
    if (!i || depth > 40 || i->state().invisible)
        return;
    if (interactive(i->role()) && !meaningful(i->text(QAccessible::Name)))
        unnamed << describe(i);
    const QAccessible::Role role = i->role();
    if (role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table)
        return;
    for (int c = 0; c < i->childCount(); ++c)
        walk(i->child(c), unnamed, depth + 1);
}

#define VERIFY_NONE(list)                                                                          \
    do {                                                                                           \
        const QStringList found = (list);                                                          \
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));                                   \
    } while (false)

QStringList unnamedIn(QWidget* window)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

QAccessibleInterface* iface(QObject* o)
{
    return o ? QAccessible::queryAccessibleInterface(o) : nullptr;
}

// "obj=name" checks the accessible name of the child obj ("." the window
// itself), "obj^text" that its name holds text, "obj~text" that its
// description holds text, "obj@role" its role.
QStringList mismatches(QWidget* window, const QStringList& expected)
{
    QStringList wrong;
    for (const QString& e : expected) {
        const qsizetype at = e.indexOf(QRegularExpression("[=^~@]"));
        const QString name = e.left(at);
        const QChar how = e[at];
        const QString want = e.mid(at + 1);
        QObject* o = name == "." ? window : window->findChild<QObject*>(name);
        QAccessibleInterface* i = iface(o);
        if (!i) {
            wrong << e + " (no such control)";
            continue;
        }
        const bool ok = how == '='   ? i->text(QAccessible::Name) == want
                        : how == '^' ? i->text(QAccessible::Name).contains(want)
                        : how == '~' ? i->text(QAccessible::Description).contains(want)
                                     : int(i->role()) == want.toInt();
        if (!ok)
            wrong << e + " (is \"" + i->text(QAccessible::Name) + "\" / \"" +
                         i->text(QAccessible::Description) + "\" / " +
                         QString::number(int(i->role())) + ")";
    }
    return wrong;
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

// A mnemonic letter of a caption, lower-cased; none for a caption without one.
QChar mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] != '&')
                return caption[i + 1].toLower();
            ++i;
        }
    }
    return QChar();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void mainWindow_data();
    void mainWindow();
    void dialogs_data();
    void dialogs();
    void linkIsTold_data();
    void linkIsTold();
    void mnemonicsAreUnique();

private:
    QTemporaryDir m_config;
    std::unique_ptr<FixtureBook> m_book;
};

void TestAccessibility::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestAccessibility::init()
{
    FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestAccessibility::mainWindow_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("keyboard navigation off") << false;
    QTest::newRow("keyboard navigation on") << true;
}

// Every control of the main window has a name that says what it is; the
// filter field is a control of the window, not a cell of the tree's header.
void TestAccessibility::mainWindow()
{
    QFETCH(bool, keyboard);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    if (keyboard)
        form.menuItem("KeyboardNavigation")->trigger();
    QTRY_COMPARE(form.pictures()->count(), 1);
    VERIFY_NONE(unnamedIn(&form));
    VERIFY_NONE(mismatches(&form, {"tv=Содержание", "tvFilter=Фильтр содержания",
                                   "txt=Статья: Рыбы", "IP(1)=Окунь на мелководье"}));
    // The filter is reached among the window's own controls.
    auto* filter = form.findChild<QLineEdit*>("tvFilter");
    QAccessibleInterface* window = iface(&form);
    QVERIFY(window->indexOfChild(iface(filter)) >= 0 ||
            iface(form.centralWidget())->indexOfChild(iface(filter)) >= 0);
    // The article's name follows the article.
    form.tree()->selectNode(3);
    form.tv_NodeClick();
    VERIFY_NONE(mismatches(&form, {"txt=Статья: Птицы"}));
    if (keyboard) // keep the next test's start as it was
        form.menuItem("KeyboardNavigation")->trigger();
}

void TestAccessibility::dialogs_data()
{
    QTest::addColumn<QString>("item");   // the main menu item that opens it
    QTest::addColumn<QString>("window"); // objectName of a window that is not modal
    QTest::addColumn<QString>("steps");  // "new": "Новая >>"; "all": find all; "fonts": tab 2
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("find") << "Search"
                          << ""
                          << "" << QStringList{"Text1=Искать"};
    QTest::newRow("find all") << "Search"
                              << ""
                              << "all"
                              << QStringList{"lstAll=Найденные места",
                                             "AllCount^Найдено совпадений: 1"};
    QTest::newRow("subject index") << "RealIndex"
                                   << ""
                                   << "" << QStringList{"IdxFilter=Фильтр указателя"};
    QTest::newRow("bookmarks") << "BookMark"
                               << ""
                               << "" << QStringList{"BMarks=Закладки"};
    QTest::newRow("bookmarks, new") << "BookMark"
                                    << ""
                                    << "new" << QStringList{"TextM=Имя закладки", "AddM=Добавить"};
    QTest::newRow("settings, colours") << "SetUp"
                                       << ""
                                       << ""
                                       << QStringList{"SSCommand1(0)=Изменить цвет: Основной текст",
                                                      "SSCommand1(4)=Изменить цвет: Фон",
                                                      "Colors(0)~#000000", "Colors(4)~#ffffff"};
    QTest::newRow("settings, fonts") << "SetUp"
                                     << ""
                                     << "fonts" << QStringList{"L=Системные шрифты", "FS=Размер"};
    QTest::newRow("about") << "About"
                           << "AboutForm"
                           << ""
                           << QStringList{QStringLiteral(".@%1").arg(int(QAccessible::Dialog)),
                                          ".~Orvanta Master, версия"};
    QTest::newRow("notepad") << "OpenNote"
                             << "Note"
                             << "" << QStringList();
}

void TestAccessibility::dialogs()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    auto r = openReader(*m_book);
    QVERIFY(r);
    QStringList unnamed{"(not walked)"}, wrong;
    const auto look = [&](QWidget* w) {
        if (steps == "new")
            w->findChild<QPushButton*>("NewM")->click();
        if (steps == "fonts")
            w->findChild<QTabBar*>("Options")->setCurrentIndex(1);
        if (steps == "all") {
            typeText(w->findChild<QLineEdit*>("Text1"), "рек");
            w->findChild<QRadioButton*>("SAll")->click();
            w->findChild<QPushButton*>("cmdAll")->click();
            if (!QTest::qWaitFor(
                    [w] { return !w->findChild<QLabel*>("AllCount")->text().isEmpty(); }))
                return;
        }
        unnamed = unnamedIn(w);
        wrong = mismatches(w, expected);
    };
    if (window.isEmpty()) {
        WhenReady walk([] { return QApplication::activeModalWidget() != nullptr; },
                       [&] {
                           QWidget* w = QApplication::activeModalWidget();
                           look(w);
                           w->close();
                       });
        r->form.menuItem(item)->trigger();
        QTRY_VERIFY(walk.fired());
    } else {
        r->form.menuItem(item)->trigger();
        QTRY_VERIFY(topLevel(window));
        look(topLevel(window));
        topLevel(window)->close();
    }
    VERIFY_NONE(unnamed);
    VERIFY_NONE(wrong);
}

void TestAccessibility::linkIsTold_data()
{
    QTest::addColumn<bool>("byKey"); // Ctrl+Down from the start, else a click
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("told");
    QTest::newRow("Ctrl+Down onto an article link") << true << "щука"
                                                    << "Статья: Хищница рек";
    QTest::newRow("a click on an article link") << false << "щука"
                                                << "Статья: Хищница рек";
    QTest::newRow("a click on a picture link") << false << "окунь"
                                               << "Рисунок: Окунь на мелководье";
}

// A link selected by a click or reached by Ctrl+Down gives the article view
// its kind and description, which assistive tools read with the view's name.
void TestAccessibility::linkIsTold()
{
    QFETCH(bool, byKey);
    QFETCH(QString, word);
    QFETCH(QString, told);
    auto r = openReader(*m_book);
    QVERIFY(r);
    RichTextView* v = r->form.view();
    QAccessibleInterface* view = iface(v);
    QCOMPARE(view->text(QAccessible::Description), QString());
    if (byKey) {
        v->setSelStart(0);
        v->setFocus();
        UserInput::key(Qt::Key_Down, Qt::ControlModifier);
    } else {
        v->setSelStart(0);
        const QRect at = v->offsetRect(int(kFish.indexOf(word)) + 2);
        UserInput::click(v->viewport(), at.center());
    }
    QTRY_COMPARE(view->text(QAccessible::Description), told);
    QCOMPARE(view->text(QAccessible::Name), QString("Статья: Рыбы"));
    QCOMPARE(r->form.helpLine(), told);
    // Another article tells nothing of the old link.
    r->form.stepArticle(1);
    QTRY_COMPARE(view->text(QAccessible::Name), QString("Статья: Щука"));
    QCOMPARE(view->text(QAccessible::Description), QString());
}

// In each menu, and in the menu bar, no two items share a mnemonic, and each
// item of the menu bar's menus has one. Two pairs keep the letter their
// captions have always had.
void TestAccessibility::mnemonicsAreUnique()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    const QList<QSet<QString>> shared{
        {"Back", "Search"}, {"RealIndex", "SetUp"}, {"Outline", "PreView"}};
    const QStringList without{"CopyToClipBrd", "tCmd(1)", "tCmd(2)", "tCmd(3)"};
    QList<QWidget*> menus{form.menuBar()};
    for (QMenu* m : form.findChildren<QMenu*>())
        menus << m;
    QStringList faults;
    for (QWidget* menu : std::as_const(menus)) {
        if (menu->objectName() == "History" || menu->objectName() == "FontSel" ||
            menu->objectName() == "RecentBooks")
            continue; // their items are numbered or the user's
        QHash<QChar, QString> seen;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QChar m = mnemonic(a->text());
            if (m.isNull()) {
                if (!without.contains(a->objectName()) && !menu->objectName().isEmpty() &&
                    menu->objectName() != "SpecMenu")
                    faults << menu->objectName() + ": " + a->text() + " has none";
                continue;
            }
            const QString other = seen.value(m);
            if (!other.isEmpty() && !shared.contains(QSet<QString>{other, a->objectName()}))
                faults << menu->objectName() + ": " + other + " and " + a->objectName();
            seen.insert(m, a->objectName());
        }
    }
    VERIFY_NONE(faults);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
