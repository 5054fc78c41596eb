// Drawing of an axis band: title, axis line, tick marks, tick labels, end tick.
#include "graph/gt_axis.h"
#include "graph/gt_general_purpose.h"
#include "text/numbers.h"

namespace {

constexpr double kTurnUp = -1.5707963267948966;  // text reads upward
constexpr double kTurnDown = 1.5707963267948966; // text reads downward

} // namespace

GTAxis::BandSizes GTAxis::beginBand(Surface &g) const {
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    g.setTextFont(textFont);
    g.setTextSize(float(myTextSize * s));
    g.setForeColor(textColor);
    const int th = g.textHeight();
    const int ta = g.textAscent();
    const double titleWidth = g.stringWidth(myText);
    return {s, th, ta, titleWidth, myMajorTickSize * s, myTickSpacing * s};
}

double GTAxis::addTickBlocks(double v, double majorTick, double tickGap) const {
    if (ticksVisible)
        v = v + tickGap + majorTick;
    if (myTickLabelsVisible)
        v = v + myTickLabelSize;
    return v;
}

void GTAxis::render(Surface &g, int x, int y, int length) {
    if (!visible())
        return;
    const SavedPen saved(g);
    if (myType == 2)
        renderXAxis(g, x, y, length);
    else
        renderYAxis(g, x, y, length);
}

// Turned text goes into a transparent picture th wide and as high as the text
// is long; the picture's top-left corner is placed at (x, y). A text that would
// make a picture without area draws nothing.
void GTAxis::renderTurnedText(Surface &g, const QString &text, double rotation, int x, int y) {
    const double s = GTGeneralPurpose::GTResolutionScaleFactor(myResolution);
    const int th = g.textHeight();
    const int ta = g.textAscent();
    const double sw = g.stringWidth(text);
    const int pictureHeight = toPixel(sw);
    if (th <= 0 || pictureHeight <= 0)
        return;
    VectorShape shape;
    shape.kind = VectorShape::Kind::Text;
    shape.rotation = rotation;
    shape.textFont = textFont;
    shape.textSize = myTextSize * s;
    shape.fillColor = textColor;
    shape.text = text;
    const auto picture = pictureFactory().newPicture(th, pictureHeight, 32);
    picture->transparent = true;
    const int along = toPixel(sw / 2);
    picture->surface()->drawShape(shape, rotation < 0 ? ta : th - ta, along);
    g.drawPicture(*picture, x, y);
}

void GTAxis::renderTickLabel(Surface &g, const QString &text, int x, int y) {
    if (!myTickLabelsAreVertical)
        g.drawString(text, x, y);
    else
        renderTurnedText(g, text, kTurnUp, x, y);
}

// Places one X label around its anchor (centred on the tick, below a bottom
// axis or above a top one) and keeps its left end on the surface.
void GTAxis::renderXTickLabel(Surface &g, const QString &text, double ax, double ay) {
    const int th = g.textHeight();
    const int ta = g.textAscent();
    const double sw = g.stringWidth(text);
    int xp, yp;
    if (onTop) {
        if (myTickLabelsAreVertical) {
            xp = toPixel(ax - th / 2.0);
            yp = toPixel(ay - sw);
        } else {
            xp = toPixel(ax - sw / 2);
            yp = toPixel(ay - th + ta);
        }
    } else {
        if (myTickLabelsAreVertical) {
            xp = toPixel(ax - th / 2.0);
            yp = toPixel(ay);
        } else {
            xp = toPixel(ax - sw / 2);
            yp = toPixel(ay + ta);
        }
    }
    if (xp < 0)
        xp = 0;
    const int width = g.width();
    if (myTickLabelsAreVertical) {
        if (width <= th + xp)
            xp = width - th;
    } else if (sw + xp >= width) {
        xp = toPixel(width - sw);
    }
    renderTickLabel(g, text, xp, yp);
}

// Places one Y label beside its anchor (ending at it on a left axis, starting
// at it on a right one, or centred on it when turned) and keeps it within the
// surface's height.
void GTAxis::renderYTickLabel(Surface &g, const QString &text, double ax, double ay) {
    const int th = g.textHeight();
    const int ta = g.textAscent();
    const double sw = g.stringWidth(text);
    const int height = g.height();
    int xp, yp;
    if (myTickLabelsAreVertical) {
        xp = onRight ? toPixel(ax) : toPixel(ax - th);
        yp = toPixel(ay - sw / 2);
        if (yp - th < 0)
            yp = onRight ? th - ta : ta;
        if (sw + yp >= height)
            yp = toPixel(height - sw);
    } else {
        xp = onRight ? toPixel(ax) : toPixel(ax - sw);
        yp = toPixel(ay);
        if (ay - th < 0)
            yp = ta;
        if (height <= th + yp)
            yp = height - th + ta;
    }
    renderTickLabel(g, text, xp, yp);
}

void GTAxis::renderXAxis(Surface &g, int x, int y, int length) {
    if (length == 0)
        return;
    const auto [s, th, ta, titleWidth, m, k] = beginBand(g);
    // The band sizes are captured as copies: clang 14 does not capture
    // structured bindings.
    auto addBlocks = [&, m = m, k = k](double v) { return addTickBlocks(v, m, k); };

    // Title.
    if (!myText.isEmpty()) {
        if (myTitleIsHorizontal) {
            const double tx = x + length / 2.0 - titleWidth / 2;
            const double ty = onTop ? double(ta + y) : addBlocks(double(ta + y) + myInnerMargin * s);
            g.drawString(myText, toPixel(tx), toPixel(ty));
        } else {
            const double tx = x + length / 2.0;
            const double ty = onTop ? y + titleWidth / 2 : addBlocks(y + titleWidth / 2 + myInnerMargin * s);
            renderTurnedText(g, myText, kTurnUp, toPixel(tx - th / 2.0), toPixel(ty - titleWidth / 2));
        }
    }

    // Axis line.
    double L;
    if (!onTop)
        L = y + myInnerMargin * s;
    else if (myTitleIsHorizontal)
        L = addBlocks(double(y + th));
    else
        L = addBlocks(y + titleWidth);
    if (ticksVisible)
        g.drawLine(x, toPixel(L), x + length, toPixel(L));

    // One tick: its mark and its label at the anchor beyond the mark.
    auto tick = [&, m = m, k = k](int t, const QString &text, bool mark, bool label) {
        const int e = onTop ? toPixel(L - m) : toPixel(L + m);
        if (mark && ticksVisible) {
            if (onTop)
                g.drawLine(t, e, t, toPixel(L));
            else
                g.drawLine(t, toPixel(L), t, e);
        }
        if (label && myTickLabelsVisible)
            renderXTickLabel(g, text, t, onTop ? toPixel(e - k) : toPixel(e + k));
    };

    if (myTicksAreValues) {
        for (const TickValueOffset &o : tickValueOffsets(true, length))
            tick(toPixel(x + o.offset), formatTickLabel(o.value), true, true);
        return;
    }

    // A set increment spreads its ticks evenly over the band; the automatic
    // spacing places them by its pixels per unit.
    const GTTickIncrement r = tickLayout(length);
    const double inc = r.increment;
    double d = myTickIncrementIsSet ? double(length) / r.count : inc * r.pixelsPerUnit;
    if (d < 1)
        d = 1;

    // Ticks at or beyond the band's end draw nothing; once one lies there, so
    // do all later ones, and only the value for the end label is stepped on.
    const int end = x + length;
    GTTickStepper step(myMin, inc, myMax);
    double p = x;
    while (step.inRange()) {
        const int t = toPixel(p);
        if (t >= end) {
            step.runToEnd();
            break;
        }
        tick(t, formatTickLabel(step.value()), true, true);
        step.next();
        p = p + d;
    }
    tick(end - 1, formatTickLabel(step.value()), true, !skipLastTickLabel);
}

void GTAxis::renderYAxis(Surface &g, int x, int y, int length) {
    if (length == 0)
        return;
    const auto [s, th, ta, titleWidth, m, k] = beginBand(g);
    // The band sizes are captured as copies: clang 14 does not capture
    // structured bindings.
    auto addBlocks = [&, m = m, k = k](double v) { return addTickBlocks(v, m, k); };

    // Title.
    if (!myText.isEmpty()) {
        const double ty = y + length / 2.0;
        if (onRight) {
            const double tx = addBlocks(x + myInnerMargin * s);
            if (myTitleIsHorizontal)
                g.drawString(myText, toPixel(tx), toPixel(ty));
            else
                renderTurnedText(g, myText, kTurnDown, toPixel(tx), toPixel(ty - titleWidth / 2));
        } else if (myTitleIsHorizontal) {
            g.drawString(myText, x, toPixel(ty));
        } else {
            const double tx = double(ta + x);
            renderTurnedText(g, myText, kTurnUp, toPixel(tx - ta), toPixel(ty - titleWidth / 2));
        }
    }

    // Axis line.
    double L;
    if (onRight)
        L = x + myInnerMargin * s;
    else if (myTitleIsHorizontal)
        L = addBlocks(x + titleWidth);
    else
        L = addBlocks(double(x + th));
    if (ticksVisible)
        g.drawLine(toPixel(L), y, toPixel(L), y + length);

    auto tick = [&, m = m, k = k](int t, const QString &text, bool mark, bool label) {
        const int e = onRight ? toPixel(L + m) : toPixel(L - m);
        if (mark && ticksVisible) {
            if (onRight)
                g.drawLine(toPixel(L), t, e, t);
            else
                g.drawLine(e, t, toPixel(L), t);
        }
        if (label && myTickLabelsVisible)
            renderYTickLabel(g, text, onRight ? toPixel(e + k) : toPixel(e - k), t);
    };

    if (myTicksAreValues) {
        for (const TickValueOffset &o : tickValueOffsets(false, length))
            tick(toPixel(double(y + length) - o.offset), formatTickLabel(o.value), true, true);
        return;
    }

    const GTTickIncrement r = tickLayout(length);
    const double inc = r.increment;
    double d = double(length) / r.count;
    if (d < 1)
        d = 1;

    // Ticks run up from the band's bottom. Those below the surface are skipped;
    // once one lies above the surface so do all later ones.
    const int surfaceHeight = g.height();
    GTTickStepper step(myMin, inc, myMax);
    double p = y + length;
    while (step.inRange()) {
        const int t = toPixel(p);
        if (t < 0) {
            step.runToEnd();
            break;
        }
        if (t != y) {
            // A label needs its anchor more than two text heights below the
            // surface's top edge; a mark below the surface is not issued.
            const bool label = th < t - th;
            tick(t, label ? formatTickLabel(step.value()) : QString(), t < surfaceHeight, label);
        }
        step.next();
        p = p - d;
    }
    const QString endText = onRight ? formatNumber(myMax, myTickLabelFormat) : formatTickLabel(step.value());
    tick(y, endText, true, !skipLastTickLabel);
}
