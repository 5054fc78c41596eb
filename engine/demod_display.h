#pragma once
// The demodulator display: the waveform the engine's thread keeps writing into
// the display buffer, drawn with its border and centre line onto a surface, and
// the input level (the highest sample drawn) for the level bar.

#include "draw/drawing.h"

#include <cstddef>
#include <cstdint>

// Samples the 100,000-byte display buffer holds.
inline constexpr std::size_t kDemodDisplaySamples = 50000;

// Colours of the display.
inline const QColor kDemodWaveColour{0, 0, 255};
inline const QColor kDemodBorderColour{0, 0, 0};
inline const QColor kDemodCentreColour{255, 0, 0};
inline const QColor kDemodBackground{255, 255, 255};

// Reads sample `index` of a buffer another thread writes: one relaxed atomic
// 16-bit load, so a sample is never seen half-written. `samples` must be
// 2-byte aligned.
int16_t loadDemodSample(const int16_t *samples, std::size_t index);

// Draws the display on `g` (width W, height H) with a 1-pixel pen: a white
// background, the waveform of samples 0..W in blue (sample 0 on the middle row,
// 32767 on the top row, -32768 just below the bottom row, each joined to the one
// before), the black border one pixel inside the edges, and the red centre line.
// Only the first `count` samples are read, so a surface wider than the buffer
// draws the waveform up to the buffer's last sample and no further. Returns the
// input level: the highest sample drawn, 0 when none is above 0.
int drawDemodDisplay(Surface &g, const int16_t *samples, std::size_t count);
