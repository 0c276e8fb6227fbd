/*
 * Maps a command, with the views' current state, to the text it acts on; only the commands that
 * follow the pop-up check whether it is shown.
 */
#include "tools/ExportScope.h"

namespace {
ExportScope::Part selectionOrWhole(bool hasSelection)
{
    return hasSelection ? ExportScope::Selection : ExportScope::Whole;
}
} // namespace

ExportScope::Scope ExportScope::of(Command command, const Views& v)
{
    switch (command) {
    case CopyWithPopup:
    case SaveWithPopup:
    case PrintWrapped:
        if (v.popupShown)
            return {Popup, selectionOrWhole(v.popupHasSelection)};
        return {Article, selectionOrWhole(v.articleHasSelection)};
    case CopyToClipBrd:
        return {Article, selectionOrWhole(v.articleHasSelection)};
    case SaveArticle:
    case PrintArticle:
        return {Article, Whole};
    case SaveSelected:
    case PrintSelected:
        return {Article, Selection};
    }
    // Reached only for a value outside the enum, such as one cast from an int; it falls back to
    // the whole article.
    return {Article, Whole};
}
