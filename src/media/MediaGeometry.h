#pragma once

#include <QPoint>
#include <QSize>

// Geometry of the picture and video windows, in pixels.
//   MediaGeometry::centredTopLeft({800, 600}, {100, 80}) == QPoint(350, 260)
//   MediaGeometry::centredTopLeft({800, 600}, {1000, 600}) == QPoint(-100, 0)  // cut at the edges
class MediaGeometry {
public:
    // The video window is this much taller than the video it shows; the
    // play bar lives in that strip.
    static constexpr int videoAllowanceTwips = 350;

    static QPoint centredTopLeft(QSize window, QSize image);
    // The window that fits a video of the given size.
    static QSize videoWindowSize(QSize video, int allowancePixels);
    // The room left for the video in a window of the given size.
    static QSize videoAreaSize(QSize window, int allowancePixels);
};
