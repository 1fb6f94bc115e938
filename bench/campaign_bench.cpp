// The whole autoplay campaign on the headless host, from a first install to the win of
// level 30: how many seconds of the game's virtual clock run per second of wall time.
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/strike_types.hpp"
#include "host/headless/autoplay_runner.hpp"

namespace qf {
namespace {

void BM_AutoplayCampaign(benchmark::State& state) {
    registerStrikeTypes();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qf-campaign-bench-" + std::to_string(::getpid()));
    double simulated = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);  // every run is a first install
        state.ResumeTiming();
        HeadlessOptions options;
        options.session.dataDir = dir;
        options.session.contentDir = QF_CONTENT_DIR;
        options.session.reachability = Reachability::NotReachable;
        options.autoplay = true;
        std::ostringstream out, err;
        AutoplayReport report;
        if (runAutoplay(options, out, err, &report) != 0) {
            state.SkipWithError(("the campaign did not finish: " + err.str()).c_str());
            break;
        }
        simulated += report.simulatedSeconds;
        frames += report.frames;
    }
    std::filesystem::remove_all(dir);
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayCampaign)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();
