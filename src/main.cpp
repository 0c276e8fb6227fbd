#include "app/ReaderLanguage.h"
#include "app/ReaderSession.h"
#include "appearance/ReaderStyle.h"
#include "check/CheckCommand.h"
#include "export/ExportCommand.h"
#include "formats/LegacyPathLink.h"

#include <QApplication>

namespace {
// Where the links to folders whose names are not UTF-8 live.
QString linkFolder()
{
    return ReaderSession::dataRoot() + QStringLiteral("/folders");
}
} // namespace

int main(int argc, char* argv[])
{
    // The book check prints its report and needs no window or display.
    if (CheckCommand::requested(argc, argv)) {
        QCoreApplication app(argc, argv);
        return CheckCommand::run(LegacyPathLink::arguments(argc, argv, linkFolder()));
    }
    if (ExportCommand::requested(argc, argv)) {
        QCoreApplication app(argc, argv);
        return ExportCommand::run(LegacyPathLink::arguments(argc, argv, linkFolder()));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    QApplication::setStyle(new ReaderStyle);
    ReaderLanguage::install();

    // After QApplication has taken its own options out of argv.
    const auto session = ReaderSession::start(LegacyPathLink::arguments(argc, argv, linkFolder()),
                                              QApplication::applicationDirPath());
    if (!session)
        return 0;
    return QApplication::exec();
}
