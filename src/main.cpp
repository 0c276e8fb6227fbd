#include "app/ReaderLanguage.h"
#include "app/ReaderSession.h"
#include "appearance/ReaderStyle.h"
#include "check/CheckCommand.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The book check prints its report and needs no window or display.
    if (CheckCommand::requested(argc, argv)) {
        QCoreApplication app(argc, argv);
        return CheckCommand::run(QCoreApplication::arguments().mid(1));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    QApplication::setStyle(new ReaderStyle);
    ReaderLanguage::install();

    const auto session =
        ReaderSession::start(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (!session)
        return 0;
    return QApplication::exec();
}
