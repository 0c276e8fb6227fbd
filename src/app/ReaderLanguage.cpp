/*
 * Makes Russian the default locale and installs Qt's Russian translations.
 */
#include "app/ReaderLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ReaderLanguage {

void install()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* qtRu = new QTranslator(QCoreApplication::instance());
    // When the file does not load, nothing is installed; the translator stays owned by the
    // application object either way.
    if (qtRu->load(russian, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtRu);
}

} // namespace ReaderLanguage
