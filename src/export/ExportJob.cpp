/*
 * Runs BookExport on a QThread made by start(), giving it the atomic cancel flag and callbacks
 * that queue the progress and finishing signals to the job's own thread. The destructor raises the
 * flag and waits for the thread before deleting it, so no callback runs after the job is gone.
 */
#include "export/ExportJob.h"

#include <QDateTime>
#include <QThread>

ExportJob::ExportJob(BookExport::Format format, QString folder, QString mediaFolder, QString target,
                     QObject* parent)
    : QObject(parent), m_format(format), m_folder(std::move(folder)),
      m_mediaFolder(std::move(mediaFolder)), m_target(std::move(target))
{
}

ExportJob::~ExportJob()
{
    if (!m_thread)
        return;
    m_cancel = true;
    // Waiting here keeps the thread from touching members that are about to be destroyed.
    m_thread->wait();
    delete m_thread;
}

void ExportJob::start()
{
    // A second start() does nothing.
    if (m_thread)
        return;
    m_thread = QThread::create([this] {
        m_summary = BookExport::run(
            m_format, m_folder, m_mediaFolder, m_target,
            [this](int done, int total) { reportProgress(done, total); }, &m_cancel,
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { emit finishing(); }, Qt::QueuedConnection);
            });
    });
    // The summary is read on this object's thread, after the export's own has ended.
    connect(m_thread, &QThread::finished, this, &ExportJob::finished);
    m_thread->start();
}

void ExportJob::cancel()
{
    m_cancel = true;
}

bool ExportJob::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

void ExportJob::reportProgress(int done, int total)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Called on the export's thread, hence the atomic; it skips calls within 50 ms of the last
    // shown one, except the last article.
    if (done < total && now - m_lastShown.load() < 50)
        return;
    m_lastShown = now;
    // Queued, so the signal is emitted on the job's own thread.
    QMetaObject::invokeMethod(
        this, [this, done, total] { emit progress(done, total); }, Qt::QueuedConnection);
}
