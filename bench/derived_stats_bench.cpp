// The recomputation of every derived number of a character sheet with all its skill rows
// filled and 100 weapons, with the two saves it makes (skill totals, attacks), and one save
// alone, so the computation's own share is the difference.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_manager.h"
#include "bench_manager.h"
#include "engine/data_folder.h"
#include "engine/delayed_calls.h"
#include "engine/random_source.h"
#include "lists/item_lists.h"
#include "sheet/character_file.h"
#include "sheet/derived_stats.h"

namespace {

namespace fs = std::filesystem;
using driftlog::GameManager;

constexpr int kWeapons = 100;
constexpr const char* kName = "Bench";

// An open sheet "Bench": every skill row with ranks and a misc bonus, every class skill
// marked, five profession skills, the armor and attack fields set and 100 weapons.
class DerivedSheet {
 public:
  DerivedSheet() : bench_("driftlog-derived-bench", kName) {
    gm().characterFile().abrirFicha(kName);
    gm().state().record.habilidades = {16, 14, 12, 10, 8, 13};
    gm().state().record.bab = 5;
    const driftlog::engine::Scene& scene = gm().scene();
    const auto& page3 = scene.fields("canvasFicha3");
    for (std::size_t i = 0; i < page3.inputs.size(); ++i) {
      page3.inputs[i]->setText(std::to_string(i % 7));
    }
    for (driftlog::engine::Element* toggle : page3.toggles) toggle->setChecked(true);
    for (int x = 241; x <= 289; x += 12) page3.labels[x].setText("Cook (INT)");
    for (const char* page : {"canvasFicha41", "canvasFicha42"}) {
      for (driftlog::engine::Element* input : scene.fields(page).inputs) input->setText("2");
    }
    const driftlog::ListSpec& weapons = driftlog::listSpec(driftlog::ListId::Arma);
    for (int row = 0; row < kWeapons; ++row) {
      gm().itemLists().rebuildRow(driftlog::ListId::Arma,
                                  driftlog::RowRecord(weapons.recordLength, "1D6 P"));
    }
    static_cast<void>(gm().derivedStats().aplicarBonusClass());
  }
  GameManager& gm() { return bench_.gm(); }

 private:
  driftlog::bench::BenchManager bench_;
};

void BM_EscribirHabilidadesModificador(benchmark::State& state) {
  DerivedSheet sheet;
  for (auto _ : state) {
    if (!sheet.gm().derivedStats().escribirHabilidadesModificador()) {
      state.SkipWithError("a field of the bench sheet is not an integer");
      break;
    }
  }
}

void BM_OneSave(benchmark::State& state) {
  DerivedSheet sheet;
  for (auto _ : state) sheet.gm().characterFile().guardar();
}

BENCHMARK(BM_EscribirHabilidadesModificador)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
