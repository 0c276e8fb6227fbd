#include "app/MainModule.h"
#include "book/ReaderContext.h"
#include "check/CheckCommand.h"
#include "frame/Form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // The book check prints its report and needs no window or display.
    if (CheckCommand::requested(argc, argv)) {
        QCoreApplication app(argc, argv);
        return CheckCommand::run(QCoreApplication::arguments().mid(1));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    QTranslator qtRu;
    if (qtRu.load(QLocale(QLocale::Russian), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRu);

    QStringList args = QApplication::arguments().mid(1);
    ReaderContext context(QApplication::applicationDirPath());
    std::unique_ptr<Form1> form = MainModule::start(context, args.join(' '));
    if (!form)
        return 0;
    return QApplication::exec();
}
