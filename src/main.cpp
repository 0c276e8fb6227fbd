#include "app/ReaderLanguage.h"
#include "app/ReaderSession.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    ReaderLanguage::install();

    const auto session =
        ReaderSession::start(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (!session)
        return 0;
    return QApplication::exec();
}
