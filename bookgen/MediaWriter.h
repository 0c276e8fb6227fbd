#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>

// Media files made in memory, for generated books and for tests.
//   QFile("bell.wav").write(MediaWriter::wav(3000));
//   QByteArray avi = MediaWriter::mjpegAvi(160, 120, 25, 10, [](int i) { return frame(i); });
namespace MediaWriter {

// 16-bit PCM mono: a soft chime of a few bell-like notes that fade out.
QByteArray wav(int milliseconds, int sampleRate = 22050);

// A RIFF AVI with one MJPG video stream (each frame a JPEG) and an idx1
// index. Without a frame function a small built-in animation is drawn.
// Frames of another size are scaled to width x height.
QByteArray mjpegAvi(int width, int height, int frameCount, int fps,
                    std::function<QImage(int)> frame = {});

// GIF89a with LZW data; an image of more than 256 colours is reduced to a
// palette first, and a fully transparent pixel becomes the transparent colour.
QByteArray gif(const QImage& image);

QByteArray bmp(const QImage& image);
QByteArray jpg(const QImage& image, int quality = 90);

} // namespace MediaWriter
