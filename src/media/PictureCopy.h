#pragma once

#include <QString>

// The file side of the picture save: the name proposed in the save dialog
// and the copy that replaces the target.
//   PictureCopy::proposedName("C:\\MEDIA\\MAP.GIF") == "MAP.GIF"
//   PictureCopy::proposedName("C:\\MEDIA\\") == "Picture.BMP"
class PictureCopy {
public:
    static QString proposedName(const QString& picturePath);

    // Copies source over target: the bytes go to a temporary file beside the
    // target, which then replaces it, so a failed copy leaves the target as
    // it was. False when the source cannot be read or the target written;
    // error then takes the system's reason.
    static bool copyReplacing(const QString& source, const QString& target,
                              QString* error = nullptr);
};
