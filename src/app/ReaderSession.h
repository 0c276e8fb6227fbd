#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class EndSignals;
class Form1;
class NotesRescue;
class NotesRescueReaderHost;
class RecentBooks;
struct ReaderContext;

// One run of the reader: the book chosen at start (command line, the
// executable's folder, the last book read, or "Открыть книгу"), its context
// and main window, the recent books in the user's configuration and the
// opener of other books, and the notes kept from an end that could not ask (offered at
// start). start() returns nothing when the program must end.
//   auto session = ReaderSession::start(arguments, QApplication::applicationDirPath());
//   if (!session) return 0;
//   return QApplication::exec();
class ReaderSession {
public:
    ~ReaderSession();

    static std::unique_ptr<ReaderSession> start(const QStringList& args,
                                                const QString& executableFolder);

    // The user's own data folder (books that cannot be written keep their
    // settings below it) and configuration (the recent books).
    static QString dataRoot();

    Form1& form() { return *m_form; }
    ReaderContext& context() { return *m_ctx; }

private:
    ReaderSession();
    // The context and main window of the book; false when it did not open.
    bool openAtStart(const QString& folder, const QStringList& args);

    std::unique_ptr<RecentBooks> m_recent;
    std::unique_ptr<ReaderContext> m_ctx;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<NotesRescueReaderHost> m_rescueHost;
    std::unique_ptr<NotesRescue> m_rescue;
    std::unique_ptr<EndSignals> m_signals;
};
