#include "app/MainModule.h"
#include "app/ReaderLanguage.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    ReaderLanguage::install();

    QStringList args = QApplication::arguments().mid(1);
    ReaderContext context(QApplication::applicationDirPath());
    std::unique_ptr<Form1> form = MainModule::start(context, args.join(' '));
    if (!form)
        return 0;
    return QApplication::exec();
}
