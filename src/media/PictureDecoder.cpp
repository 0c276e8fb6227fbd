/*
 * Resolves the book path to a file on disk and decodes it with QImageReader; anything but a
 * regular file gives a null image.
 */
#include "media/PictureDecoder.h"

#include "formats/BookPaths.h"
#include "formats/RegularFile.h"

#include <QImageReader>

namespace PictureDecoder {

QImage read(const QString& path)
{
    const QString file = resolveNativePath(path);
    if (!RegularFile::isRegular(file))
        return {};
    QImageReader reader(file);
    return reader.read();
}

} // namespace PictureDecoder
