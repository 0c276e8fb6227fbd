/*
 * Pixel arithmetic for centring a picture in a window and for sizing a video window together with
 * its play-bar strip.
 */
#include "media/MediaGeometry.h"

#include <algorithm>

QPoint MediaGeometry::centredTopLeft(QSize window, QSize image)
{
    return {(window.width() - image.width()) / 2, (window.height() - image.height()) / 2};
}

QSize MediaGeometry::videoWindowSize(QSize video, int allowancePixels)
{
    return {video.width(), video.height() + allowancePixels};
}

QSize MediaGeometry::videoAreaSize(QSize window, int allowancePixels)
{
    // Clamped at zero: a window 200 tall with an allowance of 300 leaves a height of 0.
    return {window.width(), std::max(0, window.height() - allowancePixels)};
}
