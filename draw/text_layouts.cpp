/*
 * Keeps per-thread caches of text layouts and text widths, looked up by a key the caller builds.
 * Each cache is emptied whole once it holds 1024 entries. keptLayout lays out plain printable
 * ASCII on one unwrapped left-to-right line and keeps its glyph runs and ascent. keptWidth keeps
 * QFontMetricsF advances.
 */
#include "draw/text_layouts.h"

#include "draw/toolkit_fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

namespace {
constexpr qsizetype kMaxKeptLayouts = 1024;
constexpr qsizetype kMaxKeptWidths = 1024;
thread_local QHash<QString, TextLayout> keptLayouts;
thread_local bool keptLayoutsDropAsked = false;
// The flag is cleared so that a later use on this thread asks for the drop again.
void dropKeptLayouts() {
    keptLayouts.clear();
    keptLayoutsDropAsked = false;
}
} // namespace

const TextLayout *keptLayout(const QString &key, const QFont &font, const QString &s) {
    // Any character outside space through tilde, such as a tab, gives no layout.
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return nullptr;
    QHash<QString, TextLayout> &layouts = keptLayouts;
    dropAtApplicationEnd(keptLayoutsDropAsked, dropKeptLayouts);
    if (const auto found = layouts.constFind(key); found != layouts.constEnd())
        return &found.value();
    // At the limit the whole cache is emptied rather than one entry.
    if (layouts.size() >= kMaxKeptLayouts)
        layouts.clear();
    QTextLayout layout(s, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    TextLayout kept;
    // For a line that is not valid, the kept layout has no runs and an ascent of 0.
    if (line.isValid()) {
        kept.runs = line.glyphRuns();
        // The ascent is measured from the layout's top: a line at y 0 with an ascent of 12 keeps
        // 12.
        kept.ascent = line.y() + line.ascent();
    }
    return &layouts.insert(key, std::move(kept)).value();
}

double keptWidth(const QString &key, const QFont &font, const QString &s) {
    // Unlike the layouts, the widths live in a function-local cache, still one per thread.
    thread_local QHash<QString, double> widths;
    if (const auto found = widths.constFind(key); found != widths.constEnd())
        return found.value();
    if (widths.size() >= kMaxKeptWidths)
        widths.clear();
    const double width = QFontMetricsF(font).horizontalAdvance(s);
    widths.insert(key, width);
    return width;
}
