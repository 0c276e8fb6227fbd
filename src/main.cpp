#include "app/ReaderSession.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    QTranslator qtRu;
    if (qtRu.load(QLocale(QLocale::Russian), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRu);

    const auto session =
        ReaderSession::start(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (!session)
        return 0;
    return QApplication::exec();
}
