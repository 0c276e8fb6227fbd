#include "tools/CopySaveCommands.h"

#include "dialogs/CharacterLoss.h"
#include "dialogs/Dialogs.h"
#include "formats/BookPaths.h"
#include "media/PictureCopy.h"
#include "media/PictureSave.h"
#include "tools/CopySaveHost.h"
#include "tools/TextExport.h"
#include "tools/TextPrint.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPrinter>
#include <QTextDocumentFragment>

namespace {

bool isSelection(const ExportScope::Scope& s)
{
    return s.part == ExportScope::Selection;
}

QString plainOf(const RichTextView* v, const ExportScope::Scope& s)
{
    return isSelection(s) ? v->selText() : v->text();
}

QByteArray rtfOf(const RichTextView* v, const ExportScope::Scope& s)
{
    return isSelection(s) ? v->selRtf() : v->textRtf();
}

QString htmlOf(const RichTextView* v, const ExportScope::Scope& s)
{
    return isSelection(s) ? v->textCursor().selection().toHtml() : v->document()->toHtml();
}

} // namespace

CopySaveCommands::CopySaveCommands(CopySaveHost& host, QObject* parent)
    : QObject(parent), m_host(host)
{
}

QString CopySaveCommands::saveErrorText(const QString& path)
{
    return QStringLiteral("Не удалось сохранить файл %1.").arg(QDir::toNativeSeparators(path));
}

void CopySaveCommands::connectMenus(QObject* window)
{
    auto on = [this, window](const QString& name, auto slot) {
        if (auto* a = window->findChild<QAction*>(name))
            connect(a, &QAction::triggered, this, slot);
    };
    on(QStringLiteral("SaveToFile"), [this] { saveArticle(); });
    on(QStringLiteral("SaveSelected"), [this] { saveSelection(); });
    on(QStringLiteral("CopyToClipBrd"), [this] { copyToClipboard(); });
    on(QStringLiteral("TBr(10)"), [this] { copyToClipboard(); });
    for (int i = 1; i <= 2; ++i)
        on(QStringLiteral("mPRN(%1)").arg(i), [this, i] { printSimple(i); });
    for (int i = 3; i <= 5; ++i)
        on(QStringLiteral("Cmd(%1)").arg(i), [this, i] { treeCommand(i); });
    for (int i = 1; i <= 3; ++i)
        on(QStringLiteral("tCmd(%1)").arg(i), [this, i] { textCommand(i); });
}

// ---- Entry points -------------------------------------------------------------

void CopySaveCommands::copyToClipboard()
{
    copy(ExportScope::CopyToClipBrd);
}

void CopySaveCommands::saveArticle()
{
    saveText(ExportScope::SaveArticle);
}

void CopySaveCommands::saveSelection()
{
    saveText(ExportScope::SaveSelected);
}

void CopySaveCommands::printSimple(int index)
{
    print(index == 1 ? ExportScope::PrintSelected : ExportScope::PrintArticle);
}

void CopySaveCommands::treeCommand(int index)
{
    switch (index) {
    case 3:
        copyWithPopup();
        break;
    case 4:
        saveWithPopup();
        break;
    case 5:
        printWrapped();
        break;
    default:
        break;
    }
}

void CopySaveCommands::textCommand(int index)
{
    // Over a media link of the article the save item saves the link's file;
    // the pop-up shows no links, so there it always saves the text.
    if (index == 2 && !m_host.popupText() && m_host.selectedMediaKind() != SaveOptions::NoMedia)
        saveSelectedMedia();
    else
        treeCommand(index + 2);
}

void CopySaveCommands::copyWithPopup()
{
    copy(ExportScope::CopyWithPopup);
}

void CopySaveCommands::saveWithPopup()
{
    saveText(ExportScope::SaveWithPopup);
}

void CopySaveCommands::printWrapped()
{
    print(ExportScope::PrintWrapped);
}

void CopySaveCommands::saveSelectedMedia()
{
    const int kind = m_host.selectedMediaKind();
    const QString path = m_host.selectedMediaPath();
    if (kind == SaveOptions::Picture) {
        PictureSave::save(path, m_host.dialogParent());
        return;
    }
    if (kind != SaveOptions::Video && kind != SaveOptions::Audio)
        return;
    const SaveRequest request = SaveOptions::mediaDialog(kind, path);
    const std::optional<QString> chosen = askPath(request);
    if (!chosen)
        return;
    const QString target = SaveOptions::withDefaultSuffix(*chosen, request.defaultSuffix);
    if (!PictureCopy::copyReplacing(resolveNativePath(path), target))
        reportSaveFailure(target);
}

// ---- Steps --------------------------------------------------------------------

ExportScope::Scope CopySaveCommands::scopeOf(ExportScope::Command command)
{
    const RichTextView* popup = m_host.popupText();
    ExportScope::Views views;
    views.popupShown = popup != nullptr;
    views.popupHasSelection = popup && popup->selLength() != 0;
    views.articleHasSelection = m_host.articleView()->selLength() != 0;
    return ExportScope::of(command, views);
}

RichTextView* CopySaveCommands::viewOf(const ExportScope::Scope& scope)
{
    RichTextView* popup = m_host.popupText();
    return scope.view == ExportScope::Popup && popup ? popup : m_host.articleView();
}

void CopySaveCommands::copy(ExportScope::Command command)
{
    const ExportScope::Scope scope = scopeOf(command);
    const RichTextView* v = viewOf(scope);
    const QString plain = plainOf(v, scope);
    if (plain.isEmpty())
        return;
    QGuiApplication::clipboard()->setMimeData(
        TextExport::mimeData(plain, rtfOf(v, scope), htmlOf(v, scope)));
}

void CopySaveCommands::saveText(ExportScope::Command command)
{
    const SaveRequest request = SaveOptions::textDialog(command, m_host.saveFolder());
    const std::optional<SaveChoice> choice =
        Dialogs::current().saveFileAs(m_host.dialogParent(), request);
    if (!choice || choice->path.isEmpty())
        return;
    const ExportScope::Scope scope = scopeOf(command);
    const RichTextView* v = viewOf(scope);
    // The chosen filter decides the format, whatever the name says.
    const QString path = SaveOptions::withFilterSuffix(request, *choice);
    if (SaveOptions::textFormat(command, choice->filter) == SaveOptions::Rich) {
        writeOrReport(path, TextExport::richFile(rtfOf(v, scope)));
        return;
    }
    const QString plain = plainOf(v, scope);
    if (CharacterLoss::mayWrite(m_host.dialogParent(), plain))
        writeOrReport(path, TextExport::plainFile(plain));
}

void CopySaveCommands::print(ExportScope::Command command)
{
    const ExportScope::Scope scope = scopeOf(command);
    const QString text = plainOf(viewOf(scope), scope);
    const bool wrapped = command == ExportScope::PrintWrapped;
    // The simple print uses the printer's own font; it too breaks lines at
    // the page's edge rather than cut them off.
    const QFont font = wrapped ? m_host.textFont() : QFont();
    const int slack = wrapped ? wrapSlackTwips : 0;

    std::unique_ptr<QPrinter> printer = m_host.makePrinter();
    bool ok = printer != nullptr;
    if (ok) {
        printer->setDocName(m_host.articleTitle());
        ok = TextPrint::print(*printer, text, font, slack) &&
             printer->printerState() != QPrinter::Error;
    }
    if (!ok)
        Dialogs::current().message(m_host.dialogParent(), QMessageBox::Critical,
                                   QStringLiteral("Orvanta"), printErrorText());
}

std::optional<QString> CopySaveCommands::askPath(const SaveRequest& request)
{
    std::optional<QString> path = Dialogs::current().saveFile(m_host.dialogParent(), request);
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

void CopySaveCommands::writeOrReport(const QString& path, const QByteArray& bytes)
{
    if (!TextExport::writeFile(path, bytes))
        reportSaveFailure(path);
}

void CopySaveCommands::reportSaveFailure(const QString& path)
{
    Dialogs::current().message(m_host.dialogParent(), QMessageBox::Critical,
                               QStringLiteral("Orvanta"), saveErrorText(path));
}
