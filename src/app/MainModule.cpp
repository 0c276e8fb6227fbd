/*
 * Drives the reader's start: it picks the book folder from the arguments or the open dialog,
 * settles the media folder from the configuration or by asking, and builds the main window inside
 * the splash's hand-over. A media folder chosen in the dialog is written to the configuration and
 * marks the context's mediaChosen. A failed write is reported, but the choice still holds for this
 * run.
 */
#include "app/MainModule.h"

#include "app/ReaderEnding.h"
#include "app/ReaderSession.h"
#include "app/RealSplash.h"
#include "app/StartupLogic.h"
#include "book/BookFolder.h"
#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"
#include "export/ExportLeftovers.h"
#include "formats/UserSettingsFile.h"
#include "frame/Form1.h"

#include <QDir>

namespace MainModule {

namespace {

bool askMediaFolder(ReaderContext& ctx)
{
    const std::optional<QString> folder = Dialogs::current().mediaFolder(nullptr);
    if (!folder)
        return false;
    if (!ctx.config.writeMediaDir(*folder))
        Dialogs::reportWriteFailure(nullptr, ctx.config.path(), ctx.config.errorString());
    // The chosen text goes through the same conversion as a stored setting in findMediaFolder, so
    // both routes give the same kind of folder.
    ctx.mediaFolder = StartupLogic::mediaFolderFromSetting(*folder);
    ctx.mediaChosen = true;
    return true;
}

void showDedication()
{
    Dialogs::current().message(nullptr, QMessageBox::Information, StartupLogic::dedicationTitle(),
                               StartupLogic::dedicationText());
}

} // namespace

bool findMediaFolder(ReaderContext& ctx)
{
    const QString stored = ctx.config.mediaDir();
    // A stored value of "[]" is taken as no setting and leads straight to the question.
    if (stored != QLatin1String("[]"))
        ctx.mediaFolder = StartupLogic::mediaFolderFromSetting(stored);
    else if (!askMediaFolder(ctx))
        return false;
    // Checked once: the folder chosen the second time is taken as it is.
    if (!StartupLogic::folderHasOrdinaryFile(ctx.mediaFolder) && !askMediaFolder(ctx))
        return false;
    return true;
}

QString askBook(QWidget* parent, const QString& startFolder)
{
    QString start = startFolder;
    for (;;) {
        const std::optional<QString> chosen = Dialogs::current().bookFolder(parent, start);
        if (!chosen)
            return {};
        const QString folder = BookFolder::around(*chosen);
        if (!folder.isEmpty())
            return folder;
        Dialogs::current().message(parent, QMessageBox::Critical, QStringLiteral("Ошибка"),
                                   StartupLogic::notABookMessage(*chosen));
        // After a folder that is not a book, the dialog opens again in that folder.
        start = *chosen;
    }
}

QString chooseBook(const QStringList& args, const QString& executableFolder,
                   const QString& lastBook, const std::function<QString()>& askIn, bool* reopened)
{
    const StartupLogic::BookChoice choice =
        StartupLogic::bookFromArguments(args, executableFolder, lastBook);
    if (reopened)
        *reopened = choice.reopened;
    if (!choice.folder.isEmpty())
        return choice.folder;
    // A stray path is reported and then asked about, without checking for the hidden word. The
    // hidden word alone, with no book found, shows the dedication and ends quietly.
    if (!choice.strayPath.isEmpty()) {
        Dialogs::current().message(nullptr, QMessageBox::Critical, QStringLiteral("Ошибка"),
                                   StartupLogic::notABookMessage(choice.strayPath));
    } else if (StartupLogic::isHiddenWord(args.join(' '))) {
        showDedication();
        return {};
    }
    const QString start = askIn ? askIn() : QString();
    return askBook(nullptr, start.isEmpty() ? QDir::homePath() : start);
}

std::unique_ptr<Form1> start(ReaderContext& ctx, const QString& commandLine,
                             const std::function<void(Form1&)>& prepare)
{
    // Leftovers of writes cut off in an earlier run are removed from all four folders before
    // findMediaFolder reads the configuration.
    StartupLogic::removeCutOffWrites(
        {ctx.programFolder, ctx.userFolder, UserSettingsFile::folder(), ReaderSession::dataRoot()});
    ExportLeftovers::removeCutOff();
    if (!findMediaFolder(ctx))
        return nullptr;
    if (StartupLogic::isHiddenWord(commandLine)) {
        showDedication();
        return nullptr;
    }
    ctx.bookTitle = StartupLogic::bookTitle(ctx.programFolder);

    std::unique_ptr<Form1> form;
    bool loaded = false;
    RealSplash splash(ctx.bookTitle);
    // form and loaded are set only inside this callback, captured by reference. If the splash
    // never calls it, loaded stays false and nothing is returned.
    splash.setHandOver([&] {
        form = std::make_unique<Form1>(ctx);
        form->setEnding(std::make_unique<ReaderEnding>(*form, ctx));
        if (prepare)
            prepare(*form);
        loaded = form->loadForm();
        if (loaded)
            form->show();
    });
    splash.showUntilHandedOver();
    if (!loaded)
        return nullptr;
    return form;
}

} // namespace MainModule
