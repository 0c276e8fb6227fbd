#pragma once

// Helpers of the copy, save and print tests: a host of plain views and an
// independent reading of what the commands wrote (unrtf, pdftotext).

#include "TestFiles.h"
#include "tools/CopySaveCommands.h"
#include "tools/CopySaveHost.h"
#include "viewer/RichTextView.h"
#include "window/MainMenus.h"

#include <QFile>
#include <QMainWindow>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QtTest>

namespace copysave {

// Output of a poppler or unrtf tool, or a note of what went wrong.
inline QString runTool(const QString& tool, const QStringList& args, bool* ok)
{
    *ok = false;
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return tool + QStringLiteral(" is not installed");
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return tool + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(p.readAllStandardError());
    *ok = true;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of rich text as another reader sees it: unrtf's HTML read back,
// paragraphs joined by "\n".
inline QString rtfText(const QByteArray& rtf, bool* ok)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.rtf"));
    if (!writeFile(path, rtf)) {
        *ok = false;
        return QStringLiteral("cannot write ") + path;
    }
    const QString html = runTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path}, ok);
    if (!*ok)
        return html;
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().trimmed();
}

inline QString pdfText(const QString& path, bool* ok, bool layout = false)
{
    QStringList args = {QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        args << QStringLiteral("-layout");
    return runTool(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"), ok);
}

inline std::unique_ptr<QPrinter> pdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

inline QString lf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A window with the reader's menus and toolbar, an article view and a
// stand-in for the note pop-up's text, shown or not as the test says.
class ViewsHost : public CopySaveHost {
public:
    ViewsHost()
    {
        items = MainMenus::build(&window);
        buttons = MainMenus::buildToolBar(window.addToolBar(QStringLiteral("TBr")));
        article = new RichTextView(&window);
        window.setCentralWidget(article);
        popup.setObjectName(QStringLiteral("InfoText"));
    }

    QWidget* dialogParent() override { return &window; }
    RichTextView* articleView() override { return article; }
    RichTextView* popupText() override { return popupShown ? &popup : nullptr; }
    QString articleTitle() const override { return QStringLiteral("Река"); }
    MediaKind selectedMediaKind() const override { return MediaKind(mediaKind); }
    QString selectedMediaPath() const override { return mediaPath; }
    QFont textFont() const override { return font; }
    std::unique_ptr<QPrinter> makePrinter() override { return pdfPrinter(pdfPath); }
    QString saveFolder() const override { return folder.path(); }

    // Selects the first occurrence of a word; "" selects nothing.
    static void selectWord(RichTextView* v, const QString& word)
    {
        const int at = word.isEmpty() ? -1 : int(v->text().indexOf(word));
        if (at < 0)
            v->setSelStart(0);
        else
            v->select(at, int(word.size()));
    }

    QMainWindow window;
    MainMenuItems items;
    ToolBarButtons buttons;
    RichTextView* article = nullptr;
    RichTextView popup;
    bool popupShown = false;
    int mediaKind = 0;
    QString mediaPath;
    QFont font{QStringLiteral("DejaVu Serif"), 12};
    QTemporaryDir folder;
    QString pdfPath = folder.filePath(QStringLiteral("out.pdf"));
};

// The commands on a ViewsHost that holds an article and a note, with the
// menus connected; trigger() runs a menu item by its objectName.
struct CommandsOnHost {
    CommandsOnHost(const QString& articleText, const QString& noteText)
    {
        host.article->setText(articleText);
        host.popup.setText(noteText);
        commands = std::make_unique<CopySaveCommands>(host);
        commands->connectMenus(MainMenus::copySaveItems(host.items, host.buttons));
    }

    void trigger(const QString& item)
    {
        QAction* a = host.window.findChild<QAction*>(item);
        QVERIFY2(a, qPrintable(item));
        a->trigger();
    }

    ViewsHost host;
    std::unique_ptr<CopySaveCommands> commands;
};

} // namespace copysave
