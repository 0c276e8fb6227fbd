#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Form1;
class QWidget;
struct ReaderContext;

// The start procedure: finds the media folder (asking for it at most twice),
// answers the hidden word, derives the book title and shows the splash,
// whose timer loads the main window. start() returns the loaded main window,
// or nothing when the program must end (Cancel, the hidden word, the
// configuration repair, no contents file).
//   ReaderContext ctx(programFolder);
//   auto form = MainModule::start(ctx, commandLine);
//   if (!form) return 0;
// `prepare`, when given, runs on the new main window before it loads and
// shows, so that what it installs is there from the window's first moment.
namespace MainModule {
std::unique_ptr<Form1> start(ReaderContext& context, const QString& commandLine,
                             const std::function<void(Form1&)>& prepare = {});
// The media folder, from the configuration or asked for: true when it is known.
bool findMediaFolder(ReaderContext& context);

// The book to open at start: named on the command line, beside the
// executable, the last book read (`lastBook`, when there is no argument;
// *reopened is set then), or asked for with "Открыть книгу" starting in the
// folder that askIn gives (asked only then; the home folder when empty or not
// given). "" when the program ends quietly (Cancel, or the hidden word
// answered without a book).
QString chooseBook(const QStringList& args, const QString& executableFolder,
                   const QString& lastBook, const std::function<QString()>& askIn,
                   bool* reopened = nullptr);
// "Открыть книгу" until a book is chosen; "" when cancelled.
QString askBook(QWidget* parent, const QString& startFolder);
} // namespace MainModule
