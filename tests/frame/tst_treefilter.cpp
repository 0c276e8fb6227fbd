/*
 * Tests the filter field "tvFilter" that lies over the reader's contents tree. Typing narrows the
 * shown nodes to the titles that match, together with their parents. Enter opens the first match,
 * and Esc or an emptied field brings back the tree's earlier open branches, and its selection if
 * nothing was chosen. Each test writes a seven-article book with nested section numbers, and
 * shownTitles reads back what a user would see by checking each node's ancestors. The second test
 * checks that plain typing, Shift capitals and Ctrl chords stay in the field and act on its text
 * and the clipboard.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TypeText.h"
#include "viewer/RichTextView.h"

#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

namespace {

// Parallel lists: entry k−1 of each gives article k's number and title, so node k of the tree
// follows this order, with "Щука" (3) under "Хищные" (2) under "Рыбы" (1), and "Ёж обыкновенный"
// (6) under "Ёжики" (5).
const QStringList kNumbers = {"1.", "1.1.", "1.1.1.", "1.2.", "2.", "2.1.", "3."};
const QStringList kTitles = {"Рыбы",  "Хищные",          "Щука", "Мирные",
                             "Ёжики", "Ёж обыкновенный", "Птицы"};

// Each body is "Статья " plus the title and a full stop, which is the text filterAndRestore
// expects in the view after Enter.
void writeBook(FixtureBook& f)
{
    for (int k = 1; k <= kNumbers.size(); ++k)
        f.addArticle(kNumbers[k - 1], kTitles[k - 1], "Статья " + kTitles[k - 1] + ".");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

// A node counts as shown only if its own row is not hidden and every ancestor is both expanded and
// not hidden. The inner loop stops climbing at the first ancestor that fails. Example: with "Рыбы"
// collapsed, "Хищные" has no hidden row but its parent is closed, so it is left out.
QStringList shownTitles(ContentsTreeView* tv)
{
    QStringList out;
    for (int k = 1; k <= tv->nodeCount(); ++k) {
        const QModelIndex i = tv->nodeIndex(k);
        bool open = !tv->isRowHidden(i.row(), i.parent());
        for (QModelIndex p = i.parent(); p.isValid() && open; p = p.parent())
            open = tv->isExpanded(p) && !tv->isRowHidden(p.row(), p.parent());
        if (open)
            out << tv->nodeText(k).trimmed();
    }
    return out;
}

} // namespace

// The filter field over the contents tree.
class TestTreeFilter : public QObject {
    Q_OBJECT
private slots:
    void init() { FakeDialogs::install(); }
    void filterAndRestore();
    void typingStaysInTheField_data();
    void typingStaysInTheField();
};

void TestTreeFilter::filterAndRestore()
{
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    ContentsTreeView* tv = form.tree();
    auto* field = form.findChild<QLineEdit*>("tvFilter");
    QVERIFY(field);
    // The field lies over the tree, above its first node.
    const QPoint fieldCentre = field->mapTo(&form, field->rect().center());
    // childAt at the field's centre must return the field itself, so nothing is drawn over it.
    QCOMPARE(form.childAt(fieldCentre), field);
    const int firstRowTop =
        tv->viewport()->mapTo(&form, tv->visualRect(tv->nodeIndex(1)).topLeft()).y();
    // The first row starts at or below the field's bottom edge, so the field hides no node.
    QVERIFY(firstRowTop >= field->mapTo(&form, field->rect().bottomLeft()).y());

    tv->setNodeExpanded(5, true); // "Ёжики" open, "Рыбы" closed
    tv->setNodeExpanded(1, false);
    // Node 1 closed hides its three children and node 5 open shows node 6, which leaves the four
    // titles checked next.
    const QStringList before = shownTitles(tv);
    QCOMPARE(before, QStringList({"Рыбы", "Ёжики", "Ёж обыкновенный", "Птицы"}));

    QTest::mouseClick(field, Qt::LeftButton);
    typeText(field, "щу");
    // "щу" matches only "Щука"; "Рыбы" and "Хищные" do not match but stay shown as its parents.
    QCOMPARE(shownTitles(tv), QStringList({"Рыбы", "Хищные", "Щука"}));
    field->clear();
    typeText(field, "ЕЖ");
    // Capital "ЕЖ" finds both "Ёжики" and "Ёж обыкновенный", so matching ignores case and treats Е
    // and Ё alike.
    QCOMPARE(shownTitles(tv), QStringList({"Ёжики", "Ёж обыкновенный"}));

    // Enter shows the first match.
    QTest::keyClick(field, Qt::Key_Return);
    // Enter selects node 5, shows its body and adds a history step, which enables Back.
    QCOMPARE(tv->selectedIndex(), 5);
    QCOMPARE(form.view()->text(), QString("Статья Ёжики."));
    QVERIFY(form.menuItem("Back")->isEnabled());

    // Esc clears: the tree as it was, the article chosen meanwhile kept.
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(field->text(), QString());
    // Esc restores the expansion from before filtering (node 1 closed, node 5 open) but keeps node
    // 5 selected, since it was chosen while filtering.
    QCOMPARE(shownTitles(tv), before);
    QCOMPARE(tv->selectedIndex(), 5);

    // Without a choice the selection comes back too.
    tv->selectNode(7);
    typeText(field, "рыб");
    QCOMPARE(shownTitles(tv), QStringList({"Рыбы"}));
    field->clear();
    // Emptying the field without choosing anything returns the selection to node 7.
    QCOMPARE(tv->selectedIndex(), 7);
    QCOMPARE(shownTitles(tv), before);
}

void TestTreeFilter::typingStaysInTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chords"); // "A" is Ctrl+A, "C" Ctrl+C, "V" Ctrl+V, "t" the text
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("copied");
    // The rows show "At" replacing a typed "рыб" with "Щука", "AC" copying the whole field, and
    // "V" or "AV" pasting over an empty or selected field.
    QTest::newRow("a capital with Shift") << "Щука" << "" << "" << "Щука" << "";
    QTest::newRow("Ctrl+A, then typing") << "рыб" << "At" << "" << "Щука" << "";
    QTest::newRow("Ctrl+A, Ctrl+C") << "Щука" << "AC" << "" << "Щука" << "Щука";
    QTest::newRow("Ctrl+V") << "" << "V" << "Ёж" << "Ёж" << "Ёж";
    QTest::newRow("Ctrl+A, Ctrl+V") << "Рыбы" << "AV" << "Птицы" << "Птицы" << "Птицы";
}

// The filter takes what is typed as any text field does: a modifier
// pressed on its own, or a key the field uses, leaves the focus in it.
void TestTreeFilter::typingStaysInTheField()
{
    QFETCH(QString, typed);
    QFETCH(QString, chords);
    QFETCH(QString, clipboard);
    QFETCH(QString, field);
    QFETCH(QString, copied);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    auto* filter = r->form.findChild<QLineEdit*>("tvFilter");
    QVERIFY(filter);
    QApplication::clipboard()->setText(clipboard);
    QTest::mouseClick(filter, Qt::LeftButton);
    // Every later step checks that the focus is still in the field.
    QCOMPARE(QApplication::focusWidget(), filter);

    typeToFocus(typed);
    QCOMPARE(QApplication::focusWidget(), filter);
    // 't' types "Щука"; any other letter becomes a Ctrl chord whose key is offset from Qt::Key_A,
    // so 'C' gives Qt::Key_A + 2 = Qt::Key_C with the text "c".
    for (const QChar c : chords) {
        if (c == 't')
            typeToFocus("Щука");
        else
            chordToFocus(Qt::Key_A + (c.unicode() - 'A'), Qt::ControlModifier, QString(c.toLower()));
        QCOMPARE(QApplication::focusWidget(), filter);
    }
    QCOMPARE(filter->text(), field);
    // A row that expects nothing copied requires the clipboard to still hold what was put there at
    // the start.
    QCOMPARE(QApplication::clipboard()->text(), copied.isEmpty() ? clipboard : copied);
    // Only rows that end with "Щука" in the field also check that the tree was filtered by it.
    if (field == "Щука")
        QCOMPARE(shownTitles(r->form.tree()), QStringList({"Рыбы", "Хищные", "Щука"}));
}

QTEST_MAIN(TestTreeFilter)
#include "tst_treefilter.moc"
