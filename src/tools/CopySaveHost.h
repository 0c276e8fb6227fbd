#pragma once

#include "book/LinkRow.h"

#include <QFont>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;
class RichTextView;

// What the copy, save and print commands need from the main window.
class CopySaveHost {
public:
    virtual ~CopySaveHost() = default;

    // The parent of the dialogs and message boxes.
    virtual QWidget* dialogParent() = 0;
    // The article view `txt`.
    virtual RichTextView* articleView() = 0;
    // The note pop-up's `InfoText` while the pop-up is shown, otherwise null.
    virtual RichTextView* popupText() = 0;
    // The selected node's text: the printed document's name.
    virtual QString articleTitle() const = 0;

    // The media link selected in the article: 0 none, 1 video, 2 audio,
    // 3 picture, and the full path of its file.
    virtual MediaKind selectedMediaKind() const = 0;
    virtual QString selectedMediaPath() const = 0;

    // TextFontName at TextFontSize: the font of the wrapped print.
    virtual QFont textFont() const = 0;
    // A fresh printer for one job: the system's default printer (a PDF file
    // in the tests).
    virtual std::unique_ptr<QPrinter> makePrinter() = 0;
    // Where the save dialogs start: the book's folder, or the user's own
    // folder for a book that cannot be written.
    virtual QString saveFolder() const = 0;
};
