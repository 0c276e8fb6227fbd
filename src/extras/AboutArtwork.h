#pragma once

#include <QPixmap>
#include <QSize>

// The About box's pictures, drawn rather than loaded: a night-blue page with
// linked points of light above an open book and the product's name, and a
// bookmark ribbon for the icon corner.
//   label->setPixmap(AboutArtwork::ribbon(size));
namespace AboutArtwork {

QPixmap background(QSize size);
QPixmap ribbon(QSize size);

} // namespace AboutArtwork
