#include "app/home_summaries.h"

#include <unordered_set>

#include "app/game_manager.h"
#include "sheet/summary_bar.h"

namespace driftlog {
namespace {

constexpr std::string_view kHomeList = "padrePersonaje";
constexpr std::string_view kCharacterTag = "personaje";
// A character row's second label says what the row is.
constexpr std::size_t kKindLabel = 1;
constexpr std::string_view kKind = "Character";

}  // namespace

HomeSummaries::HomeSummaries(GameManager& manager) : gm_(manager) {}

void HomeSummaries::load() {
  const engine::DataFolder& data = gm_.services().data;
  if (!data.exists(kFile)) return;
  engine::Result<std::vector<std::string>> lines = data.readLines(kFile);
  // The file only saves reading the sheets; without it the rows show their kind alone.
  if (!lines) return;
  const std::vector<std::string>& saved = gm_.state().listaPersonaje.names();
  const std::unordered_set<std::string_view> names(saved.begin(), saved.end());
  for (const std::string& line : lines.value()) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string name = line.substr(0, tab);
    if (!names.contains(name)) continue;
    texts_[std::move(name)] = line.substr(tab + 1);
  }
  // One walk over the rows: looking each name up would read the whole list once per name.
  engine::Element* list = gm_.scene().listParent(kHomeList);
  if (list == nullptr || texts_.empty()) return;
  for (engine::Element* row : gm_.scene().rows(*list)) {
    if (row->tag() != kCharacterTag) continue;
    if (auto it = texts_.find(row->name()); it != texts_.end()) show(*row, it->second);
  }
}

void HomeSummaries::follow() {
  const SharedState& state = gm_.state();
  if (state.openSheet != SheetKind::Character || state.editar) return;
  const std::string& name = state.record.nombreArchivo;
  if (!state.listaPersonaje.contains(name)) return;
  const std::string text = gm_.summaryBar().identity();
  auto it = texts_.find(name);
  if (it != texts_.end() && it->second == text) return;
  texts_[name] = text;
  show(name, text);
  write();
}

void HomeSummaries::show(const std::string& name, const std::string& text) {
  engine::Scene& scene = gm_.scene();
  engine::Element* list = scene.listParent(kHomeList);
  if (list == nullptr) return;
  if (engine::Element* row = scene.findRow(*list, name, kCharacterTag)) show(*row, text);
}

void HomeSummaries::show(engine::Element& row, const std::string& text) {
  // Not through the scene's cache of field lists, which would keep one per row.
  const std::optional<engine::LabelRef> label = engine::labelAt(row, kKindLabel);
  if (!label) return;
  label->setText(text.empty() ? std::string(kKind) : std::string(kKind) + " · " + text);
}

void HomeSummaries::write() {
  std::vector<std::string> lines;
  for (const auto& [name, text] : texts_) {
    // A name with a tab or a line break cannot be told apart again; such rows show their kind.
    if (name.find_first_of("\t\n\r") != std::string::npos) continue;
    if (gm_.state().listaPersonaje.contains(name)) lines.push_back(name + "\t" + text);
  }
  if (engine::Status written = gm_.services().data.writeLines(kFile, lines); !written) {
    gm_.mostrarMensaje("The home screen's list of classes and levels could not be saved.",
                       written.message());
  }
}

}  // namespace driftlog
