#pragma once

#include <QCursor>

// The reader's own 32 x 32 pointers, drawn in code, each numbered by the
// kind of link it stands for.
namespace LinkCursors {
enum Id {
    ArticleLink = 101, // a page of text lines
    VideoLink = 102,   // a film camera
    ProgramLink = 103, // an application window: program or document
    AudioLink = 104,   // two notes
    Thumbnail = 107,   // a plus in a circle
    PictureLink = 108, // the same
};
QCursor cursor(Id id);
QPixmap picture(Id id);
} // namespace LinkCursors
