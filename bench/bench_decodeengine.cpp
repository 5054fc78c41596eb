// Demodulation speed of the stand-in engine: one hour of 48,000 Hz audio (a
// generated minute of Mark IIa flight with noise, sixty times over) through the
// decoder on one core, for each method. The "realtime" counter is audio seconds
// decoded per second of wall time; the goal is at least 200.
#include "decodeengine/demodulator.h"
#include "tools/sondegen_lib.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRate = 48000;
constexpr int kMinute = 60;

const std::vector<int16_t> &minuteOfSignal() {
    static const std::vector<int16_t> audio = [] {
        sondegen::FlightOptions f;
        f.type = 1;
        f.count = kMinute;
        sondegen::SignalOptions o;
        o.rate = kRate;
        o.noise = 500;
        o.badEvery = 10;
        return sondegen::renderSignal(sondegen::simulateFlight(f), o);
    }();
    return audio;
}

void demodulateOneHour(benchmark::State &state) {
    const auto &audio = minuteOfSignal();
    decodeengine::DecoderSettings s;
    s.type = 1;
    s.mark2.method = decodeengine::Method(state.range(0));
    int64_t lines = 0;
    for (auto _ : state) {
        decodeengine::SondeDecoder decoder;
        decoder.setSettings(s);
        std::string text;
        for (int m = 0; m < 60; ++m) {
            // The application's feed: one-second chunks.
            for (size_t at = 0; at < audio.size(); at += kRate)
                decoder.process(audio.data() + at, kRate, kRate, text);
            lines += int64_t(std::count(text.begin(), text.end(), '\n'));
            text.clear();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["realtime"] =
        benchmark::Counter(3600.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lines"] = double(lines) / double(state.iterations());
}

} // namespace

BENCHMARK(demodulateOneHour)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("method")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK_MAIN();
