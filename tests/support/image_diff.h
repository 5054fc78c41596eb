#pragma once
// Names where two images differ, for the failure messages of pixel tests.

#include <QImage>
#include <QString>

// The size mismatch, or the first pixel (row by row) where `a` and `b` differ
// with both colours; empty when they are the same.
QString firstDifference(const QImage &a, const QImage &b);
