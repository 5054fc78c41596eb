#pragma once
// Painter state that the Qt surface and its drawing mechanisms share.

#include <QPainter>

// Turns antialiasing on or off only when it changes: the painter tells its
// engine of every call, and a map makes thousands of them.
inline void setAntialiasing(QPainter &p, bool on) {
    if (p.testRenderHint(QPainter::Antialiasing) != on)
        p.setRenderHint(QPainter::Antialiasing, on);
}
