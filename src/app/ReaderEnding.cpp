#include "app/ReaderEnding.h"

#include "frame/Form1.h"

#include <QCoreApplication>

// Ending the program runs no further close handlers of any window; every
// way out keeps the reader's place in the book first.
ReaderEnding::ReaderEnding(Form1& form, ReaderContext& context)
    : m_host(&form, context, form.notepad(),
             [&form] {
                 form.savePlace();
                 QCoreApplication::exit(0);
             }),
      m_shutdown(m_host)
{
}
