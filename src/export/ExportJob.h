#pragma once

#include "export/BookExport.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// One export run on a thread of its own, so that the window that started it
// stays usable: progress comes back on the owner's thread (at most every
// 50 ms, and at the last article), finishing() when the last step, which
// cannot be stopped, begins, then finished() with the summary. A cancelled
// or destroyed job ends the export with nothing written (during the last
// step, once it returns).
//   auto* job = new ExportJob(BookExport::Epub, folder, media, "/u/fish.epub", this);
//   connect(job, &ExportJob::finished, this, [job] { show(job->summary()); });
//   job->start();
class ExportJob : public QObject {
    Q_OBJECT
public:
    ExportJob(BookExport::Format format, QString folder, QString mediaFolder, QString target,
              QObject* parent = nullptr);
    ~ExportJob() override; // cancels and waits for the thread

    void start();
    void cancel();
    bool isRunning() const;
    bool isCancelled() const { return m_cancel.load(); }
    QString target() const { return m_target; }
    // Valid once finished() has come.
    const ExportSummary& summary() const { return m_summary; }

signals:
    void progress(int done, int total);
    void finishing();
    void finished();

private:
    void reportProgress(int done, int total);

    BookExport::Format m_format;
    QString m_folder;
    QString m_mediaFolder;
    QString m_target;
    ExportSummary m_summary;
    std::atomic_bool m_cancel = false;
    std::atomic<qint64> m_lastShown = -1;
    QThread* m_thread = nullptr;
};
