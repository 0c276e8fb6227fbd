/*
 * Holds the one Dialogs implementation the reader uses, and the desktop version of it. A static
 * slot starts with DesktopDialogs and install() replaces it, so every caller of current() reaches
 * whichever implementation was installed last. DesktopDialogs keeps state between calls: the last
 * save folder, the overwrite option, and the last media drive and folder, so that each dialog
 * reopens where the previous one ended. The static helpers turn SaveRequest's bar-separated
 * filters into Qt's form and raise the common write-failure box.
 */
#include "dialogs/Dialogs.h"

#include "dialogs/FileColumns.h"
#include "dialogs/frmGetMedia.h"
#include "formats/AtomicFile.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

namespace {
// Qt's own file dialog, with the kinds, sizes and dates of its list in the
// reader's language (the platform's dialog would follow the system's).
void useOwnColumns(QFileDialog& dlg)
{
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The proxy is parented to the dialog, so it is deleted with it.
    dlg.setProxyModel(new FileColumns(&dlg));
}

std::unique_ptr<Dialogs>& slot()
{
    // A function-local static, so the desktop implementation exists on first use even if install()
    // is never called.
    static std::unique_ptr<Dialogs> d = std::make_unique<DesktopDialogs>();
    return d;
}
} // namespace

Dialogs& Dialogs::current()
{
    return *slot();
}

void Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    // The previous implementation is destroyed here, so a reference taken earlier from current()
    // must not be used afterwards.
    slot() = std::move(dialogs);
}

QString Dialogs::qtFilter(const QString& barFilter)
{
    const QStringList parts = barFilter.split('|');
    QStringList out;
    // Entries come in pairs of label then patterns, and a trailing label without patterns is
    // dropped. "Текст (*.txt)|*.txt;*.log" gives the label "Текст" and the patterns "*.txt *.log",
    // which become "Текст (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString label = parts[i];
        // Qt reads the patterns from the parentheses; keep them only once.
        const qsizetype paren = label.indexOf('(');
        if (paren >= 0)
            label = label.left(paren).trimmed();
        out << label + " (" + patterns + ")";
    }
    return out.join(";;");
}

QString Dialogs::writeFailureTitle()
{
    return QStringLiteral("Ошибка записи");
}

void Dialogs::reportWriteFailure(QWidget* parent, const QString& path, const QString& reason)
{
    current().message(parent, QMessageBox::Critical, writeFailureTitle(),
                      AtomicFile::failureMessage(path, reason));
}

std::optional<QString> Dialogs::saveFile(QWidget* parent, const SaveRequest& request)
{
    const std::optional<SaveChoice> choice = saveFileAs(parent, request);
    if (!choice)
        return std::nullopt;
    // The filter number of the choice is dropped.
    return choice->path;
}

QMessageBox::StandardButton DesktopDialogs::message(QWidget* parent, QMessageBox::Icon icon,
                                                    const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<SaveChoice> DesktopDialogs::saveFileAs(QWidget* parent, const SaveRequest& r)
{
    QFileDialog dlg(parent, r.title);
    useOwnColumns(dlg);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Splitting the joined Qt filter again gives one entry per pair, in the request's order, so a
    // position plus one is the 1-based filter number.
    const QStringList filters = qtFilter(r.filter).split(QStringLiteral(";;"));
    dlg.setNameFilters(filters);
    // indexOf gives -1 for a filter text not in the list, so number yields 0 there; the result is
    // clamped to 1 at the end.
    auto number = [&filters](const QString& filter) { return int(filters.indexOf(filter)) + 1; };
    // The dialog itself adds the extension, so that it asks about the file
    // that will be written before replacing it.
    if (r.filterExtension) {
        // The first filter is the one selected at the start, so its extension applies until
        // another filter is picked.
        dlg.setDefaultSuffix(r.filterSuffix(1));
        // The connection belongs to dlg, so the references it captures to r and number stay valid
        // whenever it can fire.
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&](const QString& f) {
            dlg.setDefaultSuffix(r.filterSuffix(number(f)));
        });
    } else {
        dlg.setDefaultSuffix(r.defaultSuffix);
    }
    // An empty folder keeps the one remembered from an earlier save; before any folder is known,
    // the dialog opens at Qt's default place.
    if (!r.folder.isEmpty())
        m_lastFolder = r.folder;
    if (!m_lastFolder.isEmpty())
        dlg.setDirectory(m_lastFolder);
    dlg.selectFile(r.fileName);
    // With keepOptions, the overwrite choice of the last save that set options stays in force.
    if (!r.keepOptions)
        m_confirmOverwrite = r.confirmOverwrite;
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !m_confirmOverwrite);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    // Remembered only on acceptance; a cancelled dialog leaves the last folder unchanged.
    m_lastFolder = dlg.directory().absolutePath();
    return SaveChoice{dlg.selectedFiles().constFirst(),
                      std::max(number(dlg.selectedNameFilter()), 1)};
}

std::optional<QString> DesktopDialogs::mediaFolder(QWidget* parent)
{
    frmGetMedia dlg(parent);
    // Only once a drive has been remembered; the first opening stays at the dialog's own root.
    if (!m_mediaDrive.isEmpty())
        dlg.restorePlace(m_mediaDrive, m_mediaFolder);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    // Stored even on cancel, so the next opening returns to where the lists were left.
    m_mediaDrive = dlg.driveRoot();
    m_mediaFolder = dlg.folder();
    if (!accepted)
        return std::nullopt;
    return dlg.folder();
}

std::optional<QString> DesktopDialogs::bookFolder(QWidget* parent, const QString& start)
{
    return existingFolder(parent, QStringLiteral("Открыть книгу"), start);
}

std::optional<QString> DesktopDialogs::existingFolder(QWidget* parent, const QString& title,
                                                      const QString& start)
{
    // An empty start opens at the home folder.
    QFileDialog dlg(parent, title, start.isEmpty() ? QDir::homePath() : start);
    useOwnColumns(dlg);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QColor> DesktopDialogs::color(QWidget* parent, const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    // QColorDialog::getColor returns an invalid colour when cancelled.
    if (!c.isValid())
        return std::nullopt;
    return c;
}
