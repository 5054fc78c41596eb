#include "app/display_buffer.h"

#include "engine/decoder_engine.h"

#include <cstdint>

static_assert(kDemodDisplayBytes == DECODEENGINE_DISPLAY_BYTES);

namespace {
// A static array of a trivial type has no destructor: it stays valid until the
// process exits, also while other static objects are being destroyed.
alignas(std::int16_t) char g_demodDisplay[kDemodDisplayBytes];
} // namespace

char *demodulatorDisplayBuffer() {
    return g_demodDisplay;
}
