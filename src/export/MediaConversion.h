#pragma once

#include <QString>

// Sound to MP3 and video to WebM (VP8, with its sound as Vorbis), the
// formats that browsers and e-readers play, through a GStreamer pipeline in
// this process (no program is run), from a file to a file: GStreamer reads
// the book's file itself and writes into a descriptor that the caller gives
// (a file without a name, so nothing of it is left behind); neither is held
// in memory. Each conversion is bounded in time; what GStreamer cannot read
// fails with its reason.
//   FileHandle mp3 = FileHandle::unnamedIn(outputFolder, &why);
//   qint64 size = 0;
//   if (!MediaConversion::convert("/b/media/bell.wav", MediaConversion::Mp3, mp3.fd(), &size,
//                                 &why)) ...
namespace MediaConversion {
enum Target { Mp3, WebM };
// out: an empty file open for writing, written from its start; size: how
// many bytes it holds after a conversion that succeeded.
bool convert(const QString& source, Target target, int out, qint64* size, QString* why);
} // namespace MediaConversion
