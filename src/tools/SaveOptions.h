#pragma once

#include "dialogs/SaveRequest.h"
#include "tools/ExportScope.h"

#include <QString>

// The save dialogs of the copy/save/print commands and what the answer
// means: the dialog's title, filter, proposed name and folder, the format a
// chosen file gets, and the extension a bare name gets.
//   SaveRequest d = SaveOptions::textDialog(ExportScope::SaveArticle, folder);
//   int filter = SaveOptions::filterNumber(d.filter, "/home/u/a.rtf"); // 2
//   SaveOptions::textFormat(ExportScope::SaveArticle, filter) == SaveOptions::Rich
class SaveOptions {
public:
    enum TextFormat { Plain, Rich };
    enum MediaKind { NoMedia = 0, Video = 1, Audio = 2, Picture = 3 };

    // The dialog of a text save (SaveWithPopup, SaveArticle, SaveSelected).
    static SaveRequest textDialog(ExportScope::Command command, const QString& programFolder);
    // The dialog of a video or audio fragment's save; the proposed name is
    // the file name of the link's target.
    static SaveRequest mediaDialog(int mediaKind, const QString& mediaPath);

    // The 1-based number of the first filter whose patterns match the chosen
    // file's name (letter case ignored; "*.*" matches every name); the last
    // filter when none does. The desktop dialog does not tell which filter
    // was chosen, so the name decides.
    static int filterNumber(const QString& barFilter, const QString& path);
    static TextFormat textFormat(ExportScope::Command command, int filterNumber);

    // "clip" + "avi" -> "clip.avi"; a name with an extension stays.
    static QString withDefaultSuffix(const QString& path, const QString& suffix);
};
