#pragma once

#include <QObject>
#include <QPointer>

class AboutForm;
class AboutHost;
class BookmarkHost;
class FindHost;
class IndexHost;
class Notepad;
class SetUpWindow;
class SettingsHost;
class frmFind;
class QWidget;
struct MainMenuItems;
struct ReaderContext;
struct ToolBarButtons;

// The main window's sides that the dialogs talk to.
struct DialogHosts {
    FindHost& find;
    IndexHost& index;
    BookmarkHost& bookmarks;
    SettingsHost& settings;
    AboutHost& about;
};

// The dialogs opened from the menus and the toolbar: find (made once and
// kept, for F3 and Shift+F3 too), the subject index, bookmarks, the notepad,
// the settings and the About box (made once the first article is on screen,
// so that start-up does not wait on them), the book checker and the export.
// forgetBook() drops those that belong to the book on screen.
//   auto* dialogs = new DialogCommands(ctx, {*form, *form, *form, *form, *form}, form);
//   dialogs->connectItems(menus, buttons, notepad);
class DialogCommands : public QObject {
    Q_OBJECT
public:
    DialogCommands(ReaderContext& context, DialogHosts hosts, QWidget* window);
    ~DialogCommands() override;

    void connectItems(const MainMenuItems& m, const ToolBarButtons& b, Notepad* notepad);
    frmFind* findWindow();
    // The settings window and the About box, made now unless they are.
    void loadHiddenWindows();
    void forgetBook();

private:
    void showBookmarks();
    void showAbout();
    void showSettings();
    void checkBook();

    ReaderContext& m_ctx;
    DialogHosts m_hosts;
    QWidget* m_window;
    QPointer<frmFind> m_find;
    QPointer<SetUpWindow> m_setUp;
    QPointer<AboutForm> m_about;
};
