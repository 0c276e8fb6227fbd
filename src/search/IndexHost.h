#pragma once

#include <QString>

class BookStore;

// What the subject index needs from the main window. Paths are as the book
// gives them: the media folder (with its "\") followed by the target.
// Where a name matches one of the link host's, the behaviour is the same.
class IndexHost {
public:
    virtual ~IndexHost() = default;

    virtual const BookStore& book() const = 0;
    virtual QString mediaFolder() const = 0;
    virtual void setBusy(bool busy) = 0; // the hourglass pointer

    // Select node k, make it visible, show it (tv_NodeClick), caret to 0.
    virtual void followToNode(int node) = 0;
    // The description pop-up with an article's stored text, modal.
    virtual void showNotePopup(const QString& articleText) = 0;
    virtual void playVideoModal(const QString& path) = 0;
    virtual void playAudio(const QString& path) = 0;   // modal, caption with the length
    virtual void showPicture(const QString& path) = 0; // full screen, modal
    virtual void runProgram(const QString& commandLine) = 0;
};
