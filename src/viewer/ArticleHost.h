#pragma once

#include <QString>
#include <QStringList>

// What the article display needs from the main window around it.
class ArticleHost {
public:
    virtual ~ArticleHost() = default;
    virtual int selectedNode() const = 0; // the article number of the selected node
    virtual int nodeCount() const = 0;
    virtual QString selectedNodeText() const = 0;
    virtual QString nodeText(int k) const = 0; // as the tree shows it
    virtual void setCaption(const QString& caption) = 0;
    virtual void setHelpLine(const QString& text) = 0;
    virtual void setBusy(bool busy) = 0; // the hourglass pointer
    virtual bool hyphenationOn() const = 0;
    virtual void hyphenate() = 0;
    virtual void enableWindow() = 0;
    // The book's files changed and were read afresh: the contents may differ.
    virtual void bookReloaded() {}
    // Files of the book could not be read (BookStore::takeProblems()).
    virtual void reportBookProblems(const QStringList& problems) { Q_UNUSED(problems); }
};
