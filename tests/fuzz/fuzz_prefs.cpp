// The preferences decoder: any bytes decode, and what they decode to is
// written and read back unchanged (the corrections of the first read hold for
// the second, and device-name bytes are kept as stored).
#include "app/prefs_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray once = prefs_file::encode(prefs_file::decode(bytes));
    const QByteArray twice = prefs_file::encode(prefs_file::decode(once));
    if (once != twice)
        std::abort();
    return 0;
}
