// The map picture's cost: DrawMap at 1072 x 492 with the shipped state and
// county outlines, the icons and a 20,000-point track, at the opening scale
// and zoomed out to the whole country.
#include "bench/bench_support.h"
#include "map/map_drawing.h"
#include "map/map_icons.h"
#include "map/map_outlines.h"
#include "map/map_resources.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>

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

void BM_DrawMap(benchmark::State &state, double centerLat, double centerLon, double mapScale) {
    MapScene scene = fixture().scene;
    scene.view.centerLat = centerLat;
    scene.view.centerLon = centerLon;
    scene.view.mapScale = mapScale;
    for (auto _ : state) {
        std::shared_ptr<Picture> pic = DrawMap(scene, 1072, 492);
        benchmark::DoNotOptimize(pic.get());
    }
}
// The opening view: centred on home at scale 50,000.
BENCHMARK_CAPTURE(BM_DrawMap, home_scale_50000, 38.9, -77.0, 50000.0)->Unit(benchmark::kMillisecond);
// Zoomed out eight times (50,000 / 1.3^8, about 6,130): the lower 48 states fill the width.
BENCHMARK_CAPTURE(BM_DrawMap, whole_country, 38.0, -96.0, 50000.0 / std::pow(1.3, 8))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runQtBenchmarks<QGuiApplication>(argc, argv);
}
