/*
 * Loads the map's icon pictures from PNG files in the resources folder, each on first request, and
 * keeps one function-local MapIcon per icon so later calls return the same picture.
 */
#include "map/map_icons.h"

#include "draw/qt_drawing.h"
#include "map/map_resources.h"

#include <QDir>
#include <QImage>

std::shared_ptr<const Picture> openResourcePicture(const QString &name) {
    const QImage image(QDir(mapResourcesFolder()).filePath(name + QStringLiteral(".png")));
    // A file that is missing or cannot be decoded gives no picture.
    if (image.isNull())
        return nullptr;
    return std::make_shared<QtPicture>(image);
}

std::shared_ptr<const Picture> MapIcon::picture() {
    // A failed load leaves m_held empty, so the next call tries the file again.
    if (!m_held)
        m_held = openResourcePicture(m_name);
    return m_held;
}

std::shared_ptr<const Picture> launch1() {
    static MapIcon icon(QStringLiteral("launch1"));
    return icon.picture();
}

std::shared_ptr<const Picture> burst1() {
    static MapIcon icon(QStringLiteral("burst1"));
    return icon.picture();
}

std::shared_ptr<const Picture> landing1() {
    static MapIcon icon(QStringLiteral("landing1"));
    return icon.picture();
}

std::shared_ptr<const Picture> house() {
    static MapIcon icon(QStringLiteral("house"));
    return icon.picture();
}
