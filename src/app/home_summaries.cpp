#include "app/home_summaries.h"

#include <algorithm>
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
  engine::Result<std::string> file = data.readFile(kFile);
  // The file only saves reading the sheets; without it the rows show their kind alone.
  if (!file) return;
  const std::vector<std::string>& saved = gm_.state().listaPersonaje.names();
  std::unordered_map<std::string, std::string> read;
  read.reserve(saved.size());
  for (std::string_view line : engine::DataFolder::splitLines(file.value())) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    read.insert_or_assign(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
  // Only saved characters' lines stay; moving the entries over copies nothing.
  texts_.reserve(saved.size());
  for (const std::string& name : saved) {
    if (auto entry = read.extract(name)) texts_.insert(std::move(entry));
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
  std::string shown(kKind);
  if (!text.empty()) {
    constexpr std::string_view kBetween = " · ";
    shown.reserve(kKind.size() + kBetween.size() + text.size());
    shown.append(kBetween).append(text);
  }
  // Not through the scene's cache of field lists, which would keep one per row.
  engine::setLabelAt(row, kKindLabel, std::move(shown));
}

void HomeSummaries::write() {
  // In the order of the names, whatever order the table holds them in.
  std::vector<const std::pair<const std::string, std::string>*> saved;
  saved.reserve(texts_.size());
  for (const auto& entry : texts_) saved.push_back(&entry);
  std::sort(saved.begin(), saved.end(), [](auto* a, auto* b) { return a->first < b->first; });
  const std::vector<std::string>& roster = gm_.state().listaPersonaje.names();
  const std::unordered_set<std::string_view> names(roster.begin(), roster.end(), roster.size());
  std::vector<std::string> lines;
  for (const auto* entry : saved) {
    const auto& [name, text] = *entry;
    // A name with a tab or a line break cannot be told apart again; such rows show their kind.
    if (name.find_first_of("\t\n\r") != std::string::npos) continue;
    if (names.contains(name)) lines.push_back(name + "\t" + text);
  }
  if (engine::Status written = gm_.services().data.writeLines(kFile, lines); !written) {
    gm_.mostrarMensaje("The home screen's list of classes and levels could not be saved.",
                       written.message());
  }
}

}  // namespace driftlog
