#pragma once

#include <QFont>
#include <QString>

class QPagedPaintDevice;

// Prints plain text from the top left of the printable area, one line under
// the other, on as many pages as it needs. A line that would run past the
// right edge less `rightSlackTwips` is broken (PrintLayout::wrap), so no
// text is cut off at the page's edge.
//   QPrinter printer(QPrinter::HighResolution);
//   if (!TextPrint::print(printer, text, QFont("Arial", 12), 640)) { /* printing failed */ }
class TextPrint {
public:
    // False when the device refused to start, take a new page or finish.
    // An empty text prints nothing and succeeds.
    static bool print(QPagedPaintDevice& device, const QString& text, const QFont& font,
                      int rightSlackTwips);
};
