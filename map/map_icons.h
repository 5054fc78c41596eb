#pragma once
// The map's icon pictures, opened by name from the resources folder
// ("<name>.png") and held once opened.

#include "draw/drawing.h"

#include <QString>
#include <memory>

// A picture file of the resources folder as a raster picture, or nullptr when
// it is missing or unreadable.
std::shared_ptr<const Picture> openResourcePicture(const QString &name);

// One icon: holds its picture once it has opened; while opening has given no
// picture, every call tries again.
class MapIcon {
public:
    explicit MapIcon(QString name) : m_name(std::move(name)) {}
    std::shared_ptr<const Picture> picture();

private:
    QString m_name;
    std::shared_ptr<const Picture> m_held;
};

std::shared_ptr<const Picture> launch1();
std::shared_ptr<const Picture> burst1();
std::shared_ptr<const Picture> landing1();
std::shared_ptr<const Picture> house();
