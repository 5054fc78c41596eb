/*
 * Holds shared graph helpers: a resolution scale factor, the date-name lists and a small picture
 * for measuring text.
 */
#include "graph/gt_general_purpose.h"

namespace GTGeneralPurpose {

QStringList GTDayNames;
QStringList GTMonthNames;

double GTResolutionScaleFactor(int64_t resolution) {
    return static_cast<double>(resolution) / 72.0;
}

void GTResetDateNames() {
    GTDayNames.clear();
    GTMonthNames.clear();
}

std::shared_ptr<Picture> GTMeasuringPicture(const QString &textFont, float textSize) {
    std::shared_ptr<Picture> picture = pictureFactory().newPicture(1, 1, 32);
    // Font and size are set only when the picture has a surface; otherwise the bare picture is
    // returned.
    if (Surface *g = picture->surface()) {
        g->setTextFont(textFont);
        g->setTextSize(textSize);
    }
    return picture;
}

} // namespace GTGeneralPurpose
