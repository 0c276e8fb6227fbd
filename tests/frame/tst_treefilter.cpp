#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TypeText.h"
#include "viewer/RichTextView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

namespace {

const QStringList kNumbers = {"1.", "1.1.", "1.1.1.", "1.2.", "2.", "2.1.", "3."};
const QStringList kTitles = {"Рыбы",  "Хищные",          "Щука", "Мирные",
                             "Ёжики", "Ёж обыкновенный", "Птицы"};

void writeBook(FixtureBook& f)
{
    for (int k = 1; k <= kNumbers.size(); ++k)
        f.addArticle(kNumbers[k - 1], kTitles[k - 1], "Статья " + kTitles[k - 1] + ".");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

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
};

void TestTreeFilter::filterAndRestore()
{
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    ContentsTreeView* tv = form.tree();
    auto* field = tv->findChild<QLineEdit*>("tvFilter");
    QVERIFY(field);
    // The field lies over the tree, above its first node.
    const QPoint fieldCentre = field->mapTo(&form, field->rect().center());
    QCOMPARE(form.childAt(fieldCentre), field);
    const int firstRowTop =
        tv->viewport()->mapTo(tv, tv->visualRect(tv->nodeIndex(1)).topLeft()).y();
    QVERIFY(firstRowTop >= field->mapTo(tv, field->rect().bottomLeft()).y());

    tv->setNodeExpanded(5, true); // "Ёжики" open, "Рыбы" closed
    tv->setNodeExpanded(1, false);
    const QStringList before = shownTitles(tv);
    QCOMPARE(before, QStringList({"Рыбы", "Ёжики", "Ёж обыкновенный", "Птицы"}));

    QTest::mouseClick(field, Qt::LeftButton);
    typeText(field, "щу");
    QCOMPARE(shownTitles(tv), QStringList({"Рыбы", "Хищные", "Щука"}));
    field->clear();
    typeText(field, "ЕЖ");
    QCOMPARE(shownTitles(tv), QStringList({"Ёжики", "Ёж обыкновенный"}));

    // Enter shows the first match.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(tv->selectedIndex(), 5);
    QCOMPARE(form.view()->text(), QString("Статья Ёжики."));
    QVERIFY(form.menuItem("Back")->isEnabled());

    // Esc clears: the tree as it was, the article chosen meanwhile kept.
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(field->text(), QString());
    QCOMPARE(shownTitles(tv), before);
    QCOMPARE(tv->selectedIndex(), 5);

    // Without a choice the selection comes back too.
    tv->selectNode(7);
    typeText(field, "рыб");
    QCOMPARE(shownTitles(tv), QStringList({"Рыбы"}));
    field->clear();
    QCOMPARE(tv->selectedIndex(), 7);
    QCOMPARE(shownTitles(tv), before);
}

QTEST_MAIN(TestTreeFilter)
#include "tst_treefilter.moc"
