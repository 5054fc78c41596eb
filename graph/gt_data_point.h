#pragma once
// A data point of the graph toolkit: a list of X values and a list of Y values
// (the first of each is the plotted one) and an optional text label that the
// point places inside a picture where it fits.

#include "draw/drawing.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

// A list of Doubles that always holds at least one value, the first inline.
// Sixteen bytes, so that a point stays small and a range scan over many points
// reads little memory.
class GTValueList {
public:
    explicit GTValueList(double first) : m_first(first) {}
    GTValueList(const GTValueList &o)
        : m_first(o.m_first), m_more(o.m_more ? std::make_unique<std::vector<double>>(*o.m_more) : nullptr) {}
    GTValueList &operator=(const GTValueList &o) {
        if (this != &o)
            *this = GTValueList(o);
        return *this;
    }
    GTValueList(GTValueList &&) noexcept = default;
    GTValueList &operator=(GTValueList &&) noexcept = default;

    int size() const { return m_more ? 1 + int(m_more->size()) : 1; }
    double first() const { return m_first; }
    double operator[](int i) const { return i == 0 ? m_first : (*m_more)[size_t(i - 1)]; }
    void append(double v) {
        if (!m_more)
            m_more = std::make_unique<std::vector<double>>();
        m_more->push_back(v);
    }

private:
    double m_first;
    std::unique_ptr<std::vector<double>> m_more;
};

class GTDataPoint {
    // Declared first: a range scan reads only these. The whole point is kept
    // to 104 bytes so that, with its reference count, it fills 128.
    GTValueList myXValue;
    GTValueList myYvalue;
    int myResolution = 72;

public:
    GTDataPoint(double x, double y);

    // The first X and Y values.
    double XValue() const { return myXValue.first(); }
    double YValue() const { return myYvalue.first(); }
    // Value i counted from 0; 0 for an index outside the list.
    double XValue(int i) const { return i >= 0 && i < myXValue.size() ? myXValue[i] : 0.0; }
    double YValue(int i) const { return i >= 0 && i < myYvalue.size() ? myYvalue[i] : 0.0; }
    int XValueCount() const { return int(myXValue.size()); }
    int YValueCount() const { return int(myYvalue.size()); }
    // Sums of the values, added in list order from 0.
    double XTotal() const;
    double YTotal() const;
    // Append one more value.
    void extraXValue(double v) { myXValue.append(v); }
    void extraYValue(double v) { myYvalue.append(v); }
    // Exchanges the whole X and Y lists.
    void swapXY();

    void Resolution(int r) { myResolution = r; }
    int Resolution() const { return myResolution; }

    // Adds the label to `p` as a text shape placed at the point's pixel position
    // (x, y) so that it fits inside the picture; adds nothing when the text is
    // empty or no place fits.
    void Render(Picture &p, int x, int y) const;

    // The label. textSize comes first so that it packs with myResolution.
    int textSize = 10;
    QString textFont = QStringLiteral("System");
    QString text;
    QColor textColor{0, 0, 0};
};
using GTDataPointPtr = std::shared_ptr<GTDataPoint>;
