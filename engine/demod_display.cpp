#include "engine/demod_display.h"

#include <algorithm>
#include <atomic>

int16_t loadDemodSample(const int16_t *samples, std::size_t index) {
    // The engine's thread stores into the buffer while this reads it; the load is
    // atomic so that each sample comes whole from one write.
    std::atomic_ref<int16_t> sample(const_cast<int16_t *>(samples)[index]);
    return sample.load(std::memory_order_relaxed);
}

namespace {
// Height of a sample above the bottom edge: H x (32768 + s) / 65536.
double sampleHeight(int h, int16_t s) {
    return double(h) * (32768.0 + double(s)) / 65536.0;
}
} // namespace

int drawDemodDisplay(Surface &g, const int16_t *samples, std::size_t count) {
    const int w = g.width();
    const int h = g.height();
    g.setPenWidth(1);
    g.setPenHeight(1);

    g.setForeColor(kDemodBackground);
    g.fillRect(0, 0, w, h);

    // Samples 0..W, one per pixel column, never beyond the buffer.
    const std::size_t wanted = w >= 0 ? std::size_t(w) + 1 : 0;
    const std::size_t n = samples ? std::min(wanted, count) : 0;
    int peak = 0;
    g.setForeColor(kDemodWaveColour);
    double prev = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int16_t s = loadDemodSample(samples, i);
        const double y = sampleHeight(h, s);
        // The first line starts off the left edge at the first sample's own height.
        if (i == 0)
            prev = y;
        const double x = double(i);
        g.drawLine(x - 1, toPixel(h - prev), x, toPixel(h - y));
        peak = std::max<int>(peak, s);
        prev = y;
    }

    g.setForeColor(kDemodBorderColour);
    g.drawLine(0, 0, w - 1, 0);
    g.drawLine(w - 1, 0, w - 1, h - 1);
    g.drawLine(w - 1, h - 1, 0, h - 1);
    g.drawLine(0, h - 1, 0, 0);

    g.setForeColor(kDemodCentreColour);
    const int mid = toPixel(h / 2.0);
    g.drawLine(0, mid, w, mid);
    return peak;
}
