#include "app/MainModule.h"

#include "app/ReaderEnding.h"
#include "app/RealSplash.h"
#include "app/StartupLogic.h"
#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"
#include "formats/AtomicFile.h"
#include "frame/Form1.h"

namespace MainModule {

namespace {

bool askMediaFolder(ReaderContext& ctx)
{
    const std::optional<QString> folder = Dialogs::current().mediaFolder(nullptr);
    if (!folder)
        return false;
    if (!ctx.config.writeMediaDir(*folder))
        Dialogs::current().message(nullptr, QMessageBox::Critical, QStringLiteral("Ошибка"),
                                   AtomicFile::failureMessage(ctx.config.path()));
    ctx.mediaFolder = StartupLogic::mediaFolderFromSetting(*folder);
    return true;
}

} // namespace

bool findMediaFolder(ReaderContext& ctx)
{
    const QString stored = ctx.config.mediaDir();
    if (stored != QLatin1String("[]"))
        ctx.mediaFolder = StartupLogic::mediaFolderFromSetting(stored);
    else if (!askMediaFolder(ctx))
        return false;
    // Checked once: the folder chosen the second time is taken as it is.
    if (!StartupLogic::folderHasOrdinaryFile(ctx.mediaFolder) && !askMediaFolder(ctx))
        return false;
    return true;
}

std::unique_ptr<Form1> start(ReaderContext& ctx, const QString& commandLine)
{
    StartupLogic::removeCutOffWrites(ctx.programFolder);
    if (!findMediaFolder(ctx))
        return nullptr;
    if (StartupLogic::isHiddenWord(commandLine)) {
        Dialogs::current().message(nullptr, QMessageBox::Information,
                                   StartupLogic::dedicationTitle(), StartupLogic::dedicationText());
        return nullptr;
    }
    ctx.bookTitle = StartupLogic::bookTitle(ctx.programFolder);

    std::unique_ptr<Form1> form;
    bool loaded = false;
    RealSplash splash(ctx.bookTitle);
    splash.setHandOver([&] {
        form = std::make_unique<Form1>(ctx);
        form->setEnding(std::make_unique<ReaderEnding>(*form, ctx));
        loaded = form->loadForm();
        if (loaded)
            form->show();
        splash.hide();
        splash.done(QDialog::Accepted);
    });
    splash.exec();
    if (!loaded)
        return nullptr;
    return form;
}

} // namespace MainModule
