#pragma once

#include <QImage>
#include <QString>

// How the reader turns a picture file into an image: only a regular file is
// read (a FIFO or device in a picture's place would block), by Qt's image
// readers, which tell the format by the contents. A null image is a picture
// that does not show.
//   QImage image = PictureDecoder::read("/b/media/PIKE.bmp");
namespace PictureDecoder {
QImage read(const QString& path);
} // namespace PictureDecoder
