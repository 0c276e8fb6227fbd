/*
 * The report window. startCheck runs BookCheck::run on a QThread into a fresh report, with
 * m_cancel as the stop flag. When the thread finishes, its result replaces m_report and showReport
 * fills the list. m_generation ties each finished thread to the check that started it, so a check
 * stopped by a newer one never overwrites the current report. showCheck keeps one window per owner
 * in a holder object that is the owner's child, so the window closes with the owner yet stays a
 * separate top-level window.
 */
#include "check/frmCheck.h"

#include "check/BookCheck.h"
#include "check/CheckReportFormat.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Row data: the index into m_report->problems, or -1 for a row that counts omitted problems.
constexpr int kProblemRole = Qt::UserRole;
}

frmCheck::frmCheck(const QString& programFolder, const QString& mediaFolder, ShowProblem show,
                   QWidget* parent)
    : QDialog(parent), m_folder(programFolder), m_mediaFolder(mediaFolder), m_show(std::move(show)),
      m_report(std::make_shared<BookCheckReport>())
{
    setObjectName("frmCheck");
    setWindowTitle(QStringLiteral("Проверка книги"));
    // Modeless, so the reader can still be used while the list is open.
    setModal(false);
    resize(900, 360);

    m_summary = new QLabel(this);
    m_summary->setObjectName("lblSummary");
    m_summary->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName("lstProblems");
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels(
        {QStringLiteral("Статья"), QStringLiteral("Где"), QStringLiteral("Что увидит читатель")});
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 220);
    m_list->setColumnWidth(1, 240);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmCheck::openRow);

    m_again = new QPushButton(QStringLiteral("Проверить снова"), this);
    m_again->setObjectName("cmdAgain");
    connect(m_again, &QPushButton::clicked, this, &frmCheck::startCheck);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName("cmdClose");
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_again);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

frmCheck::~frmCheck()
{
    // Waits until a running check has returned before m_cancel, which the worker's function reads,
    // is destroyed.
    stopWorker();
}

namespace {
// Keeps the owner's report window and closes it with the owner.
struct WindowHolder : QObject {
    using QObject::QObject;
    // The QPointer turns null if the window was deleted elsewhere, so an already deleted window is
    // not deleted again.
    ~WindowHolder() override { delete window; }
    QPointer<frmCheck> window;
};
} // namespace

frmCheck* frmCheck::showCheck(const QString& programFolder, const QString& mediaFolder,
                              ShowProblem show, QWidget* owner)
{
    // A window of its own, not kept above the reader, so that the article a
    // double click shows is not hidden behind it.
    auto* holder = static_cast<WindowHolder*>(
        owner->findChild<QObject*>(QStringLiteral("frmCheckHolder"), Qt::FindDirectChildrenOnly));
    // The holder is found by its object name among the owner's direct children, so repeated calls
    // reuse one holder and thus one window.
    if (!holder) {
        holder = new WindowHolder(owner);
        holder->setObjectName("frmCheckHolder");
    }
    // A window left from another book never lists that book against this one.
    if (holder->window &&
        (holder->window->m_folder != programFolder || holder->window->m_mediaFolder != mediaFolder))
        delete holder->window;
    if (!holder->window) {
        // No parent: the window is a top-level window of its own, and the holder owns it instead.
        holder->window = new frmCheck(programFolder, mediaFolder, std::move(show));
        // Placed at the owner's bottom-right corner only when created; a reused window keeps its
        // place.
        const QRect area = owner->geometry();
        holder->window->move(area.right() - holder->window->width(),
                             area.bottom() - holder->window->height());
    }
    frmCheck* w = holder->window;
    w->show();
    w->raise();
    w->activateWindow();
    // Every call starts a new check and stops one still running.
    w->startCheck();
    return w;
}

void frmCheck::stopWorker()
{
    if (!m_worker)
        return;
    // This is the flag handed to BookCheck::run. wait() then blocks this thread until the worker's
    // function returns.
    m_cancel = true;
    m_worker->wait();
    m_worker = nullptr; // its report is dropped; it deletes itself
    // Bumping the generation makes the stopped thread's finished handler skip its report, whether
    // it is already queued or still to come.
    ++m_generation;
}

void frmCheck::startCheck()
{
    stopWorker();
    m_cancel = false;
    m_list->clear();
    m_again->setEnabled(false);
    m_summary->setText(QStringLiteral("Идёт проверка книги..."));
    setCursor(Qt::BusyCursor);

    // The worker reads the book afresh: it shares nothing with the reader.
    auto result = std::make_shared<BookCheckReport>();
    // The lambda copies folder and media, so the worker never reads the window's strings. It uses
    // this only for m_cancel. result is shared with the finished handler.
    QThread* worker = QThread::create([result, folder = m_folder, media = m_mediaFolder, this] {
        *result = BookCheck::run(folder, media, &m_cancel);
    });
    // Parented to the window, so the thread object goes with it if the finished handler never ran.
    worker->setParent(this);
    const int generation = m_generation;
    // The handler runs on the window's thread after the worker's function has returned.
    // deleteLater comes before the generation test, so a stale thread is freed too.
    connect(worker, &QThread::finished, this, [this, worker, result, generation] {
        worker->deleteLater();
        if (generation != m_generation)
            return;
        m_worker = nullptr;
        m_report = result;
        showReport();
    });
    m_worker = worker;
    worker->start();
}

void frmCheck::showReport()
{
    unsetCursor();
    m_again->setEnabled(true);
    // m_report is only replaced in the finished handler on this thread, so reading it here does
    // not race the worker.
    const BookCheckReport& r = *m_report;
    m_summary->setText(
        CheckReportFormat::verdict(r) + '\n' +
        (r.readable ? QStringLiteral("Проверено: %1.").arg(r.countsText()) : QString()));
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < r.problems.size(); ++i) {
        const BookProblem& p = r.problems[i];
        auto* item = new QTreeWidgetItem(
            {r.articleCaption(p.article), BookCheckReport::location(p), p.message});
        item->setIcon(0, p.severity() == BookProblem::Error ? error : warning);
        item->setToolTip(2, p.message);
        // The row keeps an index, not a pointer; openRow checks it against the report's size.
        item->setData(0, kProblemRole, i);
        items << item;
    }
    // Of a kind found many times, one row tells how many more there are.
    for (int k = 0; k < BookProblem::KindCount; ++k) {
        const auto kind = BookProblem::Kind(k);
        if (r.omitted(kind) == 0)
            continue;
        auto* item =
            new QTreeWidgetItem({QString(), QString(), CheckReportFormat::omittedLine(r, kind)});
        item->setIcon(0, BookProblem::severityOf(kind) == BookProblem::Error ? error : warning);
        // -1 makes openRow ignore a double click on this row.
        item->setData(0, kProblemRole, -1);
        items << item;
    }
    m_list->addTopLevelItems(items);
    emit checkFinished();
}

void frmCheck::openRow(QTreeWidgetItem* item)
{
    const int i = item->data(0, kProblemRole).toInt();
    // Count rows (-1) do nothing, and neither does any row when there is no callback.
    if (i < 0 || i >= m_report->problems.size() || !m_show)
        return;
    const BookProblem& p = m_report->problems[i];
    // Article 0, the book as a whole, has no article to show. A viewStart of -1 means nothing is
    // selected.
    if (p.article >= 1)
        m_show(p.article, p.viewStart, p.viewLength);
}
