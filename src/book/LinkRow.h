#pragma once

#include <QString>

// One row of the link file: "article,kind,start,end,target". The target is
// everything after the fourth comma, commas included.
struct LinkRow {
    int article = 0;
    QChar kind;
    int start = 0;
    int end = 0;
    QString target;

    // The file's numbers are 16-bit fields; a larger one is damage.
    static constexpr int minField = -32768;
    static constexpr int maxField = 32767;

    // Splits one line; false for a row that does not follow the format
    // (fewer than four commas, a number that is not a number or out of range).
    static bool parse(const QString& line, LinkRow* row);
};

// What a link target points at, told by the extension that it contains
// anywhere, in any letter case ("clip.avi.txt" is a video).
namespace LinkKind {
bool isPicture(const QString& target); // .BMP .JPG .GIF
bool isVideo(const QString& target);   // .AVI
bool isAudio(const QString& target);   // .WAV
bool isProgram(const QString& target); // .EXE
// A document opened through the desktop's associations: a resolved "P"
// target that begins with "^".
inline bool isDocument(const QString& target)
{
    return target.startsWith('^');
}
} // namespace LinkKind

// The kind of file that a selected media link opens; None away from one.
enum class MediaKind { None, Video, Audio, Picture };
