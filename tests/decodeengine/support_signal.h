#pragma once
// Signals for the engine tests: short generated flights and their expected lines.

#include "tools/sondegen_lib.h"

#include <string>
#include <vector>

namespace testsignal {

// A short Mark IIa-or-other flight of count frames that climbs from 150 m.
std::vector<decodeengine::Frame> flight(int type, int count);

// The home position the tests decode against.
inline decodeengine::Home home() {
    return decodeengine::Home{40.1, -77.2, 250};
}

// Splits text into its lines (without line feeds).
std::vector<std::string> lines(const std::string &text);

} // namespace testsignal
