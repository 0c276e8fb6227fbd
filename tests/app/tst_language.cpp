/*
 * Checks that after ReaderLanguage::install the default locale is Russian while the system locale
 * keeps its decimal point, and that file dialogs opened through DesktopDialogs show Russian sizes,
 * types, dates and button text. A WhenReady waits until the modal QFileDialog lists the temporary
 * folder with dates. It then copies each row's size, type and date by name, records the accept
 * button's text and rejects the dialog, so the blocking dialog call returns nothing. The
 * assertions run afterwards on the copied values.
 */
#include "FakeDialogs.h"
#include "ModalLoop.h"
#include "TestFiles.h"
#include "app/ReaderLanguage.h"
#include "dialogs/Dialogs.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// The reader speaks Russian in Qt's own dialogs too, numbers, sizes and
// dates included, while the system's decimal separator stays the system's.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void fileDialogInRussian_data();
    void fileDialogInRussian();
};

void TestLanguage::fileDialogInRussian_data()
{
    QTest::addColumn<bool>("openBook"); // the book folder dialog, else the save dialog
    QTest::newRow("save") << false;
    QTest::newRow("open book") << true;
}

void TestLanguage::fileDialogInRussian()
{
    QFETCH(bool, openBook);
    // The system locale is captured before install, so its decimal point can be compared
    // afterwards.
    const QLocale system = QLocale::system();
    ReaderLanguage::install();
    QCOMPARE(QLocale().language(), QLocale::Russian);
    QCOMPARE(QLocale::system().decimalPoint(), system.decimalPoint());

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Папка с рисунками"));
    // 5000 bytes should show as "4,88 КБ": 5000 / 1024 ≈ 4.88, with a comma as the decimal mark.
    QVERIFY(writeFile(dir.filePath("a.txt"), QByteArray(5000, 'x')));

    QHash<QString, QStringList> rows; // name -> size, type, date
    QString button;
    // Read once the folder is listed with its dates, then closed.
    auto listed = [openBook] {
        auto* dlg = activeModal<QFileDialog>();
        if (!dlg)
            return false;
        auto* view = dlg->findChild<QTreeView*>("treeView");
        const QAbstractItemModel* m = view->model();
        const QModelIndex root = view->rootIndex();
        // Needs at least 1 row when choosing a book folder (only the folder is listed) and 2 when
        // saving. A non-empty column 3 on row 0 means the dates are there to read.
        return m->rowCount(root) >= (openBook ? 1 : 2) &&
               !m->index(0, 3, root).data().toString().isEmpty();
    };
    WhenReady read(listed, [&] {
        auto* dlg = activeModal<QFileDialog>();
        auto* view = dlg->findChild<QTreeView*>("treeView");
        const QAbstractItemModel* m = view->model();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < m->rowCount(root); ++r)
            rows.insert(m->index(r, 0, root).data().toString(),
                        {m->index(r, 1, root).data().toString(),
                         m->index(r, 2, root).data().toString(),
                         m->index(r, 3, root).data().toString()});
        const auto* accept = dlg->findChild<QDialogButtonBox*>()->button(
            openBook ? QDialogButtonBox::Open : QDialogButtonBox::Save);
        button = accept ? accept->text() : QString();
        // Rejecting makes bookFolder or saveFileAs return empty, which the QVERIFY(!...) calls
        // below rely on.
        dlg->reject();
    });

    DesktopDialogs desktop;
    if (openBook) {
        QVERIFY(!desktop.bookFolder(nullptr, dir.path()));
    } else {
        SaveRequest request;
        request.title = "Сохранить";
        request.filter = "Все файлы (*.*)|*.*";
        request.fileName = "Text.RTF";
        request.folder = dir.path();
        QVERIFY(!desktop.saveFileAs(nullptr, request));
    }

    QVERIFY(read.fired());
    // Matches dd.mm.yyyy followed by an hour of one or two digits and two-digit minutes.
    const QRegularExpression russianDate(R"(^\d\d\.\d\d\.\d{4} \d{1,2}:\d\d$)");
    const QStringList folder = rows.value("Папка с рисунками");
    QCOMPARE(folder.value(1), "Папка");
    QVERIFY2(russianDate.match(folder.value(2)).hasMatch(), qPrintable(folder.value(2)));
    if (openBook) {
        // The folder chooser lists folders only, so the text file must be absent.
        QVERIFY(!rows.contains("a.txt"));
        QCOMPARE(button, "&Выбрать");
    } else {
        QCOMPARE(rows.value("a.txt").value(0), "4,88 КБ");
        QCOMPARE(button, "&Сохранить");
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
