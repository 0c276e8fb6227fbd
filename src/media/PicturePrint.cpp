/*
 * Paints one picture on a printer page, scaled so that a screen pixel keeps its physical size, and
 * shows an error box when painting fails. printOnDefaultPrinter does the same with a
 * default-constructed QPrinter.
 */
#include "media/PicturePrint.h"

#include "dialogs/Dialogs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>

namespace {

bool drawPage(const QPixmap& picture, QPrinter& printer)
{
    if (picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // One pixel of the picture is one pixel of the screen, so the page shows
    // the picture as large as the screen does.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenDpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double screenDpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The scale is printer dpi over screen dpi: a 600 dpi printer and a 96 dpi screen give 6.25,
    // so a picture 96 pixels wide prints one inch wide.
    painter.scale(printer.logicalDpiX() / screenDpiX, printer.logicalDpiY() / screenDpiY);
    painter.drawPixmap(0, 0, picture);
    // end() finishes the page and the document; a printer left in its Error state also counts as a
    // failure.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace

bool PicturePrint::print(const QPixmap& picture, QPrinter& printer, QWidget* parent)
{
    if (drawPage(picture, printer))
        return true;
    Dialogs::current().message(parent, QMessageBox::Critical, QStringLiteral("Orvanta"),
                               QStringLiteral("Ошибка печати."));
    return false;
}

bool PicturePrint::printOnDefaultPrinter(const QPixmap& picture, QWidget* parent)
{
    QPrinter printer;
    return print(picture, printer, parent);
}
