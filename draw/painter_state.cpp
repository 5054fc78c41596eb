/*
 * Returns true only if every condition the shortcuts rely on holds.
 */
#include "draw/painter_state.h"

#include <QImage>
#include <QTransform>

bool plainPixelGrid(const QPainter &p) {
    const QPaintDevice *device = p.device();
    // No device, or one other than an image, fails; the Image type is what allows the cast below.
    if (!device || device->devType() != QInternal::Image)
        return false;
    const auto *image = static_cast<const QImage *>(device);
    return image->format() == QImage::Format_ARGB32_Premultiplied && image->devicePixelRatio() == 1 &&
           p.transform().type() == QTransform::TxNone && !p.viewTransformEnabled() && !p.hasClipping() &&
           p.opacity() == 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver;
}
