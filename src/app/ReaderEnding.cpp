#include "app/ReaderEnding.h"

#include "frame/Form1.h"

#include <QApplication>
#include <QWidget>

// Every way out keeps the reader's place in the book first.
ReaderEnding::ReaderEnding(Form1& form, ReaderContext& context)
    : m_host(&form, context, form.notepad(), [&form] { endKeepingPlace(form); }), m_shutdown(m_host)
{
}

void ReaderEnding::endKeepingPlace(Form1& form, bool tell)
{
    form.savePlace(tell);
    endProgram();
}

void ReaderEnding::endProgram()
{
    // A window left open would keep the reader on screen after its end.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
    // exit() acts only on loops that run now; the main loop, when it has
    // not started yet, forgets it on starting.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
