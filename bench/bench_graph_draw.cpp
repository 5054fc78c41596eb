// Drawing the altitude plot, set up as the application sets it up, through the
// Qt surface at the canvas's default size (1082 x 505). Each iteration makes a
// new picture and draws the whole graph into it, as a paint does. Run at a
// range of lengths up to a million points, so that a step in the cost shows.
//
// Beside it, at 20,000 points: its floor, a raw QPainter program drawing the
// same title, grid, ticks and labels (taken once from the graph's own drawing)
// and one polyline through every point, on the same picture format with the
// same pens and antialiasing off; and, when the build found QCustomPlot, the
// same plot drawn by QCustomPlot with adaptive sampling off and on. The ratios
// to the floor are printed after the run.
#include "bench/bench_support.h"
#include "draw/qt_drawing.h"
#include "graph/gt_graph.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

#ifdef TOLVANE_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace {

constexpr int kWidth = 1082, kHeight = 505;
constexpr int kFloorPoints = 20000;

// A flight: ascent to a burst near 30 km at three fifths of the frames, then a
// faster descent, with a little jitter so the line is not straight.
double flightHeight(int i, int points) {
    const double burst = points * 0.6;
    const double height = i < burst ? 30000 * i / burst : 30000 * (points - i) / (points - burst);
    return height + 20 * std::sin(i * 0.7);
}

GTGraphPtr altitudeGraph(int points) {
    auto graph = std::make_shared<GTGraph>();
    graph->text(QStringLiteral("Radiosonde Altitude Plot"));
    graph->textColor = QColor(0, 0, 0);
    graph->textFont = QStringLiteral("Times");
    graph->textSize(32);
    graph->titleBottomMargin(10);
    graph->titleVisible = true;
    auto s = std::make_shared<GTSeries>(2);
    s->GridPenSize(1);
    s->GridPenColor(QColor(0, 0, 0));
    s->Name(QStringLiteral("scroller"));
    s->PenColor(QColor(0, 0, 255));
    s->XAxis()->text(QStringLiteral("Frame number (seconds since power on)"));
    s->XAxis()->top(false);
    s->XAxis()->ticksAreValues(false);
    s->XAxis()->tickLabelsVisible(true);
    s->XAxis()->tickIncrement(1000);
    s->YAxis()->text(QStringLiteral("Altitude (meters)"));
    s->YAxis()->right(false);
    s->YAxis()->tickLabelsVisible(true);
    s->YAxis()->tickLabelsVertical(false);
    s->YAxis()->tickIncrement(5000);
    s->SetXRange(0, 12);
    s->SetYRange(0, 35000);
    graph->addSeries(s);
    s->XGridVisible(true);
    s->YGridVisible(true);
    s->myDataPoints.reserve(std::size_t(points));
    for (int i = 0; i < points; ++i)
        s->myDataPoints.push_back(std::make_shared<GTDataPoint>(i, flightHeight(i, points)));
    s->fixRanges();
    s->SetYRange(0, 35000);
    s->SetXRange(0, points);
    return graph;
}

void BM_DrawAltitudePlot(benchmark::State &state) {
    const GTGraphPtr graph = altitudeGraph(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QtPicture picture(kWidth, kHeight, 32);
        picture.transparent = true;
        graph->Draw(*picture.surface());
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_DrawAltitudePlot)
    ->Arg(0)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(155000)
    ->Arg(200000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// ---- The floor ----------------------------------------------------------

// One drawing call of the graph, as the floor repeats it.
struct FloorOp {
    enum class Kind { Text, TurnedText, Line, Fill };
    Kind kind = Kind::Text;
    QString text;
    QFont font;
    QColor color;
    int pen = 1;
    QLine line;
    QRect rect;
    QPointF at;
    double degrees = 0;
};

class CapturePicture;

// A Qt surface that also notes what is drawn on it.
class CaptureSurface : public QtSurface {
public:
    using QtSurface::QtSurface;
    std::vector<FloorOp> ops;
    QRect body; // where the series' picture went

    void drawString(const QString &s, double x, double y) override {
        FloorOp op;
        op.text = s;
        op.font = toolkitFont(textFont(), textSize());
        op.color = foreColor();
        op.at = QPoint(toPixel(x), toPixel(y));
        ops.push_back(op);
        QtSurface::drawString(s, x, y);
    }
    void drawLine(double x1, double y1, double x2, double y2) override {
        FloorOp op;
        op.kind = FloorOp::Kind::Line;
        op.color = foreColor();
        op.pen = std::max(penWidth(), penHeight());
        op.line = QLine(toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2));
        ops.push_back(op);
        QtSurface::drawLine(x1, y1, x2, y2);
    }
    void fillRect(double x, double y, double w, double h) override {
        FloorOp op;
        op.kind = FloorOp::Kind::Fill;
        op.color = foreColor();
        op.rect = QRect(toPixel(x), toPixel(y), toPixel(w), toPixel(h));
        ops.push_back(op);
        QtSurface::fillRect(x, y, w, h);
    }
    void drawShape(const VectorShape &s, double x, double y) override {
        if (s.kind == VectorShape::Kind::Text) {
            FloorOp op;
            op.kind = FloorOp::Kind::TurnedText;
            op.text = s.text;
            op.font = toolkitFont(s.textFont, s.textSize);
            op.color = s.fillColor;
            op.at = QPoint(toPixel(x), toPixel(y));
            op.degrees = s.rotation * 180 / std::numbers::pi;
            ops.push_back(op);
        }
        QtSurface::drawShape(s, x, y);
    }
    void drawPicture(const Picture &p, double x, double y) override;
};

class CapturePicture : public Picture {
public:
    CapturePicture(int w, int h)
        : m_image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied) {
        m_image.fill(Qt::transparent);
        m_surface = std::make_unique<CaptureSurface>(&m_image);
    }
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    int depth() const override { return 32; }
    Surface *surface() override { return m_surface.get(); }
    const CaptureSurface &capture() const { return *m_surface; }

private:
    QImage m_image;
    std::unique_ptr<CaptureSurface> m_surface;
};

void CaptureSurface::drawPicture(const Picture &p, double x, double y) {
    if (const auto *c = dynamic_cast<const CapturePicture *>(&p)) {
        // A turned text: its shape, moved to where the picture went.
        for (FloorOp op : c->capture().ops) {
            op.at += QPointF(toPixel(x), toPixel(y));
            ops.push_back(op);
        }
        return;
    }
    if (p.depth() == 0)
        body = QRect(toPixel(x), toPixel(y), p.width(), p.height());
    QtSurface::drawPicture(p, x, y);
}

class CaptureFactory : public PictureFactory {
public:
    std::shared_ptr<Picture> newPicture(int width, int height, int depth) override {
        if (depth == 0)
            return std::make_shared<QtPicture>(width, height, 0);
        return std::make_shared<CapturePicture>(width, height);
    }
};

// The floor's plan: the graph's texts and lines, and where its series goes.
struct FloorPlan {
    std::vector<FloorOp> ops;
    QRect body;
    std::vector<double> heights;
};

const FloorPlan &floorPlan() {
    static const FloorPlan plan = [] {
        FloorPlan p;
        const GTGraphPtr graph = altitudeGraph(kFloorPoints);
        CaptureFactory factory;
        setPictureFactory(&factory);
        {
            QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            CaptureSurface surface(&image);
            graph->Draw(surface);
            p.ops = surface.ops;
            p.body = surface.body;
        }
        setPictureFactory(nullptr);
        for (int i = 0; i < kFloorPoints; ++i)
            p.heights.push_back(flightHeight(i, kFloorPoints));
        return p;
    }();
    return plan;
}

void BM_AltitudePlotFloor(benchmark::State &state) {
    const FloorPlan &plan = floorPlan();
    const QRect body = plan.body;
    const double xs = double(body.width()) / kFloorPoints, ys = body.height() / 35000.0;
    QPolygon polyline(int(plan.heights.size()));
    for (auto _ : state) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const FloorOp &op : plan.ops) {
            switch (op.kind) {
            case FloorOp::Kind::Text:
                p.setFont(op.font);
                p.setPen(op.color);
                p.drawText(op.at, op.text);
                break;
            case FloorOp::Kind::TurnedText:
                p.save();
                p.setRenderHint(QPainter::Antialiasing, true);
                p.translate(op.at);
                p.rotate(op.degrees);
                p.setFont(op.font);
                p.setPen(op.color);
                p.drawText(QPointF(-QFontMetricsF(op.font).horizontalAdvance(op.text) / 2, 0), op.text);
                p.restore();
                break;
            case FloorOp::Kind::Line:
                p.setPen(QPen(op.color, op.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawLine(op.line);
                break;
            case FloorOp::Kind::Fill:
                p.fillRect(op.rect, op.color);
                break;
            }
        }
        // The series: every point, every segment.
        for (int i = 0; i < polyline.size(); ++i)
            polyline[i] = QPoint(body.left() + int(i * xs),
                                 body.top() + int(body.height() - plan.heights[std::size_t(i)] * ys));
        p.setClipRect(body);
        p.setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(polyline);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AltitudePlotFloor)->Unit(benchmark::kMillisecond);

#ifdef TOLVANE_HAVE_QCUSTOMPLOT
// The same plot in QCustomPlot: title, axis texts, ticks every 1000 frames and
// 5000 m, solid black grid, a blue 1 px line, nothing antialiased, drawn onto a
// fresh transparent picture with its layout redone each time.
void BM_AltitudePlotQCustomPlot(benchmark::State &state) {
    const bool adaptive = state.range(0) != 0;
    QCustomPlot plot;
    plot.resize(kWidth, kHeight);
    plot.setBackground(Qt::NoBrush);
    plot.setNotAntialiasedElements(QCP::aeAll);
    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->addElement(
        0, 0,
        new QCPTextElement(&plot, QStringLiteral("Radiosonde Altitude Plot"), toolkitFont("Times", 32)));
    plot.xAxis->setLabel(QStringLiteral("Frame number (seconds since power on)"));
    plot.yAxis->setLabel(QStringLiteral("Altitude (meters)"));
    QSharedPointer<QCPAxisTickerFixed> xTicks(new QCPAxisTickerFixed), yTicks(new QCPAxisTickerFixed);
    xTicks->setTickStep(1000);
    yTicks->setTickStep(5000);
    plot.xAxis->setTicker(xTicks);
    plot.yAxis->setTicker(yTicks);
    for (QCPAxis *axis : {plot.xAxis, plot.yAxis}) {
        axis->grid()->setPen(QPen(Qt::black, 1));
        axis->setSubTicks(false);
    }
    plot.xAxis->setRange(0, kFloorPoints);
    plot.yAxis->setRange(0, 35000);
    QVector<double> keys, values;
    for (int i = 0; i < kFloorPoints; ++i) {
        keys << i;
        values << flightHeight(i, kFloorPoints);
    }
    QCPGraph *graph = plot.addGraph();
    graph->setData(keys, values, true);
    graph->setPen(QPen(QColor(0, 0, 255), 1));
    graph->setAdaptiveSampling(adaptive);
    for (auto _ : state) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QCPPainter painter(&image);
        plot.toPainter(&painter, kWidth, kHeight);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AltitudePlotQCustomPlot)->ArgName("adaptive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char **argv) {
    std::vector<BenchRatio> ratios{
        {"altitude plot, 20,000 points / floor", "BM_DrawAltitudePlot/20000", "BM_AltitudePlotFloor"},
        {"QCustomPlot, adaptive sampling off / floor", "BM_AltitudePlotQCustomPlot/adaptive:0",
         "BM_AltitudePlotFloor"},
        {"QCustomPlot, adaptive sampling on / floor", "BM_AltitudePlotQCustomPlot/adaptive:1",
         "BM_AltitudePlotFloor"},
        {"altitude plot, 20,000 points / QCustomPlot adaptive on", "BM_DrawAltitudePlot/20000",
         "BM_AltitudePlotQCustomPlot/adaptive:1"},
    };
    for (const char *n : {"50000", "100000", "155000", "200000", "500000", "1000000"})
        ratios.push_back({std::string("altitude plot, ") + n + " points / 20,000 points",
                          std::string("BM_DrawAltitudePlot/") + n, "BM_DrawAltitudePlot/20000"});
    return runQtBenchmarks<QApplication>(argc, argv, ratios);
}
