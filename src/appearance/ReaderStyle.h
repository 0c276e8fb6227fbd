#pragma once

#include <QProxyStyle>

// The platform's style with the reader's own pictures for the few standard
// icons every main window asks for at start-up (the clear button of a text
// field, the extension button of the menu bar and the toolbar): the
// style's own ones are decoded from several image files each.
//   QApplication::setStyle(new ReaderStyle);
class ReaderStyle : public QProxyStyle {
public:
    ReaderStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
