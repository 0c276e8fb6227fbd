#pragma once

class QPixmap;
class QPrinter;
class QWidget;

// Prints a picture at its own size (as large as the screen shows it) at the
// top left corner of the page and ends the document. A failure shows
// "Ошибка печати." (error icon, title "Orvanta").
//   QPrinter printer;                       // or a PDF printer in a test
//   PicturePrint::print(picture, printer, mainWindow);
class PicturePrint {
public:
    // True when the page was sent.
    static bool print(const QPixmap& picture, QPrinter& printer, QWidget* parent);
    // The same on the system's default printer, without a print dialog.
    static bool printOnDefaultPrinter(const QPixmap& picture, QWidget* parent);
};
