// One whole creation in the core, from the name to the saved first-level sheet: an
// Android Ace Pilot soldier with one feat, the 265 feat rows built and removed on the way.
// Leaving the new sheet between creations is not timed.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/game_manager.h"
#include "bench_manager.h"
#include "engine/scene.h"
#include "sheet/character_file.h"

namespace {

using driftlog::GameManager;

void send(GameManager& gm, const std::string& message) {
  if (!gm.router().send(message)) throw std::runtime_error("refused: " + message);
}

void choose(GameManager& gm, const char* panel, int option) {
  gm.scene().fields(panel).dropdowns.front()->setSelected(option);
}

void BM_WholeCreation(benchmark::State& state) {
  driftlog::bench::BenchManager bench("driftlog-creation-bench", "Seed");
  GameManager& gm = bench.gm();
  int made = 0;
  for (auto _ : state) {
    gm.scene()
        .fields("canvasCrearPersonaje")
        .inputs.front()
        ->setText("Hero " + std::to_string(made++));
    send(gm, "crearPersonaje");
    choose(gm, "canvasSeleccionarRaza", 1);
    send(gm, "siguienteRaza");
    choose(gm, "canvasSeleccionarTheme", 1);
    send(gm, "siguienteTheme");
    choose(gm, "canvasSeleccionarClass", 7);
    send(gm, "siguienteClase");
    send(gm, "siguienteHabilidadesCrear");
    send(gm, "siguienteSkills");
    gm.scene().fields("canvasSeleccionarFeat").toggles.at(0)->setChecked(true);
    send(gm, "siguienteFeat");
    state.PauseTiming();
    gm.characterFile().salirFicha();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_WholeCreation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
