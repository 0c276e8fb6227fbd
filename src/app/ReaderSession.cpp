#include "app/ReaderSession.h"

#include "app/BookSwitch.h"
#include "app/EndSignals.h"
#include "app/MainModule.h"
#include "app/NotesRescue.h"
#include "app/NotesRescueReaderHost.h"
#include "app/ReaderEnding.h"
#include "app/RecentBooks.h"
#include "book/BookUserFolder.h"
#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"
#include "formats/UserSettingsFile.h"
#include "frame/Form1.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int kRecentDelayMs = 1000;
} // namespace

ReaderSession::ReaderSession()
    : m_recent(std::make_unique<RecentBooks>(UserSettingsFile::recentPath()))
{
    m_recent->setFailureHandler([this](const QString& path, const QString& reason) {
        Dialogs::reportWriteFailure(m_form.get(), path, reason);
    });
}

ReaderSession::~ReaderSession() = default;

bool ReaderSession::openAtStart(const QString& folder, const QStringList& args)
{
    bool saving = true;
    const QString own = BookUserFolder::forBook(folder, dataRoot(), &saving);
    m_ctx = std::make_unique<ReaderContext>(folder, own, saving);
    if (!saving)
        Dialogs::current().message(nullptr, QMessageBox::Warning, QStringLiteral("Orvanta"),
                                   BookUserFolder::notSavingMessage(folder, dataRoot()));
    // The book is read on a second thread while the window is made.
    m_ctx->preload = std::make_unique<BookPreload>(folder);
    // The opener is in place before the window shows: its File menu never
    // offers "Открыть книгу..." disabled.
    m_form = MainModule::start(*m_ctx, args.join(' '), [this](Form1& form) {
        form.setBookOpener(std::make_unique<BookSwitch>(form, *m_ctx, *m_recent, dataRoot(),
                                                        [] { QCoreApplication::exit(0); }));
    });
    return m_form != nullptr;
}

QString ReaderSession::dataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvanta");
}

std::unique_ptr<ReaderSession> ReaderSession::start(const QStringList& args,
                                                    const QString& executableFolder)
{
    std::unique_ptr<ReaderSession> s(new ReaderSession);
    bool reopened = false;
    RecentBooks& recent = *s->m_recent;
    QString folder = MainModule::chooseBook(
        args, executableFolder, recent.lastPresent(), [&recent] { return recent.folderToAskIn(); },
        &reopened);
    if (folder.isEmpty())
        return nullptr;
    if (!s->openAtStart(folder, args) && reopened) {
        // The book reopened by itself may be one that cannot be read now (its
        // media folder question cancelled): another is asked for, as when
        // there is none, so that a start never stays stuck on it.
        folder = MainModule::askBook(nullptr, QFileInfo(folder).absolutePath());
        if (folder.isEmpty() || !s->openAtStart(folder, args))
            return nullptr;
    }
    if (!s->m_form)
        return nullptr;
    // Written to disk once the window is on screen: start-up does not wait on it.
    s->m_recent->addLater(folder);
    QTimer::singleShot(kRecentDelayMs, s->m_form.get(), [r = s->m_recent.get()] { r->flush(); });
    Form1* form = s->m_form.get();
    s->m_rescueHost = std::make_unique<NotesRescueReaderHost>(
        form, form->notepad(), dataRoot(), [form] { ReaderEnding::endKeepingPlace(*form, false); });
    s->m_rescue = std::make_unique<NotesRescue>(*s->m_rescueHost);
    // Asked before the ends from outside are heard: a kill while the
    // question is open leaves the kept notes for the start after.
    s->m_rescue->offerKept();
    // A logout or a kill still keeps the place in the book and the
    // unsaved notes.
    NotesRescue* rescue = s->m_rescue.get();
    s->m_signals = std::make_unique<EndSignals>([rescue] { rescue->endSignal(); });
    if (qGuiApp)
        QObject::connect(
            qGuiApp, &QGuiApplication::commitDataRequest, form, [rescue](QSessionManager& manager) {
                if (!rescue->logout([&manager] { return manager.allowsInteraction(); }))
                    manager.cancel();
            });
    return s;
}
