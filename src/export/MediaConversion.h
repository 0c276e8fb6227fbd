#pragma once

#include <QByteArray>
#include <QString>

// Sound to MP3 and video to WebM (VP8, with its sound as Vorbis), the
// formats that browsers and e-readers play, through a GStreamer pipeline in
// this process (no program is run), from bytes already read to bytes: the
// pipeline's files have no name, so nothing of them is left behind. Each
// conversion is bounded in time; what GStreamer cannot read fails with its
// reason.
//   QByteArray mp3; QString why;
//   if (!MediaConversion::convert(wavBytes, MediaConversion::Mp3, &mp3, &why)) ...
namespace MediaConversion {
enum Target { Mp3, WebM };
bool convert(const QByteArray& input, Target target, QByteArray* out, QString* why);
} // namespace MediaConversion
