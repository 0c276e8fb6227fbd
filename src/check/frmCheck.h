#pragma once

#include "check/BookCheckReport.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

// The book checker's report window: checks the open book on a worker thread
// (the reader stays usable), then lists one row per problem under a summary,
// or "Ошибок не найдено." with the counts. A double click on a row asks the
// main window to show the problem's article with its link selected.
//   frmCheck::showCheck(folder, mediaFolder, [&](int k, int start, int length) { ... }, form);
class frmCheck : public QDialog {
    Q_OBJECT
public:
    // Shows an article: its number, then the part of its displayed text to
    // select (start -1: none).
    using ShowProblem = std::function<void(int article, int start, int length)>;

    frmCheck(const QString& programFolder, const QString& mediaFolder, ShowProblem show,
             QWidget* parent = nullptr);
    ~frmCheck() override;

    // The owner's one report window (closed with the owner), shown with a
    // new check running; a window of another book is replaced.
    static frmCheck* showCheck(const QString& programFolder, const QString& mediaFolder,
                               ShowProblem show, QWidget* owner);

    void startCheck();
    bool isRunning() const { return m_worker != nullptr; }
    const BookCheckReport& report() const { return *m_report; }

signals:
    void checkFinished();

private:
    void showReport();
    void openRow(QTreeWidgetItem* item);
    void stopWorker();

    QString m_folder;
    QString m_mediaFolder;
    ShowProblem m_show;
    QLabel* m_summary;
    QTreeWidget* m_list;
    QPushButton* m_again;
    QThread* m_worker = nullptr;
    std::atomic_bool m_cancel{false};
    int m_generation = 0; // a new check drops the report of the one before
    std::shared_ptr<BookCheckReport> m_report;
};
