#include "dialogs/Dialogs.h"

#include "dialogs/frmGetMedia.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

namespace {
std::unique_ptr<Dialogs>& slot()
{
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
    slot() = std::move(dialogs);
}

QString Dialogs::qtFilter(const QString& barFilter)
{
    const QStringList parts = barFilter.split('|');
    QStringList out;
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

QMessageBox::StandardButton DesktopDialogs::message(QWidget* parent, QMessageBox::Icon icon,
                                                    const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> DesktopDialogs::saveFile(QWidget* parent, const SaveRequest& r)
{
    QFileDialog dlg(parent, r.title);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilter(qtFilter(r.filter));
    if (!r.folder.isEmpty())
        m_lastFolder = r.folder;
    if (!m_lastFolder.isEmpty())
        dlg.setDirectory(m_lastFolder);
    dlg.selectFile(r.fileName);
    if (!r.keepOptions)
        m_confirmOverwrite = r.confirmOverwrite;
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !m_confirmOverwrite);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    m_lastFolder = dlg.directory().absolutePath();
    return dlg.selectedFiles().constFirst();
}

std::optional<QString> DesktopDialogs::mediaFolder(QWidget* parent)
{
    frmGetMedia dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.folder();
}

std::optional<QString> DesktopDialogs::bookFolder(QWidget* parent, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Открыть книгу"), start.isEmpty() ? QDir::homePath() : start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QColor> DesktopDialogs::color(QWidget* parent, const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}
