#pragma once

#include "book/LinkRow.h"
#include "dialogs/SaveRequest.h"
#include "tools/ExportScope.h"

#include <QString>

// The save dialogs of the copy/save/print commands and what the answer
// means: the dialog's title, filter, proposed name and folder, the format a
// chosen file gets, and the extension a bare name gets.
//   SaveRequest d = SaveOptions::textDialog(ExportScope::SaveArticle, folder);
//   SaveOptions::textFormat(ExportScope::SaveArticle, 2) == SaveOptions::Rich
//   SaveOptions::withFilterSuffix(d, {"/home/u/art1", 2}) == "/home/u/art1.rtf"
class SaveOptions {
public:
    enum TextFormat { Plain, Rich };

    // The dialog of a text save (SaveWithPopup, SaveArticle, SaveSelected).
    static SaveRequest textDialog(ExportScope::Command command, const QString& programFolder);
    // The dialog of a video or audio fragment's save; the proposed name is
    // the file name of the link's target.
    static SaveRequest mediaDialog(MediaKind mediaKind, const QString& mediaPath);

    // The format of the chosen filter (1-based), whatever the file's name.
    static TextFormat textFormat(ExportScope::Command command, int filterNumber);

    // "clip" + "avi" -> "clip.avi"; a name with an extension stays.
    static QString withDefaultSuffix(const QString& path, const QString& suffix);
    // The chosen path, a bare name with the chosen filter's extension.
    static QString withFilterSuffix(const SaveRequest& request, const SaveChoice& choice);
};
