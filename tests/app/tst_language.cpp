#include "FakeDialogs.h"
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
#include <QTimer>
#include <QTreeView>
#include <QtTest>

// The reader speaks Russian in Qt's own dialogs too, numbers, sizes and
// dates included, while the system's decimal separator stays the system's.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void fileDialogInRussian();
};

void TestLanguage::fileDialogInRussian()
{
    const QLocale system = QLocale::system();
    ReaderLanguage::install();
    QCOMPARE(QLocale().language(), QLocale::Russian);
    QCOMPARE(QLocale::system().decimalPoint(), system.decimalPoint());

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Папка с рисунками"));
    QVERIFY(writeFile(dir.filePath("a.txt"), QByteArray(5000, 'x')));

    QHash<QString, QStringList> rows; // name -> size, type, date
    QString button;
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        auto* view = dlg->findChild<QTreeView*>("treeView");
        const QAbstractItemModel* m = view->model();
        const QModelIndex root = view->rootIndex();
        if (m->rowCount(root) < 2 || m->index(0, 3, root).data().toString().isEmpty())
            return;
        timer->stop();
        for (int r = 0; r < m->rowCount(root); ++r)
            rows.insert(m->index(r, 0, root).data().toString(),
                        {m->index(r, 1, root).data().toString(),
                         m->index(r, 2, root).data().toString(),
                         m->index(r, 3, root).data().toString()});
        const auto* accept = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        button = accept ? accept->text() : QString();
        dlg->reject();
    });
    timer->start(20);

    SaveRequest request;
    request.title = "Сохранить";
    request.filter = "Все файлы (*.*)|*.*";
    request.fileName = "Text.RTF";
    request.folder = dir.path();
    DesktopDialogs desktop;
    QVERIFY(!desktop.saveFileAs(nullptr, request));

    QCOMPARE(rows.value("Папка с рисунками").value(1), "Папка");
    QCOMPARE(rows.value("a.txt").value(0), "4,88 КБ");
    const QRegularExpression russianDate(R"(^\d\d\.\d\d\.\d{4} \d{1,2}:\d\d$)");
    QVERIFY2(russianDate.match(rows.value("a.txt").value(2)).hasMatch(),
             qPrintable(rows.value("a.txt").value(2)));
    QCOMPARE(button, "&Сохранить");
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
