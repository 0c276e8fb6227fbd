// The reader as its main() runs it, ended through the path named on the
// command line; the dialogs are real modal loops, answered by timers.
//   ending_child <book folder> <path> <notes file>
#include "LoopingDialogs.h"
#include "app/MainModule.h"
#include "app/ReaderSession.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "tools/Note.h"
#include "tools/Notepad.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <functional>
#include <unistd.h>

namespace {

// Runs `act` as soon as `ready` holds, from whatever loop runs then.
void when(std::function<bool()> ready, std::function<void()> act)
{
    // Polls every 20 ms with a parentless timer. A QTimer fires from whichever event loop is
    // running, including a modal dialog's or a menu's nested loop, so the action still runs while
    // such a loop blocks the caller.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready())
            return;
        // The timer is stopped and handed to deleteLater before act() runs, so a long or nested
        // action cannot fire the check a second time; the timer is freed once control is back in
        // an event loop.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(20);
}

// Puts text into the notepad, so the paths that answer a save question have notes to save or
// discard.
void typeNotes(Form1& form)
{
    form.notepad().show();
    form.notepad().window()->textBox()->insertPlainText(QStringLiteral("заметка"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Exit codes: 3 for too few arguments, 2 when the reader does not start, and 4 for an unknown
    // path; the test expects 0 from every path it names.
    if (argc < 4)
        return 3;
    auto owned = std::make_unique<LoopingDialogs>();
    LoopingDialogs* dialogs = owned.get();
    // Dialogs takes ownership, and the raw pointer is kept for queueing answers. The questions the
    // ending raises consume the queued buttons and save paths in order.
    Dialogs::install(std::move(owned));
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString notes = QString::fromLocal8Bit(argv[3]);

    // Only this path starts through ReaderSession, as main() does. It then sends SIGTERM to its
    // own process once the contents tree selects index 1.
    if (path == "terminated") {
        // As main() starts it; the desktop session ends with SIGTERM.
        auto session = ReaderSession::start({QString::fromLocal8Bit(argv[1])},
                                            QCoreApplication::applicationDirPath());
        if (!session)
            return 2;
        Form1& f = session->form();
        when([&f] { return f.tree()->selectedIndex() == 1; }, [] { ::kill(::getpid(), SIGTERM); });
        return QApplication::exec();
    }

    ReaderContext context(QString::fromLocal8Bit(argv[1]));
    std::unique_ptr<Form1> form = MainModule::start(context, QString());
    if (!form)
        return 2;
    Form1& f = *form;
    const auto yes = QMessageBox::Yes;

    // Every other path waits for the same selection before ending, so the book is shown first.
    when([&f] { return f.tree()->selectedIndex() == 1; },
         [&] {
             if (path == "exit") {
                 dialogs->buttons << yes;
                 f.menuItem("Exit")->trigger();
             } else if (path == "exit, notes not saved") {
                 typeNotes(f);
                 // Two answers are queued, Yes and then No; the test expects no notes file on this
                 // path.
                 dialogs->buttons << yes << QMessageBox::No;
                 f.menuItem("Exit")->trigger();
             } else if (path == "exit, notes saved") {
                 typeNotes(f);
                 dialogs->buttons << yes << yes;
                 dialogs->savePaths << notes;
                 f.menuItem("Exit")->trigger();
             } else if (path == "close") {
                 dialogs->buttons << yes;
                 // Closes through the QWindow rather than the widget.
                 f.windowHandle()->close();
             } else if (path == "close, notes saved, notepad open") {
                 typeNotes(f);
                 dialogs->buttons << yes << yes;
                 dialogs->savePaths << notes;
                 f.windowHandle()->close();
             } else if (path == "close from inside a modal dialog") {
                 // This inner timer is started before the bookmark command is triggered, because
                 // trigger() does not return until its modal dialog ends. The form is then closed
                 // from inside that dialog's loop.
                 when([] { return QApplication::activeModalWidget() != nullptr; },
                      [&] {
                          dialogs->buttons << yes;
                          f.close();
                      });
                 f.menuItem("BookMark")->trigger();
             } else if (path == "exit from inside a menu") {
                 // Same pattern as above, but the popup menu's exec() blocks, so the Exit command
                 // runs while the menu's own loop is active.
                 when([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                      [&] {
                          dialogs->buttons << yes;
                          f.menuItem("Exit")->trigger();
                      });
                 f.popupMenu("TxtRMB")->exec(f.mapToGlobal(QPoint(50, 50)));
             } else {
                 // An unknown path leaves the loop with exit code 4.
                 QCoreApplication::exit(4);
             }
         });
    return QApplication::exec();
}
