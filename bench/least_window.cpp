// The second yardstick of bench_open: the least any program must do to start
// as the reader does, without a book. A splash window with the
// title, shown modally, whose 10 ms timer makes a main window with the four
// menus, a toolbar of twelve buttons, a tree, a text view `txt` with a few
// paragraphs and a status bar; the probe reports the text's first paint.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, int pointSize, bool bold)
{
    auto* l = new QLabel(text);
    QFont font = l->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

QMainWindow* mainWindow()
{
    auto* w = new QMainWindow;
    w->setObjectName("Form1");
    for (const char* title : {"Файл", "Вид", "Сервис", "Справка"})
        w->menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Пункт"));
    QToolBar* toolBar = w->addToolBar(QStringLiteral("Панель"));
    for (int i = 1; i <= 12; ++i)
        toolBar->addAction(QString::number(i));
    auto* splitter = new QSplitter;
    auto* tree = new QTreeView;
    auto* model = new QStandardItemModel(tree);
    for (int i = 1; i <= 50; ++i)
        model->appendRow(new QStandardItem(QStringLiteral("Статья %1").arg(i)));
    tree->setModel(model);
    splitter->addWidget(tree);
    auto* text = new QTextEdit;
    text->setObjectName("txt");
    text->setReadOnly(true);
    QString html;
    for (int i = 0; i < 20; ++i)
        html += QStringLiteral("<p>Эта небольшая книга — спутник для всех, кто любит реку: для "
                               "рыболова, для туриста, для школьника.</p>");
    text->setHtml(html);
    splitter->addWidget(text);
    w->setCentralWidget(splitter);
    w->statusBar()->showMessage(QStringLiteral("Система готова к работе."));
    w->resize(1200, 750);
    return w;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog splash;
    splash.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    splash.setModal(true);
    auto* layout = new QVBoxLayout(&splash);
    layout->addWidget(label(QStringLiteral("Orvanta"), 28, true));
    layout->addWidget(label(QStringLiteral("Книга"), 14, false));
    splash.setFixedSize(420, 200);

    QMainWindow* w = nullptr;
    QEventLoop wait;
    QTimer::singleShot(10, &splash, [&] {
        w = mainWindow();
        w->show();
        splash.hide();
        wait.quit();
    });
    splash.show();
    wait.exec();
    const int status = QApplication::exec();
    delete w;
    return status;
}
