#include "media/PictureSave.h"

#include "dialogs/Dialogs.h"
#include "formats/BookPaths.h"
#include "media/PictureCopy.h"

#include <QFileInfo>

QString PictureSave::dialogTitle()
{
    return QStringLiteral("Сохранение рисунка");
}

QString PictureSave::dialogFilter()
{
    return QStringLiteral("Рисунок (*.BMP;*.GIF;*.JPG)|*.BMP;*.GIF;*.JPG");
}

bool PictureSave::save(const QString& picturePath, QWidget* parent)
{
    Dialogs::SaveRequest request;
    request.title = dialogTitle();
    request.filter = dialogFilter();
    request.fileName = PictureCopy::proposedName(picturePath);
    // No folder and no options of its own: those a text save set last stay
    // in force, the overwrite question among them.
    request.keepOptions = true;
    const std::optional<QString> target = Dialogs::current().saveFile(parent, request);
    if (!target || target->isEmpty())
        return false;
    const QString source = resolveNativePath(picturePath);
    QString why;
    if (PictureCopy::copyReplacing(source, *target, &why))
        return true;
    // A picture missing from the book is not reported; a failed write is.
    if (QFileInfo::exists(source))
        Dialogs::reportWriteFailure(parent, *target, why);
    return false;
}
