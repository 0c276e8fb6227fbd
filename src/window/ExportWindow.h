#pragma once

#include "export/BookExport.h"

#include <QDialog>

class ExportJob;
class QLabel;
class QProgressBar;
class QPushButton;

// "Экспорт книги...": one save dialog asks the place and the format (its
// file types are the formats: EPUB, ZIM, a web site's folder); for a web
// site a folder chooser then asks the folder (SiteSink::targetIn), then this
// window shows the articles done of all while the export runs on a thread
// of its own (the reader stays usable), with "Отмена". At the end it closes
// and a message gives the summary; a cancelled export closes it with nothing
// written. The last step (a ZIM archive's indexes) cannot be stopped: the
// window says it is running, and a cancel then removes its result when it
// returns. One export at a time: asking again brings the running one forward.
//   ExportWindow::exportBook(ctx.programFolder, ctx.mediaFolder, form);
class ExportWindow : public QDialog {
    Q_OBJECT
public:
    static void exportBook(const QString& folder, const QString& mediaFolder, QWidget* owner);
    // The save dialog's file types, in the order of BookExport::Format.
    static QString formatFilter();

    ExportWindow(BookExport::Format format, const QString& folder, const QString& mediaFolder,
                 const QString& target, QWidget* owner);
    ~ExportWindow() override;

protected:
    void reject() override; // Escape and the close box cancel

private:
    void showProgress(int done, int total);
    void showFinishing(BookExport::Format format);
    void finish();

    ExportJob* m_job;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_finishing = false;
};
