// The graph toolkit: the input describes a graph (surface size, margins,
// title, up to three series of any chart type with their points, ranges and
// axes, and free labels), which is drawn twice, through the recording surface
// and through the Qt surface.
#include "draw/qt_drawing.h"
#include "fuzz_input.h"
#include "graph/gt_graph.h"
#include "graph/gt_label.h"
#include "tests/support/recording_drawing.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Each setter takes its value from the input stream in a fixed order, so one input always builds
// the same axis. The ranges reach below zero, so the axis also gets negative sizes, margins and
// counts.
void setUpAxis(GTAxis &axis, FuzzInput &in) {
    // About 200 of the 256 byte values make the axis visible. Past the end of the input every byte
    // is 0, so a used-up input leaves it visible.
    axis.visible(in.byte() < 200);
    // The first flag decides whether the setter runs and the second gives its value. The second
    // byte is read only when the first flag is set, so every later field shifts in the stream.
    if (in.flag())
        axis.top(in.flag());
    if (in.flag())
        axis.right(in.flag());
    if (in.flag())
        axis.text(in.text(12));
    axis.textSize(in.inRange(-2, 60));
    axis.majorTickSize(in.inRange(-20, 60));
    axis.tickSpacing(in.inRange(-20, 60));
    axis.innerMargin(in.inRange(-50, 200));
    axis.horizontalTitle(in.flag());
    axis.tickLabelsVertical(in.flag());
    axis.tickLabelsVisible(in.byte() < 200);
    if (in.flag())
        axis.tickIncrement(in.number());
    // The byte picks one of the seven formats through % 7; an all-zero tail picks the empty
    // format.
    static const char *const formats[] = {"", "#", "0", "#.0", "-#.0#", "###.00", "00"};
    axis.tickLabelFormat(QString::fromLatin1(formats[in.byte() % 7]));
    axis.tickType(in.inRange(0, 3));
    if (in.flag())
        axis.tickCount(in.inRange(-2, 40));
    axis.baseLineVisible(in.flag());
    axis.baseLine(in.number());
    axis.baseLinePenSize(in.inRange(-2, 10));
    axis.GridPenSize(in.inRange(-2, 10));
    // Tick values are between zero and six points of two numbers each, and any of those numbers
    // may be NaN or infinite.
    if (in.flag()) {
        axis.ticksAreValues(true);
        std::vector<GTDataPointPtr> values;
        const int n = in.inRange(0, 6);
        for (int i = 0; i < n; ++i)
            values.push_back(std::make_shared<GTDataPoint>(in.number(), in.number()));
        axis.TickValues(values);
    }
}

// Builds a series from an integer from -1 to 10 and up to 24 points. Each point carries up to
// three extra X or Y values, and both of the series' axes come from the same stream.
GTSeriesPtr makeSeries(FuzzInput &in) {
    auto s = std::make_shared<GTSeries>(in.inRange(-1, 10));
    const int n = in.inRange(0, 24);
    for (int i = 0; i < n; ++i) {
        auto p = std::make_shared<GTDataPoint>(in.number(), in.number());
        const int extra = in.inRange(0, 3);
        for (int k = 0; k < extra; ++k) {
            if (in.flag())
                p->extraXValue(in.number());
            else
                p->extraYValue(in.number());
        }
        s->AddDataPoint(p);
    }
    // The two range ends are taken in the order they come, so the minimum may exceed the maximum
    // or be NaN.
    if (in.flag())
        s->SetXRange(in.number(), in.number());
    if (in.flag())
        s->SetYRange(in.number(), in.number());
    s->PenSize(in.inRange(-2, 10));
    s->PlotSymbol(in.inRange(-1, 8));
    s->PlotSymbolSize(in.inRange(-2, 30));
    s->XGridVisible(in.flag());
    s->YGridVisible(in.flag());
    s->dataLabelsVisible = in.flag();
    s->textSize = in.inRange(-2, 40);
    setUpAxis(*s->XAxis(), in);
    setUpAxis(*s->YAxis(), in);
    return s;
}

} // namespace

// The offscreen platform lets the GUI application start without a display. Being static, the
// application is built once and lives for every input that later draws through the Qt surface.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in(data, size);
    // A width or height of zero is possible, so empty pictures are drawn too.
    const int width = in.inRange(0, 500), height = in.inRange(0, 400);
    GTGraph graph;
    // Each margin is a full signed 16-bit value, so a margin may be larger than the picture or
    // negative.
    graph.marginTop = in.int16();
    graph.marginBottom = in.int16();
    graph.marginLeft = in.int16();
    graph.marginRight = in.int16();
    graph.titleVisible = in.flag();
    graph.text(in.text(20));
    graph.textSize(in.inRange(-2, 60));
    graph.titleTopMargin(in.inRange(-50, 50));
    graph.titleBottomMargin(in.inRange(-50, 50));
    graph.hasBackColor = in.flag();
    const int series = in.inRange(0, 3);
    for (int i = 0; i < series; ++i)
        graph.addSeries(makeSeries(in));
    const int labels = in.inRange(0, 2);
    for (int i = 0; i < labels; ++i)
        graph.addLabel(std::make_shared<GTLabel>(in.number(), in.number(), in.text(8)));
    if (in.flag())
        graph.NormalizeRanges();
    // The resolution starts at 1, so it is never zero.
    graph.Resolution(in.inRange(1, 300));

    // The same graph is drawn twice: first on the recording surface, then on the Qt picture, whose
    // surface is checked for null before use.
    RecordingSurface recorded(width, height);
    graph.Draw(recorded);
    QtPicture picture(width, height, 32);
    if (Surface *g = picture.surface())
        graph.Draw(*g);
    // Qt trims its font caches from timers, as the application's event loop
    // would let it.
    QCoreApplication::processEvents();
    return 0;
}
