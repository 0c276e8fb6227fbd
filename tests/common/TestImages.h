#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>

// The bytes of a one-colour picture file of that size and format, at 96 dpi.
//   f.addMediaFile("whale.bmp", imageBytes(QSize(40, 30)));
inline QByteArray imageBytes(QSize size, const char* format = "BMP")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
