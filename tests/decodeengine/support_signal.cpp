/*
 * Builds the test inputs for the engine tests: `flight` returns a short generated flight of a
 * given type, and `lines` splits decoded text into its newline-ended lines.
 */
#include "support_signal.h"

namespace testsignal {

std::vector<decodeengine::Frame> flight(int type, int count) {
    sondegen::FlightOptions o;
    o.type = type;
    // The type digit goes into the id, so type 1 gives "TS10042".
    o.id = "TS" + std::to_string(type) + "0042";
    o.firstFrame = 500;
    o.ascentRate = 20;
    o.burstHeight = 400;
    o.count = count;
    return sondegen::simulateFlight(o);
}

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Only text ending in a line feed counts as a line. Text after the last line feed is dropped,
    // an empty string gives no lines, and two line feeds in a row give one empty line.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    return out;
}

} // namespace testsignal
