// The map picture's cost: DrawMap at 1072 x 492 with the shipped state and
// county outlines, the icons and a 20,000-point track, at the opening scale
// and zoomed out to the whole country.
//
// Beside each view, its floor: a raw QPainter program drawing the same
// picture (same format, pens and antialiasing) with one drawLines() call per
// outline, the track's dots stamped from one prepared image and the Mercator
// ordinates of outlines and track worked out beforehand. Before the run the
// program says whether the floor's pixels equal the map's; the ratios to the
// floor are printed after it.
//
// The outlines and icons come from the build tree's Resources folder, which
// the build fills; when a file there cannot be read the program names it and
// stops before any drawing.
#include "bench/bench_support.h"
#include "draw/qt_drawing.h"
#include "map/map_drawing.h"
#include "map/map_icons.h"
#include "map/map_outlines.h"
#include "map/map_resources.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

struct Fixture {
    MapLineList states, counties;
    std::vector<MapPointPtr> track;
    MapScene scene;

    Fixture() {
        setMapResourcesFolder(QStringLiteral(TOLVANE_BUILD_DIR "/Resources"));
        ReadMapFiles(states, counties);
        // A flight drifting east-north-east from home over about three hours,
        // with the wobble of a swinging payload.
        const double homeLat = 38.9, homeLon = -77.0;
        for (int i = 0; i < 20000; ++i) {
            auto p = std::make_shared<MapPointClass>();
            p->frame = i;
            p->latitude = homeLat + i * 0.00004 + 0.002 * std::sin(i * 0.05);
            p->longitude = homeLon + i * 0.00009 + 0.002 * std::cos(i * 0.05);
            p->height = i < 10000 ? i * 3.0 : 30000 - (i - 10000) * 3.0;
            track.push_back(p);
        }
        scene.view = homeMapView(homeLat, homeLon);
        scene.countyLines = &counties;
        scene.stateLines = &states;
        scene.track = track;
        scene.homeLat = homeLat;
        scene.homeLon = homeLon;
        scene.launchLat = track.front()->latitude;
        scene.launchLon = track.front()->longitude;
        scene.burstLat = track[10000]->latitude;
        scene.burstLon = track[10000]->longitude;
        scene.landingLat = track.back()->latitude;
        scene.landingLon = track.back()->longitude;
        scene.launchIcon = launch1();
        scene.burstIcon = burst1();
        scene.landingIcon = landing1();
        scene.houseIcon = house();
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

constexpr int kWidth = 1072, kHeight = 492;

MapScene sceneAt(double centerLat, double centerLon, double mapScale) {
    MapScene scene = fixture().scene;
    scene.view.centerLat = centerLat;
    scene.view.centerLon = centerLon;
    scene.view.mapScale = mapScale;
    return scene;
}

void BM_DrawMap(benchmark::State &state, double centerLat, double centerLon, double mapScale) {
    const MapScene scene = sceneAt(centerLat, centerLon, mapScale);
    for (auto _ : state) {
        std::shared_ptr<Picture> pic = DrawMap(scene, kWidth, kHeight);
        benchmark::DoNotOptimize(dynamic_cast<QtPicture &>(*pic).image().constBits());
    }
}

// The floor's picture of a scene. `ordinates` holds the track's Mercator
// ordinates, `dot` the 3 x 3 red dot.
QImage floorMap(const MapScene &scene, const std::vector<double> &ordinates, const QImage &dot,
                std::vector<QLine> &lines) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const MapProjection proj = scene.view.projection(kWidth, kHeight);
    const MapVisibleRange range(proj);
    const auto outlines = [&](const MapLineList &list, const QColor &color, int pen) {
        p.setPen(QPen(color, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const MapLinePtr &l : list) {
            if (!range.shows(*l))
                continue;
            lines.clear();
            QPoint prev;
            for (std::size_t i = 0; i < l->lat.size(); ++i) {
                double x, y;
                proj.projectOrdinate(l->mercator[i], l->lon[i], x, y);
                const QPoint q(static_cast<int>(x), static_cast<int>(y));
                // Segments of no length, and those wholly off one side, draw nothing.
                if (i > 0 && q != prev &&
                    !((q.x() < -4 && prev.x() < -4) || (q.x() > kWidth + 4 && prev.x() > kWidth + 4) ||
                      (q.y() < -4 && prev.y() < -4) || (q.y() > kHeight + 4 && prev.y() > kHeight + 4)))
                    lines.emplace_back(q, prev);
                prev = q;
            }
            // An outline that stays on one pixel shows as that pixel.
            if (lines.empty() && prev.x() >= -4 && prev.x() <= kWidth + 4 && prev.y() >= -4 &&
                prev.y() <= kHeight + 4)
                lines.emplace_back(prev, prev);
            p.drawLines(lines.data(), int(lines.size()));
        }
    };
    outlines(*scene.countyLines, QColor(100, 100, 100), 1);
    outlines(*scene.stateLines, QColor(0, 0, 255), 2);
    for (std::size_t i = 0; i < scene.track.size(); ++i) {
        double x, y;
        proj.projectOrdinate(ordinates[i], scene.track[i]->longitude, x, y);
        if (x > -4 && x < kWidth + 4 && y > -4 && y < kHeight + 4)
            p.drawImage(QPoint(int(x - 2), int(y - 2)), dot);
    }
    p.fillRect(QRect(0, 0, kWidth, 2), Qt::black);
    p.fillRect(QRect(0, kHeight - 2, kWidth, 2), Qt::black);
    p.fillRect(QRect(0, 2, 2, kHeight - 4), Qt::black);
    p.fillRect(QRect(kWidth - 2, 2, 2, kHeight - 4), Qt::black);
    const auto icon = [&](double lat, double lon, const std::shared_ptr<const Picture> &pic) {
        const QImage &img = dynamic_cast<const QtPicture &>(*pic).image();
        double x, y;
        proj.project(lat, lon, x, y);
        p.drawImage(QPoint(int(x - img.width() / 2.0), int(y - img.height() / 2.0)), img);
    };
    icon(scene.launchLat, scene.launchLon, scene.launchIcon);
    icon(scene.burstLat, scene.burstLon, scene.burstIcon);
    icon(scene.landingLat, scene.landingLon, scene.landingIcon);
    icon(scene.homeLat, scene.homeLon, scene.houseIcon);
    p.end();
    return image;
}

QImage redDot() {
    QImage dot(3, 3, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QRectF(0, 0, 3, 3));
    return dot;
}

std::vector<double> trackOrdinates(const MapScene &scene) {
    std::vector<double> out;
    for (const MapPointPtr &p : scene.track)
        out.push_back(mercatorOrdinate(p->latitude));
    return out;
}

void BM_MapFloor(benchmark::State &state, double centerLat, double centerLon, double mapScale) {
    const MapScene scene = sceneAt(centerLat, centerLon, mapScale);
    const std::vector<double> ordinates = trackOrdinates(scene);
    const QImage dot = redDot();
    std::vector<QLine> lines;
    for (auto _ : state) {
        const QImage image = floorMap(scene, ordinates, dot, lines);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Names on stderr each resource the fixture could not read: an outline file
// that gave no outline, an icon that gave no picture. Answers whether all were read.
bool resourcesRead(const Fixture &f) {
    const struct {
        const char *file;
        bool read;
    } files[] = {{"stateline.txt", !f.states.empty()},
                 {"countyline.txt", !f.counties.empty()},
                 {"launch1.png", f.scene.launchIcon != nullptr},
                 {"burst1.png", f.scene.burstIcon != nullptr},
                 {"landing1.png", f.scene.landingIcon != nullptr},
                 {"house.png", f.scene.houseIcon != nullptr}};
    bool all = true;
    for (const auto &r : files) {
        if (r.read)
            continue;
        std::fprintf(stderr, "bench_map: cannot read the map resource %s\n",
                     qPrintable(QDir(mapResourcesFolder()).filePath(QString::fromLatin1(r.file))));
        all = false;
    }
    if (!all)
        std::fprintf(stderr, "bench_map: the build copies the map resources there; "
                             "build the target tolvane_resources_copy (or bench_map) first\n");
    return all;
}

// Tells whether the floor draws the map's pixels.
void compareWithFloor(std::FILE *out, const char *name, double centerLat, double centerLon, double mapScale) {
    const MapScene scene = sceneAt(centerLat, centerLon, mapScale);
    std::vector<QLine> lines;
    const QImage floor = floorMap(scene, trackOrdinates(scene), redDot(), lines);
    const std::shared_ptr<Picture> pic = DrawMap(scene, kWidth, kHeight);
    const QImage &map = dynamic_cast<QtPicture &>(*pic).image();
    long differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differ += map.pixel(x, y) != floor.pixel(x, y);
    std::fprintf(out, "%s: %ld pixels differ between the map and its floor\n", name, differ);
}

// The opening view: centred on home at scale 50,000.
BENCHMARK_CAPTURE(BM_DrawMap, home_scale_50000, 38.9, -77.0, 50000.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapFloor, home_scale_50000, 38.9, -77.0, 50000.0)->Unit(benchmark::kMillisecond);
// Zoomed out eight times (50,000 / 1.3^8, about 6,130): the lower 48 states fill the width.
BENCHMARK_CAPTURE(BM_DrawMap, whole_country, 38.0, -96.0, 50000.0 / std::pow(1.3, 8))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapFloor, whole_country, 38.0, -96.0, 50000.0 / std::pow(1.3, 8))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runQtBenchmarks<QGuiApplication>(
        argc, argv,
        {{"map, home view / floor", "BM_DrawMap/home_scale_50000", "BM_MapFloor/home_scale_50000"},
         {"map, whole country with a 20,000-point track / floor", "BM_DrawMap/whole_country",
          "BM_MapFloor/whole_country"}},
        [](std::FILE *notes) {
            if (!resourcesRead(fixture()))
                return false;
            compareWithFloor(notes, "home_scale_50000", 38.9, -77.0, 50000.0);
            compareWithFloor(notes, "whole_country", 38.0, -96.0, 50000.0 / std::pow(1.3, 8));
            std::fflush(notes);
            return true;
        });
}
