// The reader as its main() runs it, over the user data folder the test
// chose (XDG_DATA_HOME), in one of two runs; the dialogs are real modal
// loops, answered by timers.
//   notesrescue_child <book folder> type <text>
//       opens the notepad with Ctrl+N, types the text, prints "typed" and
//       runs until it is ended from outside (the test's SIGTERM).
//   notesrescue_child <book folder> restart <Yes|No>
//       starts, answering the start's questions so, prints what was asked
//       and what the notepad holds as one line of JSON, and leaves.
#include "LoopingDialogs.h"
#include "ModalLoop.h"
#include "TypeText.h"
#include "app/ReaderSession.h"
#include "book/ContentsTreeView.h"
#include "frame/Form1.h"
#include "tools/Note.h"
#include "tools/Notepad.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

void print(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray report(const QStringList& questions, Notepad& notepad)
{
    QJsonObject o;
    o["questions"] = QJsonArray::fromStringList(questions);
    o["notepadOpen"] = notepad.window() != nullptr;
    o["text"] = notepad.text();
    o["modified"] = notepad.notesModified();
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    if (argc < 4)
        return 3;
    auto owned = std::make_unique<LoopingDialogs>();
    LoopingDialogs* dialogs = owned.get();
    Dialogs::install(std::move(owned));
    const QString run = QString::fromLocal8Bit(argv[2]);
    const QString value = QString::fromLocal8Bit(argv[3]);
    if (run == "restart")
        dialogs->buttons << (value == "Yes" ? QMessageBox::Yes : QMessageBox::No);

    auto reader = ReaderSession::start({QString::fromLocal8Bit(argv[1])},
                                       QCoreApplication::applicationDirPath());
    if (!reader)
        return 2;
    Form1& form = reader->form();
    if (run == "restart") {
        QStringList questions;
        for (const FakeDialogs::Message& m : dialogs->messages)
            questions << m.text;
        print(report(questions, form.notepad()));
        return 0;
    }
    if (run != "type")
        return 4;

    // The keys go where a user's would: Ctrl+N to the main window, the
    // letters to the notepad's text box once it has the focus.
    std::unique_ptr<WhenReady> typing;
    WhenReady open(
        [&form] {
            return form.tree()->selectedIndex() == 1 &&
                   QGuiApplication::focusWindow() == form.windowHandle();
        },
        [&] {
            typing = std::make_unique<WhenReady>(
                [&form] {
                    const Note* note = form.notepad().window();
                    return note && QApplication::focusWidget() == note->textBox();
                },
                [&value] {
                    typeText(QApplication::focusWidget(), value);
                    print("typed");
                });
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N, Qt::ControlModifier);
        });
    return QApplication::exec();
}
