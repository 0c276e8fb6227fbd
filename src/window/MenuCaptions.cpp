/*
 * Builds the captions of the copy, save and print items and the help line of each menu-bar menu.
 * Every function returns new strings and changes no state.
 */
#include "window/MenuCaptions.h"

namespace {

const QStringList& mediaKindWords()
{
    // The integer value of a MediaKind picks a word from this list.
    static const QStringList w = {QStringLiteral("выделение"), QStringLiteral("видеофрагмент"),
                                  QStringLiteral("аудиофрагмент"), QStringLiteral("рисунок")};
    return w;
}

QString objectWord(bool hasSelection)
{
    return hasSelection ? QStringLiteral(" выделение") : QStringLiteral(" статью");
}

QStringList withVerbs(const QString& object)
{
    return {QStringLiteral("&Копировать") + object, QStringLiteral("&Сохранить") + object,
            QStringLiteral("&Печатать") + object};
}

} // namespace

namespace MenuCaptions {

QStringList textMenu(bool fromPopup, bool hasSelection, MediaKind mediaKind)
{
    QStringList captions = withVerbs(objectWord(hasSelection));
    const int kind = int(mediaKind);
    // Only the save caption, captions[1], can change, and only outside the pop-up. It changes for
    // a kind other than None whose value falls inside the word list. A kind whose value is 3 gives
    // "Сохранить рисунок"; an out-of-range value keeps the selection or article caption.
    if (!fromPopup && mediaKind != MediaKind::None && kind < mediaKindWords().size())
        captions[1] = QStringLiteral("Сохранить ") + mediaKindWords()[kind];
    return captions;
}

QStringList treeMenu(bool hasSelection)
{
    return withVerbs(objectWord(hasSelection));
}

QString copyItem(bool hasSelection)
{
    // The 24 spaces pad the article caption toward the width of the selection caption, so the menu
    // keeps its width when the caption changes.
    return hasSelection ? QStringLiteral("Копировать выделенный текст в буфер")
                        : QStringLiteral("Копировать статью в буфер") + QString(24, ' ');
}

QString menuHint(const QString& menuName)
{
    // The name is compared with the objectNames that build gives to the bar's menus. Any other
    // name gets an empty line.
    if (menuName == QLatin1String("File"))
        return QStringLiteral("Файловые операции и вызов блокнота");
    if (menuName == QLatin1String("View"))
        return QStringLiteral("Hастройки внешнего вида");
    if (menuName == QLatin1String("Service"))
        return QStringLiteral("Сервисные функции и настройка оболочки");
    if (menuName == QLatin1String("Help"))
        return QStringLiteral("Справочная система и информация о программе");
    return QString();
}

} // namespace MenuCaptions
