#include "app/ReaderEnding.h"

#include "frame/Form1.h"

#include <QCoreApplication>

// Ending the program runs no further close handlers of any window.
ReaderEnding::ReaderEnding(Form1& form, ReaderContext& context)
    : m_host(&form, context, form.notepad(), [] { QCoreApplication::exit(0); }), m_shutdown(m_host)
{
}
