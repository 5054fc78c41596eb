// The decode-line parser with the flight tracker: the input is one engine
// poll's bytes, cut into lines, parsed, listed and tracked; then the list and
// status texts of every record are made.
#include "fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The poll's buffer is always the engine's full size; the count may be anything.
    std::vector<char> buffer(kMaxDecodeTextBytes, '\0');
    const size_t n = std::min(size, buffer.size());
    std::memcpy(buffer.data(), data, n);
    FuzzFlight f;
    f.tracker.ProcessDecodeText(decodeTextFromBuffer(buffer.data(), int64_t(n)));
    for (const DecodesPtr &d : f.tracker.decodes) {
        decodeListCells(*d, 1);
        statusLabelTexts(*d, f.display.rows);
    }
    if (f.tracker.decodes.size() != size_t(f.display.rows))
        std::abort();
    return 0;
}
