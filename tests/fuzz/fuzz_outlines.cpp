// The outline parser: the input is cut in two, the state and the county
// outline texts, and parsed by one parser as the application does at start.
#include "map/map_outlines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = size > 0 ? qsizetype(data[0]) * text.size() / 256 : 0;
    MapLineList states, counties;
    parseMapTexts(QStringView(text).left(cut), QStringView(text).mid(cut), states, counties);
    return 0;
}
