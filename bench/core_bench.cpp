// The core's share of start-up: loading the layouts and reading the rosters into home
// rows, without any widget.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/game_manager.h"
#include "bench_manager.h"
#include "engine/data_folder.h"
#include "engine/delayed_calls.h"
#include "engine/random_source.h"

namespace {

namespace fs = std::filesystem;

void BM_CoreStartup(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "driftlog-core-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "info.data");
    out << "True\n";
    for (int i = 0; i < state.range(0); ++i) out << "Sheet " << i << "\n";
  }
  std::ofstream(dir / "infoDrone.data") << "True\n";
  std::ofstream(dir / "infoShip.data") << "True\n";
  driftlog::engine::DataFolder data(dir);
  driftlog::engine::ManualDelayedCalls delayed;
  driftlog::engine::RandomSource random(1u);
  driftlog::bench::NoAppControl app;
  for (auto _ : state) {
    auto manager = driftlog::GameManager::create({data, delayed, random, app});
    manager.value()->start();
    benchmark::DoNotOptimize(manager.value()->scene().generation());
  }
  fs::remove_all(dir);
}

BENCHMARK(BM_CoreStartup)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
