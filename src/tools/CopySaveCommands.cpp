/*
 * Carries out the copy, save and print commands of the article view and the pop-up text. Each
 * command is turned into a scope by ExportScope::of, based on which view is shown and whether it
 * has a selection. viewOf then picks the pop-up or the article view, and the plain, RTF or HTML
 * text comes from the selection or from the whole document, as the scope says. Copy puts all three
 * formats on the clipboard, save writes RTF or plain text as the chosen filter says, and print
 * sends plain text to the host's printer. Failures are reported in message boxes.
 */
#include "tools/CopySaveCommands.h"

#include "dialogs/CharacterLoss.h"
#include "dialogs/Dialogs.h"
#include "formats/BookPaths.h"
#include "media/MediaFailure.h"
#include "media/PictureCopy.h"
#include "media/PictureSave.h"
#include "tools/CopySaveHost.h"
#include "tools/TextExport.h"
#include "tools/TextPrint.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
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
    // The scope's part decides between the selection and the whole text; the RTF and HTML helpers
    // below follow the same rule.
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

void CopySaveCommands::connectMenus(const CopySaveMenu& items)
{
    // Each action's triggered signal calls the given lambda, with this object as the connection's
    // context.
    auto on = [this](QAction* a, auto slot) { connect(a, &QAction::triggered, this, slot); };
    on(items.saveToFile, [this] { saveArticle(); });
    on(items.saveSelected, [this] { saveSelection(); });
    on(items.copyToClipBrd, [this] { copyToClipboard(); });
    on(items.copyButton, [this] { copyToClipboard(); });
    // The indices used are print items 1 and 2, tree commands 3 to 5 and text commands 1 to 3.
    for (int i = 1; i <= 2; ++i)
        on(items.mPRN[i], [this, i] { printSimple(i); });
    for (int i = 3; i <= 5; ++i)
        on(items.cmd[i], [this, i] { treeCommand(i); });
    for (int i = 1; i <= 3; ++i)
        on(items.tCmd[i], [this, i] { textCommand(i); });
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
    // Item 1 prints the selection; any other index prints the whole article.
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
    // Other indices do nothing.
    default:
        break;
    }
}

// Text commands shift by two onto the tree commands: 1 copies, 2 saves and 3 prints wrapped.
void CopySaveCommands::textCommand(int index)
{
    // Over a media link of the article the save item saves the link's file;
    // the pop-up shows no links, so there it always saves the text.
    if (index == 2 && !m_host.popupText() && m_host.selectedMediaKind() != MediaKind::None)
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
    const MediaKind kind = m_host.selectedMediaKind();
    const QString path = m_host.selectedMediaPath();
    // A picture goes to PictureSave; kinds other than video and audio are ignored.
    if (kind == MediaKind::Picture) {
        PictureSave::save(path, m_host.dialogParent());
        return;
    }
    if (kind != MediaKind::Video && kind != MediaKind::Audio)
        return;
    // A fragment that is not there is told as the player tells it, before a
    // name is asked for; a FIFO or a device is never opened.
    const QString source = QFileInfo(resolveNativePath(path)).absoluteFilePath();
    // The path is resolved and made absolute, then checked before any save dialog opens.
    if (!MediaFailure::isPlayableFile(source)) {
        const auto fragment = kind == MediaKind::Video ? MediaFailure::Video : MediaFailure::Audio;
        Dialogs::current().message(m_host.dialogParent(), QMessageBox::Critical,
                                   QStringLiteral("Orvanta"),
                                   MediaFailure::missingText(fragment, source));
        return;
    }
    const SaveRequest request = SaveOptions::mediaDialog(kind, path);
    const std::optional<QString> chosen = askPath(request);
    if (!chosen)
        return;
    // withDefaultSuffix applies the request's default suffix to the chosen name.
    const QString target = SaveOptions::withDefaultSuffix(*chosen, request.defaultSuffix);
    QString why;
    // The copy replaces an existing target; on failure, why holds the reason that is shown.
    if (!PictureCopy::copyReplacing(source, target, &why))
        Dialogs::reportWriteFailure(m_host.dialogParent(), target, why);
}

// ---- Steps --------------------------------------------------------------------

ExportScope::Scope CopySaveCommands::scopeOf(ExportScope::Command command)
{
    const RichTextView* popup = m_host.popupText();
    ExportScope::Views views;
    // The flags are read when the call is made, so the scope follows the views' state at that
    // moment.
    views.popupShown = popup != nullptr;
    views.popupHasSelection = popup && popup->selLength() != 0;
    views.articleHasSelection = m_host.articleView()->selLength() != 0;
    return ExportScope::of(command, views);
}

RichTextView* CopySaveCommands::viewOf(const ExportScope::Scope& scope)
{
    RichTextView* popup = m_host.popupText();
    // A pop-up scope falls back to the article view when the pop-up is no longer shown.
    return scope.view == ExportScope::Popup && popup ? popup : m_host.articleView();
}

void CopySaveCommands::copy(ExportScope::Command command)
{
    const ExportScope::Scope scope = scopeOf(command);
    const RichTextView* v = viewOf(scope);
    const QString plain = plainOf(v, scope);
    // With nothing to copy, the clipboard is left as it was.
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
    // A cancelled dialog or an empty path ends the save.
    if (!choice || choice->path.isEmpty())
        return;
    // The scope is worked out after the dialog has closed, from the views' state at that time.
    const ExportScope::Scope scope = scopeOf(command);
    const RichTextView* v = viewOf(scope);
    // The chosen filter decides the format, whatever the name says.
    const QString path = SaveOptions::withFilterSuffix(request, *choice);
    if (SaveOptions::textFormat(command, choice->filter) == SaveOptions::Rich) {
        writeOrReport(path, TextExport::richFile(rtfOf(v, scope)));
        return;
    }
    const QString plain = plainOf(v, scope);
    // Plain text is written only when CharacterLoss::mayWrite returns true for it; rich text skips
    // that check.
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
    // Only the wrapped print gets wrapSlackTwips of slack; the simple print passes zero.
    const int slack = wrapped ? wrapSlackTwips : 0;

    std::unique_ptr<QPrinter> printer = m_host.makePrinter();
    // A null printer from the host is treated like a failed print.
    bool ok = printer != nullptr;
    if (ok) {
        printer->setDocName(m_host.articleTitle());
        // A print that returns true still fails if the printer ends in its error state.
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
    // An empty path is taken as a cancel, the same as no answer.
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

void CopySaveCommands::writeOrReport(const QString& path, const QByteArray& bytes)
{
    QString why;
    // writeFile fills why on failure, and it is passed to the shared write-failure message.
    if (!TextExport::writeFile(path, bytes, &why))
        Dialogs::reportWriteFailure(m_host.dialogParent(), path, why);
}
