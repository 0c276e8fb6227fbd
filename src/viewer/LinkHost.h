#pragma once

#include <QString>

// What following links needs from the main window around the view.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    virtual void setHelpLine(const QString& text) = 0;
    virtual void setBusy(bool busy) = 0;
    // Select node i, make it visible, show it, caret to 0.
    virtual void followToNode(int node) = 0;
    virtual void showNotePopup(const QString& articleText) = 0;
    // The contents tree and the pictures pane as the View menu has them.
    virtual void showPanes() = 0;
    // Border on the thumbnail of that picture and scroll to it.
    virtual void highlightThumbnail(const QString& target) = 0;
    virtual void playVideo(const QString& path) = 0;   // not modal
    virtual void playAudio(const QString& path) = 0;   // modal
    virtual void showPicture(const QString& path) = 0; // modal
    virtual void openDocument(const QString& path) = 0;
    virtual void runProgram(const QString& commandLine) = 0;
};
