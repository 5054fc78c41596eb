#pragma once
// Shared helpers of the graph toolkit: the scale factor that turns sizes in
// points into pixels at a resolution, the date-name lists, and the 1 x 1
// picture on which text is measured ahead of drawing.

#include "draw/drawing.h"

#include <QStringList>
#include <cstdint>
#include <memory>

namespace GTGeneralPurpose {

// resolution / 72 in floating point, with no guard: 72 gives 1, 144 gives 2 and
// 0 gives 0 (every scaled size then vanishes).
double GTResolutionScaleFactor(int64_t resolution);

// Two lists of names, created empty; GTResetDateNames empties both.
extern QStringList GTDayNames;
extern QStringList GTMonthNames;
void GTResetDateNames();

// A new 1 x 1 picture of depth 32 from the factory in force, whose surface has
// the given text font and size (already scaled, single precision), for reading
// text height, ascent and string widths. The caller drops it after measuring.
std::shared_ptr<Picture> GTMeasuringPicture(const QString &textFont, float textSize);

} // namespace GTGeneralPurpose
