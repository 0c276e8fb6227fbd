#pragma once

#include "tools/ExportScope.h"
#include "tools/SaveOptions.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class CopySaveHost;
class QAction;
class RichTextView;

// The items that run the copy, save and print commands, indexed from 1 as
// their objectNames are (mPRN(1), Cmd(3), tCmd(2)); copyButton is TBr(10).
struct CopySaveMenu {
    QAction* saveToFile = nullptr;
    QAction* saveSelected = nullptr;
    QAction* copyToClipBrd = nullptr;
    QAction* copyButton = nullptr;
    std::array<QAction*, 3> mPRN{};
    std::array<QAction*, 6> cmd{};
    std::array<QAction*, 4> tCmd{};
};

// The copy, save and print commands of the File menu, the contents tree's
// menu (`Cmd`) and the text menu (`tCmd`, also opened over the note pop-up).
// The context menu's commands work on the pop-up's text while it is shown.
//   CopySaveCommands commands(host);
//   commands.connectMenus(MainMenus::copySaveItems(items, buttons));
class CopySaveCommands : public QObject {
    Q_OBJECT
public:
    explicit CopySaveCommands(CopySaveHost& host, QObject* parent = nullptr);

    // Connects SaveToFile, SaveSelected, CopyToClipBrd, the toolbar button
    // TBr(10), mPRN(1), mPRN(2), Cmd(3) to Cmd(5) and tCmd(1) to tCmd(3).
    void connectMenus(const CopySaveMenu& items);

    // The File menu.
    void copyToClipboard();      // CopyToClipBrd: selection, else the whole article
    void saveArticle();          // SaveToFile: the whole article, .txt or .rtf
    void saveSelection();        // SaveSelected: the selection, .txt or .rtf
    void printSimple(int index); // mPRN(1) the selection, mPRN(2) the article
    // The context menus: Cmd(3..5) and tCmd(1..3).
    void treeCommand(int index);
    void textCommand(int index);

    void copyWithPopup(); // Cmd(3)
    void saveWithPopup(); // Cmd(4)
    void printWrapped();  // Cmd(5)
    // tCmd(2) over a video, audio or picture link; a video or sound that is
    // not there is reported before the save dialog.
    void saveSelectedMedia();

    static QString printErrorText() { return QStringLiteral("Ошибка печати."); }
    // The wrapped print keeps this far from the page's right edge.
    static constexpr int wrapSlackTwips = 640;

private:
    ExportScope::Scope scopeOf(ExportScope::Command command);
    RichTextView* viewOf(const ExportScope::Scope& scope);
    void copy(ExportScope::Command command);
    void saveText(ExportScope::Command command);
    void print(ExportScope::Command command);
    std::optional<QString> askPath(const SaveRequest& request);
    void writeOrReport(const QString& path, const QByteArray& bytes);

    CopySaveHost& m_host;
};
