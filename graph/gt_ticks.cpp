/*
 * Implements the tick arithmetic: figureIncrement turns a range and a pixel length into spacing,
 * formatTickLabel picks label text by tick type, and GTTickStepper moves a value towards a limit,
 * with next() handing over to runToEnd() once the pass budget is spent.
 */
#include "graph/gt_ticks.h"

#include "text/datetime.h"
#include "text/numbers.h"

#include <cmath>

GTTickIncrement figureIncrement(double maximum, double minimum, int length, bool manualTickCount,
                                int tickCount) {
    GTTickIncrement r;
    const double range = std::fabs(maximum - minimum);
    if (range == 0) {
        r.increment = 1;
        r.count = 1;
        r.pixelsPerUnit = 0;
        return r;
    }
    r.pixelsPerUnit = length / range;
    if (manualTickCount) {
        r.count = tickCount;
        // With a range of 10 and tickCount 5, the increment is 10 / 4 = 2.5; a count below 3 uses
        // the whole range as the single step.
        r.increment = tickCount >= 3 ? range / (tickCount - 1) : range;
    } else {
        // One tick every 20 pixels; the increment is used exactly as computed.
        r.count = length / 20;
        // With length 200 and range 50, count is 200 / 20 = 10 (integer division) and the
        // increment is 20 * 0.25 = 5 axis units, the span of 20 pixels.
        r.increment = 20 * (range / length);
    }
    return r;
}

QString formatTickLabel(double v, int tickType, const QString &format, GTCustomTickFormatter *formatter) {
    switch (tickType) {
    case 0:
        return formatNumber(v, format);
    case 1:
        return shortDateText(v);
    case 2:
        return shortTimeText(v);
    case 3:
        return longDateText(v);
    case 4:
        return longTimeText(v);
    case 5:
        return formatNumber(100 * v, u"###.00") + QLatin1Char('%');
    case 99:
        return formatter ? formatter->format(v) : QString();
    default:
        return QString();
    }
}

bool GTTickStepper::next() {
    if (m_stopped)
        return false;
    const double n = m_v + m_inc;
    // The negated comparison also counts a NaN sum as no progress, since any comparison with NaN
    // is false.
    if (!(n > m_v)) {
        // The increment does not move the value on: the loop ends here.
        m_stopped = true;
        return false;
    }
    m_v = n;
    // When the budget is reached and the limit is not yet met, the remaining steps are finished
    // here and the caller is told the loop is over.
    if (++m_steps >= kGTMaxTickSteps && m_limit > m_v) {
        runToEnd();
        return false;
    }
    return m_limit > m_v;
}

void GTTickStepper::runToEnd() {
    while (!m_stopped && m_limit > m_v && m_steps < kGTMaxTickSteps) {
        const double n = m_v + m_inc;
        if (!(n > m_v)) {
            m_stopped = true;
            return;
        }
        m_v = n;
        ++m_steps;
    }
    if (m_stopped || !(m_limit > m_v))
        return;
    // Too many passes: jump close to the limit, then finish by addition.
    const double k = std::ceil((m_limit - m_v) / m_inc);
    if (std::isfinite(k) && k > 1)
        m_v += (k - 1) * m_inc;
    for (int i = 0; i < 4 && m_limit > m_v; ++i)
        m_v += m_inc;
    // If rounding still leaves the value short after four additions, setting it to the limit makes
    // inRange() false.
    if (m_limit > m_v)
        m_v = m_limit;
    m_stopped = true;
}
