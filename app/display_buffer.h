#pragma once
// The demodulator display buffer. The decoder engine's thread writes 16-bit
// samples into it from the moment it is lent until the process ends, so it is
// process-lifetime storage rather than a member of the window: closing or
// destroying the window must not free memory the engine still writes.

#include <cstddef>

inline constexpr std::size_t kDemodDisplayBytes = 100000;

// The one buffer of kDemodDisplayBytes bytes, zeroed at start, never freed.
char *demodulatorDisplayBuffer();
