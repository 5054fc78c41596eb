#pragma once
// Reads a fuzzer's input as a stream of small values for building objects
// field by field. Past the end every read gives zero, so any input, even an
// empty one, builds something.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool flag() { return byte() & 1; }
    int16_t int16() {
        const uint16_t lo = byte();
        return static_cast<int16_t>(lo | (uint16_t(byte()) << 8));
    }
    // An integer from lo to hi.
    int inRange(int lo, int hi) { return lo + int(uint16_t(int16()) % uint32_t(hi - lo + 1)); }
    // Any double, its eight bytes taken as they come: NaN, infinities and
    // subnormals included.
    double anyDouble() {
        uint8_t b[8];
        for (uint8_t &v : b)
            v = byte();
        double d;
        std::memcpy(&d, b, sizeof d);
        return d;
    }
    // Mostly small ordinary numbers, sometimes any double.
    double number() {
        const uint8_t kind = byte();
        if (kind < 200)
            return int16() / double(1 + byte());
        return anyDouble();
    }
    // A short text of printable ASCII, or of any Latin-1 bytes.
    QString text(int maxLength) {
        const int n = inRange(0, maxLength);
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(byte());
        return s;
    }
    bool atEnd() const { return m_pos >= m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
