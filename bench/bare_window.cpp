// The yardstick of bench_open: a bare Qt main window with an empty tree view.
#include <QApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTreeView>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setObjectName("Form1");
    auto* tree = new QTreeView(&w);
    tree->setModel(new QStandardItemModel(tree));
    w.setCentralWidget(tree);
    w.resize(800, 600);
    w.show();
    return QApplication::exec();
}
