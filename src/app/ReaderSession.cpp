#include "app/ReaderSession.h"

#include "app/BookSwitch.h"
#include "app/MainModule.h"
#include "app/RecentBooks.h"
#include "book/BookUserFolder.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int kRecentDelayMs = 1000;
} // namespace

ReaderSession::ReaderSession()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                 QStringLiteral("Orvanta")),
      m_recent(std::make_unique<RecentBooks>(m_settings))
{
}

ReaderSession::~ReaderSession() = default;

QString ReaderSession::dataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvanta");
}

std::unique_ptr<ReaderSession> ReaderSession::start(const QStringList& args,
                                                    const QString& executableFolder)
{
    const QString folder = MainModule::chooseBook(args, executableFolder);
    if (folder.isEmpty())
        return nullptr;
    std::unique_ptr<ReaderSession> s(new ReaderSession);
    s->m_ctx = std::make_unique<ReaderContext>(folder, BookUserFolder::forBook(folder, dataRoot()));
    s->m_form = MainModule::start(*s->m_ctx, args.join(' '));
    if (!s->m_form)
        return nullptr;
    // Written to disk once the window is on screen: start-up does not wait on it.
    s->m_recent->addLater(folder);
    QTimer::singleShot(kRecentDelayMs, s->m_form.get(), [r = s->m_recent.get()] { r->flush(); });
    s->m_form->setBookOpener(std::make_unique<BookSwitch>(
        *s->m_form, *s->m_ctx, *s->m_recent, dataRoot(), [] { QCoreApplication::exit(0); }));
    return s;
}
