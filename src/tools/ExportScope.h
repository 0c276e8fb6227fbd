#pragma once

// Which text a copy, save or print command takes: the article view or the
// note pop-up's text, and its selection or the whole of it.
//   ExportScope::of(ExportScope::CopyWithPopup, {.popupShown = true, .popupHasSelection = true})
//       == Scope{Popup, Selection}
class ExportScope {
public:
    enum Command {
        CopyToClipBrd, // the File menu and the toolbar: the article view only
        CopyWithPopup, // Cmd(3), tCmd(1)
        SaveWithPopup, // Cmd(4), tCmd(2)
        SaveArticle,   // SaveToFile
        SaveSelected,  // SaveSelected
        PrintWrapped,  // Cmd(5), tCmd(3)
        PrintSelected, // mPRN(1)
        PrintArticle,  // mPRN(2)
    };
    enum View { Article, Popup };
    enum Part { Selection, Whole };

    struct Views {
        bool popupShown = false;
        bool popupHasSelection = false;
        bool articleHasSelection = false;
    };
    struct Scope {
        View view;
        Part part;
        bool operator==(const Scope&) const = default;
    };

    // The context menu's commands work on the text the menu was opened over:
    // the pop-up's while it is shown (it is modal, so its menu is the only one
    // that can be open then).
    static Scope of(Command command, const Views& views);
};
