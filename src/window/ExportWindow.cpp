/*
 * Runs the book export. exportBook() asks for a file and a format with the save dialog (and a
 * folder for a web site), then opens one non-modal progress window whose ExportJob does the work
 * and reports back by signals. The window follows the job's progress, finishing and finished
 * signals. Cancel or Escape asks the job to stop and waits for finished rather than closing. A
 * function-local guarded pointer holds the open window, so a second request only raises it until
 * the window is deleted and the pointer reads null.
 */
#include "window/ExportWindow.h"

#include "dialogs/Dialogs.h"
#include "export/ExportJob.h"
#include "export/SiteSink.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Экспорт книги");

// Null whenever no export window exists, since the guarded pointer clears itself when the window
// is deleted.
QPointer<ExportWindow>& running()
{
    static QPointer<ExportWindow> window;
    return window;
}

} // namespace

QString ExportWindow::formatFilter()
{
    return QStringLiteral("Книга EPUB|*.epub|Архив ZIM|*.zim|Веб-сайт (папка)|*");
}

void ExportWindow::exportBook(const QString& folder, const QString& mediaFolder, QWidget* owner)
{
    if (ExportWindow* w = running()) {
        w->raise();
        w->activateWindow();
        return;
    }
    SaveRequest request;
    request.title = kTitle;
    request.filter = formatFilter();
    request.fileName = QFileInfo(QDir::cleanPath(folder)).fileName();
    request.confirmOverwrite = true;
    request.filterExtension = true;
    const std::optional<SaveChoice> choice = Dialogs::current().saveFileAs(owner, request);
    if (!choice || choice->path.isEmpty())
        return;
    static const BookExport::Format formats[] = {BookExport::Epub, BookExport::Zim,
                                                 BookExport::Html};
    // The save dialog's filter index is taken as 1-based and clamped into range: 1 gives EPUB, 2
    // ZIM, 3 a site, and a value of 0 or 7 falls to EPUB or site.
    const BookExport::Format format = formats[std::clamp(choice->filter, 1, 3) - 1];
    QString target = QFileInfo(choice->path).absoluteFilePath();
    if (format == BookExport::Html) {
        // A site is a folder: chosen among the existing ones, not typed.
        const std::optional<QString> chosen = Dialogs::current().existingFolder(
            owner, QStringLiteral("Папка для веб-сайта"), QFileInfo(choice->path).absolutePath());
        if (!chosen || chosen->isEmpty())
            return;
        // The target is built from the chosen folder and the name the save dialog offered, not the
        // name typed there.
        target = SiteSink::targetIn(*chosen, request.fileName);
    }
    auto* w = new ExportWindow(format, folder, mediaFolder, target, owner);
    running() = w;
    w->show();
}

ExportWindow::ExportWindow(BookExport::Format format, const QString& folder,
                           const QString& mediaFolder, const QString& target, QWidget* owner)
    : QDialog(owner), m_job(new ExportJob(format, folder, mediaFolder, target, this)),
      m_text(new QLabel(QStringLiteral("Чтение книги…"), this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Отмена"), this))
{
    setObjectName(QStringLiteral("frmExport"));
    // Deleted when closed, which clears running() for the next export.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setModal(false);
    m_text->setObjectName(QStringLiteral("lblProgress"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // An empty range shows a busy bar until the first progress report gives a total.
    m_bar->setRange(0, 0);
    auto* place = new QLabel(QDir::toNativeSeparators(target), this);
    place->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(place);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    connect(m_cancel, &QPushButton::clicked, this, &ExportWindow::reject);
    connect(m_job, &ExportJob::progress, this, &ExportWindow::showProgress);
    connect(m_job, &ExportJob::finishing, this, [this, format] { showFinishing(format); });
    connect(m_job, &ExportJob::finished, this, &ExportWindow::finish);
    m_job->start();
}

ExportWindow::~ExportWindow() = default;

void ExportWindow::showProgress(int done, int total)
{
    m_bar->setRange(0, total);
    m_bar->setValue(done);
    m_text->setText(QStringLiteral("Статей %1 из %2").arg(done).arg(total));
}

void ExportWindow::showFinishing(BookExport::Format format)
{
    m_finishing = true;
    // Back to a busy bar: the last step reports no count.
    m_bar->setRange(0, 0);
    m_text->setText(format == BookExport::Zim
                        ? QStringLiteral("Архив завершается: поисковые указатели и оглавление…")
                        : QStringLiteral("Запись…"));
}

void ExportWindow::reject()
{
    // Once the job is no longer running, Cancel closes the window at once.
    if (!m_job->isRunning()) {
        QDialog::reject();
        return;
    }
    // The window stays until the export has removed what it began.
    m_job->cancel();
    m_cancel->setEnabled(false);
    // The last step runs to its end; what it made is removed then.
    m_text->setText(m_finishing ? QStringLiteral("Отмена: записанное будет удалено, как только "
                                                 "завершение закончится…")
                                : QStringLiteral("Отмена…"));
}

void ExportWindow::finish()
{
    // Everything needed is read from the job before deleteLater(), and the message is parented to
    // the owner so it outlives this window.
    QWidget* owner = parentWidget();
    const bool cancelled = m_job->isCancelled();
    const ExportSummary summary = m_job->summary();
    const QString target = m_job->target();
    hide();
    deleteLater();
    if (cancelled)
        return;
    // Nothing written gives an error icon, a clean run an information icon, and problems alongside
    // a written result a warning.
    const QMessageBox::Icon icon = !summary.written             ? QMessageBox::Critical
                                   : summary.problems.isEmpty() ? QMessageBox::Information
                                                                : QMessageBox::Warning;
    Dialogs::current().message(owner, icon, kTitle,
                               summary.reportText(QDir::toNativeSeparators(target)));
}
