/*
 * Makes a 1 x 1 picture from the factory and presets its surface's font and size.
 */
#include "graph/gt_scale.h"

std::shared_ptr<Picture> gtMeasuringPicture(const QString &font, double size) {
    auto picture = pictureFactory().newPicture(1, 1, 32);
    picture->surface()->setTextFont(font);
    picture->surface()->setTextSize(float(size));
    return picture;
}
