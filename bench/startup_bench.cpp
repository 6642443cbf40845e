// Start-up of driftlog to its first shown home screen, with 0 and with 1,000 saved
// sheets, beside a bare Qt window: wall time per start and the peak resident memory of
// the started process ("peak_rss_kb"). Both programs run on the offscreen platform.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the program to its end and returns its peak resident memory in KiB.
long runOnce(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return usage.ru_maxrss;
}

// A data folder with `sheets` saved names spread over the three rosters.
fs::path dataFolder(int sheets) {
  const fs::path dir = fs::temp_directory_path() / ("driftlog-bench-" + std::to_string(sheets));
  fs::remove_all(dir);
  fs::create_directories(dir / "Drone");
  fs::create_directories(dir / "Ship");
  const char* files[] = {"info.data", "infoDrone.data", "infoShip.data"};
  for (int kind = 0; kind < 3; ++kind) {
    std::ofstream out(dir / files[kind]);
    out << "True\n";
    for (int i = kind; i < sheets; i += 3) out << "Sheet " << i << "\n";
  }
  return dir;
}

fs::path emptyScript() {
  const fs::path script = fs::temp_directory_path() / "driftlog-bench.drift";
  std::ofstream(script) << "# quit at once\n";
  return script;
}

void report(benchmark::State& state, long peakKb) {
  state.counters["peak_rss_kb"] = benchmark::Counter(static_cast<double>(peakKb));
}

void BM_BareWindow(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) peak = runOnce({DRIFTLOG_BARE_WINDOW, "-platform", "offscreen"});
  report(state, peak);
}

void BM_DriftlogStartup(benchmark::State& state) {
  const fs::path data = dataFolder(static_cast<int>(state.range(0)));
  const fs::path script = emptyScript();
  long peak = 0;
  for (auto _ : state) {
    peak = runOnce({DRIFTLOG_BINARY, "-platform", "offscreen", "--data-dir", data.string(),
                    "--script", script.string()});
  }
  report(state, peak);
  fs::remove_all(data);
}

BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DriftlogStartup)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
