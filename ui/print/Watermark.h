#pragma once

#include <QImage>

namespace qov {

// The program's "WATERMARK" picture: the logo, 132 x 42 pixels.
const QImage& WatermarkPicture();

// The picture with its white pixels see-through.
QImage WhiteSeeThrough(const QImage& APicture);

// The logo as the page headers show it (white see-through), made once: one
// picture, so that a file of many pages holds it once.
const QImage& SeeThroughWatermark();

}  // namespace qov
