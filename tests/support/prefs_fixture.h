#pragma once
// Byte fixtures of the preferences file shared by the app tests.

#include <QByteArray>

namespace fixture {

// The fields from offset 400 to the trailing block of a file written with the
// first-start values and no device name: 40, -77, 100; 0, 0, 1; name length 0;
// False, False; type 0, method 0; 3000, 5; 0, 0, 0; 250, 40000.
inline QByteArray defaultFieldBytes() {
    return QByteArray::fromHex("0000000000004440"   // 400 home latitude 40
                               "00000000004053c0"   // 408 home longitude -77
                               "0000000000005940"   // 416 home altitude 100
                               "00000000"           // 424 map scroll X 0
                               "00000000"           // 428 map scroll Y 0
                               "01000000"           // 432 zoom level 1
                               "00"                 // 436 device name length 0
                               "00"                 // 437 invert wheel
                               "00"                 // 438 hide hover help
                               "00000000"           // 439 radiosonde type 0
                               "00000000"           // 443 decode method 0
                               "000000000070a740"   // 447 threshold 3000
                               "0000000000001440"   // 455 samples per bit 5
                               "00000000"           // 463 automatic threshold
                               "00000000"           // 467 invert signal
                               "00000000"           // 471 use bad packets
                               "0000000000406f40"   // 475 maximum distance 250
                               "000000000088e340"); // 483 maximum altitude 40000
}

// The whole file of the first-start values: 40,491 bytes.
inline QByteArray defaultFile() {
    return QByteArray(400, '\0') + defaultFieldBytes() + QByteArray(40000, '\0');
}

} // namespace fixture
