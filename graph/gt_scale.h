#pragma once
// Small helpers shared by the graph toolkit's classes: the scale factor of a
// resolution and the 1 x 1 picture on which text is measured ahead of drawing.

#include "graph/drawing.h"

#include <memory>

// Sizes in points times this factor give pixels: resolution / 72.
inline double gtScale(int resolution) {
    return resolution / 72.0;
}

// A new 1 x 1 picture of depth 32 whose surface has the given font and size, for
// measuring text. Keep the picture alive while its surface is used.
std::shared_ptr<Picture> gtMeasuringPicture(const QString &font, double size);
