#pragma once
// Tick arithmetic of the graph toolkit: the automatic tick spacing, the text of a
// tick label by tick type, and the bounded stepping that every tick loop uses.

#include <QString>
#include <memory>

// Turns a tick value into label text for an axis of tick type 99.
class GTCustomTickFormatter {
public:
    virtual ~GTCustomTickFormatter() = default;
    virtual QString format(double value) = 0;
};
using GTCustomTickFormatterPtr = std::shared_ptr<GTCustomTickFormatter>;

// The result of figureIncrement: the increment in axis units, the tick count and
// the pixels per axis unit.
struct GTTickIncrement {
    double increment = 1;
    int count = 1;
    double pixelsPerUnit = 0;
};

// The automatic tick spacing for a range and an axis length in pixels: one tick
// per 20 pixels, or `tickCount` ticks spanning the range when `manualTickCount`
// is set. The order of the two bounds does not matter; a zero range gives the
// increment 1, the count 1 and 0 pixels per unit.
GTTickIncrement figureIncrement(double maximum, double minimum, int length, bool manualTickCount,
                                int tickCount);

// The label text of tick value `v`: 0 the number in `format`; 1 to 4 the short
// date, short time, long date and long time of `v` seconds since 1970-01-01 UTC;
// 5 the percentage of `v` in "###.00" followed by "%"; 99 the formatter's text
// ("" without a formatter); any other type "".
QString formatTickLabel(double v, int tickType, const QString &format, GTCustomTickFormatter *formatter);

// Most passes any tick loop makes. A loop that would need more (a tiny
// increment over a wide range) jumps to the end value arithmetically.
constexpr long long kGTMaxTickSteps = 1LL << 23;

// Steps `v` by `inc` while `v` lies below `limit`, at most kGTMaxTickSteps times
// in all. next() moves to the following value and answers whether the loop goes
// on; it stops for good when an addition no longer increases the value (an
// increment that is 0, negative, not a number, or too small for the value).
class GTTickStepper {
public:
    GTTickStepper(double start, double inc, double limit) : m_v(start), m_inc(inc), m_limit(limit) {}
    // The current value.
    double value() const { return m_v; }
    // True while the current value lies below the limit and stepping may go on.
    bool inRange() const { return !m_stopped && m_limit > m_v; }
    // Advances to the next value; false when the loop ends.
    bool next();
    // Advances without any caller work until the loop ends, leaving value() at
    // the value that ended it. Used once nothing further can be drawn.
    void runToEnd();

private:
    double m_v;
    double m_inc;
    double m_limit;
    long long m_steps = 0;
    bool m_stopped = false;
};
