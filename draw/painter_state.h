#pragma once
// Painter state that the Qt surface and its drawing shortcuts share.

#include <QPainter>

// Turns antialiasing on or off only when it changes: the painter tells its
// engine of every call, and a map makes thousands of them.
inline void setAntialiasing(QPainter &p, bool on) {
    if (p.testRenderHint(QPainter::Antialiasing) != on)
        p.setRenderHint(QPainter::Antialiasing, on);
}

// Whether the painter paints on a plain pixel grid: on an image in the
// surface's format (Format_ARGB32_Premultiplied) at device pixel ratio 1, with
// no transform, no clipping, full opacity and source-over composition. Every
// shortcut of the Qt surface (row and column lines as rectangles or points,
// learned line pixels, dot lists, oval stamps, kept text layouts) was made
// for such a grid and gives QPainter's own pixels only there; anywhere else
// the surface makes plain QPainter calls.
bool plainPixelGrid(const QPainter &p);
