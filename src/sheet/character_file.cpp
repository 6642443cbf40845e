#include "sheet/character_file.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/game_manager.h"
#include "app/shell.h"
#include "engine/integer.h"
#include "lists/item_lists.h"
#include "sheet/derived_stats.h"
#include "sheet/sheet_pages.h"

// Sections: the file's groups, laying out lines, reading, writing, then the handlers.

namespace driftlog {
namespace {

using engine::Element;
using engine::FieldLists;
using engine::Result;
using engine::Status;

constexpr std::string_view kVersion = "0.2";
// Files of this version have no level lines for classes 11 and 12.
constexpr std::string_view kOldVersion = "0.1";
constexpr std::size_t kOldLevelCount = 10;
constexpr std::string_view kDamaged =
    "This sheet could not be read completely; it will not be saved.";

constexpr std::string_view kHome = "canvasInicio";
constexpr std::string_view kLeave = "canvasSalirFicha";

constexpr int kLevelLabel = 4;  // canvasFicha1: the character level, the sum of the class levels
// Sub-page 4.2 stores only its own attack bonus fields: every weapon row adds one more.
constexpr std::size_t kAttackBonusFields = 3;

constexpr int CharacterRecord::*kRecordNumbers[] = {
    &CharacterRecord::bonusClass, &CharacterRecord::ancestro, &CharacterRecord::vida,
    &CharacterRecord::estamina,   &CharacterRecord::clase,    &CharacterRecord::bab,
    &CharacterRecord::fs,         &CharacterRecord::rs,       &CharacterRecord::ws,
};

// A clear sheet shows the user skills' names empty and their ability modifiers as 0.
struct ClearedLabel {
  int position;
  std::string_view text;
};
constexpr ClearedLabel kPage3Cleared[] = {
    {241, ""}, {249, "0"}, {253, ""}, {261, "0"}, {265, ""}, {273, "0"},
    {277, ""}, {285, "0"}, {289, ""}, {297, "0"}, {302, ""},
};

enum class Group { Version, Levels, RecordNumbers, Abilities, Inputs, Labels, Toggles, List };

// One group of lines of the file. Labels are always stored escaped: a class-table cell can
// hold two lines as well as the free texts can, and a raw break would shift every later line.
struct FileGroup {
  Group kind;
  std::string_view panel = {};
  std::vector<int> labels = {};
  // Inputs: how many of the panel's input fields are stored; 0 means all of them.
  std::size_t inputCount = 0;
  ListId list = ListId::UpgradeArmor;
};

std::vector<int> positions(int first, int last) {
  std::vector<int> out;
  for (int p = first; p <= last; ++p) out.push_back(p);
  return out;
}

const std::vector<FileGroup>& fileGroups() {
  static const std::vector<FileGroup> groups = [] {
    std::vector<FileGroup> g = {
        {Group::Version},
        {Group::Levels},
        {Group::RecordNumbers},
        {Group::Inputs, kPage1},
        {Group::Labels, kPage1, {8, 24}},
        {Group::Labels, kPage1, positions(32, 152)},
        {Group::Labels, kPage1, {160, 162, 164}},
        {Group::Abilities},
        {Group::Inputs, kPage2},
        {Group::Labels, kPage2, {115}},
        {Group::Toggles, kPage2},
        {Group::Inputs, kPage3},
        {Group::Labels, kPage3, {241, 249, 253, 261, 265, 273, 277, 285, 289, 297, 302}},
        {Group::Toggles, kPage3},
        {Group::Inputs, kPage41},
        {Group::Labels, kPage41, {50, 52, 82}},
        {Group::List, {}, {}, 0, ListId::UpgradeArmor},
        {Group::Inputs, kPage42, {}, kAttackBonusFields},
        {Group::List, {}, {}, 0, ListId::Arma},
        {Group::Inputs, kPage43},
    };
    for (ListId spells : {ListId::Cantrip, ListId::Spell1, ListId::Spell2, ListId::Spell3,
                          ListId::Spell4, ListId::Spell5, ListId::Spell6}) {
      g.push_back({Group::List, {}, {}, 0, spells});
    }
    g.push_back({Group::Inputs, kPage51});
    for (ListId list : {ListId::Equipo, ListId::Aumento, ListId::Nota}) {
      g.push_back({Group::List, {}, {}, 0, list});
    }
    return g;
  }();
  return groups;
}

std::size_t storedInputs(const FileGroup& group, const FieldLists& fields) {
  return group.inputCount == 0 ? fields.inputs.size()
                               : std::min(group.inputCount, fields.inputs.size());
}

// Lays out the file, one value per line.
class FileText {
 public:
  explicit FileText(std::string& out) : out_(out) { out_.clear(); }

  // A value that cannot hold a line break: a number, a toggle, a single-line input.
  void plain(std::string_view text) {
    out_.append(text);
    out_ += '\n';
  }
  void number(long long value) { plain(engine::formatInteger(value)); }

  // A multi-line text: each line break (LF, CR or CRLF) becomes "~".
  void escaped(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n' && text[i] != '\r') continue;
      out_.append(text, start, i - start);
      out_ += '~';
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    out_.append(text, start);
    out_ += '\n';
  }

  // List records hold their multi-line values escaped already, so they are laid out as
  // they are and checked once; a stray break is escaped rather than left to shift every
  // later line of the file.
  void records(const ItemList& list) {
    const std::size_t start = out_.size();
    std::size_t values = 0;
    for (const RowRecord& record : list) {
      for (const std::string& value : record) plain(value);
      values += record.size();
    }
    const std::string_view laidOut = std::string_view(out_).substr(start);
    if (static_cast<std::size_t>(std::count(laidOut.begin(), laidOut.end(), '\n')) == values &&
        laidOut.find('\r') == std::string_view::npos) {
      return;
    }
    out_.resize(start);
    for (const RowRecord& record : list) {
      for (const std::string& value : record) escaped(value);
    }
  }

 private:
  std::string& out_;
};

std::string unescape(std::string_view line) {
  std::string out(line);
  std::replace(out.begin(), out.end(), '~', '\n');
  return out;
}

// The file of a character, refused when the name would leave the data folder's top level
// (the folder itself accepts paths such as "Drone/x", which would land among the drones).
Result<std::string> fileOf(std::string_view name) {
  std::string file = std::string(name) + ".data";
  if (!engine::DataFolder::isPlainName(file)) {
    return Status::error("\"" + std::string(name) +
                         "\" is not a plain file name, so no sheet is kept under it.");
  }
  return file;
}

// Fills the open sheet from the lines of a file, group by group. Reading stops at the end
// of the file or at a number line that is not an integer; what was read stays in place.
class SheetLoader {
 public:
  enum class Outcome { Complete, EndedEarly, Damaged };

  SheetLoader(GameManager& gm, const std::vector<std::string>& lines) : gm_(gm), lines_(lines) {}

  Outcome run() {
    for (const FileGroup& group : fileGroups()) {
      if (!read(group)) return outcome_;
      if (group.kind == Group::Inputs && group.panel == kPage1) {
        labels(kPage1)[kLevelLabel].setText(
            engine::formatInteger(gm_.state().record.characterLevel()));
      }
    }
    return Outcome::Complete;
  }

 private:
  bool stop(Outcome why) {
    outcome_ = why;
    return false;
  }

  // The next line, or nullptr once the file has ended.
  const std::string* next() {
    if (at_ == lines_.size()) {
      stop(Outcome::EndedEarly);
      return nullptr;
    }
    return &lines_[at_++];
  }

  bool number(int& target) {
    const std::string* line = next();
    if (line == nullptr) return false;
    const std::optional<int> value = engine::parseInteger(*line);
    if (!value) return stop(Outcome::Damaged);
    target = *value;
    return true;
  }

  const std::vector<engine::LabelRef>& labels(std::string_view panel) const {
    return gm_.scene().fields(panel).labels;
  }

  bool read(const FileGroup& group) {
    CharacterRecord& record = gm_.state().record;
    switch (group.kind) {
      case Group::Version: {
        const std::string* version = next();
        if (version == nullptr) return false;
        levelCount_ = *version == kOldVersion ? kOldLevelCount : record.level.size();
        return true;
      }
      case Group::Levels:
        for (std::size_t c = 0; c < levelCount_; ++c) {
          if (!number(record.level[c])) return false;
        }
        return true;
      case Group::RecordNumbers:
        for (int CharacterRecord::*field : kRecordNumbers) {
          if (!number(record.*field)) return false;
        }
        return true;
      case Group::Abilities:
        for (int& score : record.habilidades) {
          if (!number(score)) return false;
        }
        return true;
      case Group::Inputs: {
        const FieldLists& fields = gm_.scene().fields(group.panel);
        for (std::size_t i = 0; i < storedInputs(group, fields); ++i) {
          const std::string* line = next();
          if (line == nullptr) return false;
          fields.inputs[i]->setText(*line);
        }
        return true;
      }
      case Group::Labels: {
        const std::vector<engine::LabelRef>& all = labels(group.panel);
        for (int position : group.labels) {
          const std::string* line = next();
          if (line == nullptr) return false;
          all[static_cast<std::size_t>(position)].setText(unescape(*line));
        }
        return true;
      }
      case Group::Toggles:
        for (Element* toggle : gm_.scene().fields(group.panel).toggles) {
          const std::string* line = next();
          if (line == nullptr) return false;
          toggle->setChecked(*line == "True");
        }
        return true;
      case Group::List:
        return list(group.list);
    }
    return true;
  }

  // A record cut short by the end of the file is kept, its missing values empty.
  bool list(ListId id) {
    int count = 0;
    if (!number(count)) return false;
    if (count < 0) return stop(Outcome::Damaged);
    const std::size_t length = listSpec(id).recordLength;
    for (int row = 0; row < count; ++row) {
      RowRecord record;
      record.reserve(length);
      while (record.size() < length && at_ < lines_.size()) record.push_back(lines_[at_++]);
      if (record.empty()) return stop(Outcome::EndedEarly);
      const bool whole = record.size() == length;
      record.resize(length);
      gm_.itemLists().rebuildRow(id, std::move(record));
      if (!whole) return stop(Outcome::EndedEarly);
    }
    return true;
  }

  GameManager& gm_;
  const std::vector<std::string>& lines_;
  std::size_t at_ = 0;
  std::size_t levelCount_ = 0;
  Outcome outcome_ = Outcome::Complete;
};

// Every group of the file, in order, from the record, the pages and the lists as they are.
void writeGroups(const SharedState& s, const engine::Scene& scene, FileText& file) {
  for (const FileGroup& group : fileGroups()) {
    switch (group.kind) {
      case Group::Version:
        file.plain(kVersion);
        break;
      case Group::Levels:
        for (int levels : s.record.level) file.number(levels);
        break;
      case Group::RecordNumbers:
        for (int CharacterRecord::*field : kRecordNumbers) file.number(s.record.*field);
        break;
      case Group::Abilities:
        for (int score : s.record.habilidades) file.number(score);
        break;
      case Group::Inputs: {
        // Stored inputs are single-line (checkLayout), and those never hold a break.
        const FieldLists& fields = scene.fields(group.panel);
        for (std::size_t i = 0; i < storedInputs(group, fields); ++i) {
          file.plain(fields.inputs[i]->text());
        }
        break;
      }
      case Group::Labels: {
        const std::vector<engine::LabelRef>& labels = scene.fields(group.panel).labels;
        for (int position : group.labels) {
          file.escaped(labels[static_cast<std::size_t>(position)].text());
        }
        break;
      }
      case Group::Toggles:
        for (const Element* toggle : scene.fields(group.panel).toggles) {
          file.plain(toggle->checked() ? "True" : "False");
        }
        break;
      case Group::List: {
        const ItemList& list = s.lists[group.list];
        file.number(static_cast<long long>(list.size()));
        file.records(list);
        break;
      }
    }
  }
}

}  // namespace

CharacterFile::CharacterFile(GameManager& manager) : gm_(manager) { registerHandlers(); }

void CharacterFile::registerHandlers() {
  engine::Router& r = gm_.router();
  r.reg("guardar", [this] { guardar(); });
  r.reg("abrirFicha", [this](const std::string& nombre) { abrirFicha(nombre); });
  r.reg("limpiarFicha", [this] { limpiarFicha(); });
  r.reg("abrirSalirFicha", [this] { abrirSalirFicha(); });
  r.reg("cerrarSalirFicha", [this] { cerrarSalirFicha(); });
  r.reg("salirFicha", [this] { salirFicha(); });
  r.reg("eliminarFicha", [this](const std::string& nombre) { eliminarFicha(nombre); });
}

Status CharacterFile::checkLayout() const {
  const engine::Scene& scene = gm_.scene();
  for (std::string_view name : {kHome, kSheet, kPage1, kPage2, kPage3, kPage4, kPage41, kPage42,
                                kPage43, kPage5, kPage51, kPage52, kPage53, kLeave}) {
    if (scene.panel(name) == nullptr) return Status::error("no panel " + std::string(name));
  }
  if (scene.fields(kPage1).labels.size() <= static_cast<std::size_t>(kLevelLabel)) {
    return Status::error("canvasFicha1 has no level label");
  }
  for (const FileGroup& group : fileGroups()) {
    if (group.panel.empty()) continue;
    const FieldLists& fields = scene.fields(group.panel);
    const std::string panel(group.panel);
    for (int position : group.labels) {
      if (static_cast<std::size_t>(position) >= fields.labels.size()) {
        return Status::error(panel + " has no text[" + std::to_string(position) + "]");
      }
    }
    if (group.kind != Group::Inputs) continue;
    if (fields.inputs.size() < group.inputCount) {
      return Status::error(panel + " has fewer than " + std::to_string(group.inputCount) +
                           " input fields");
    }
    for (std::size_t i = 0; i < storedInputs(group, fields); ++i) {
      if (fields.inputs[i]->multiline()) {
        return Status::error(panel + ".input[" + std::to_string(i) +
                             "] is stored on one line of the file, so it must be single-line");
      }
    }
  }
  return Status::ok();
}

std::string CharacterFile::fileText() const {
  std::string out;
  buildFile(out);
  return out;
}

void CharacterFile::buildFile(std::string& out) const {
  FileText file(out);
  writeGroups(gm_.state(), gm_.scene(), file);
}

void CharacterFile::guardar() {
  const SharedState& s = gm_.state();
  if (s.editar) return;
  Result<std::string> file = fileOf(s.record.nombreArchivo);
  if (!file) {
    gm_.mostrarMensaje(file.message());
    return;
  }
  buildFile(buffer_);
  if (Status written = gm_.services().data.writeFile(file.value(), buffer_); !written) {
    gm_.mostrarMensaje("The sheet could not be saved; its file keeps the last saved version.\n" +
                       written.message());
  }
}

void CharacterFile::abrirFicha(const std::string& nombre) {
  Result<std::string> file = fileOf(nombre);
  if (!file) {
    gm_.mostrarMensaje(file.message());
    return;
  }
  Result<std::vector<std::string>> lines = gm_.services().data.readLines(file.value());
  if (!lines) {
    gm_.mostrarMensaje(lines.message());
    return;
  }

  SharedState& s = gm_.state();
  s.editar = true;
  engine::Scene& scene = gm_.scene();
  scene.panel(kHome)->setVisible(false);
  scene.panel(kSheet)->setVisible(true);
  for (std::string_view page : {kPage1, kPage2, kPage3, kPage4, kPage5}) {
    scene.panel(page)->setVisible(page == kPage1);
  }
  // Whatever the file leaves out must not come from the previous character: a later save
  // would write it into this one's file.
  s.record = CharacterRecord{};
  s.record.nombreArchivo = nombre;
  gm_.itemLists().removeAllRows();
  s.lists.clear();

  const SheetLoader::Outcome outcome = SheetLoader(gm_, lines.value()).run();
  if (outcome == SheetLoader::Outcome::Damaged) {
    // The guard stays set until the sheet is left, so the file is never overwritten by
    // the part that could be read.
    gm_.mostrarMensaje(std::string(kDamaged));
    return;
  }
  s.editar = false;
  // A file that ends early (an abandoned creation leaves an empty one) is shown with its
  // own numbers rather than the previous sheet's, and written only by the player's next
  // edit. Otherwise the skill totals save, which also brings an older file up to date.
  gm_.derivedStats().recomputeAfterReading(outcome == SheetLoader::Outcome::EndedEarly
                                               ? DerivedStats::Saving::Held
                                               : DerivedStats::Saving::Allowed);
}

void CharacterFile::limpiarFicha() {
  SharedState& s = gm_.state();
  engine::Scene& scene = gm_.scene();
  s.editar = true;
  auto emptyInputs = [&scene](std::string_view panel) {
    for (Element* input : scene.fields(panel).inputs) input->setText("");
  };
  auto switchOff = [&scene](std::string_view panel) {
    for (Element* toggle : scene.fields(panel).toggles) toggle->setChecked(false);
  };

  // Rows go first: every field list below is then the page's own.
  gm_.itemLists().removeAllRows();

  for (const FileGroup& group : fileGroups()) {
    if (group.kind != Group::Labels || group.panel == kPage3) continue;
    const std::vector<engine::LabelRef>& labels = scene.fields(group.panel).labels;
    for (int position : group.labels) labels[static_cast<std::size_t>(position)].setText("");
  }
  const std::vector<engine::LabelRef>& page3 = scene.fields(kPage3).labels;
  for (const ClearedLabel& label : kPage3Cleared) {
    page3[static_cast<std::size_t>(label.position)].setText(std::string(label.text));
  }
  for (std::string_view page : {kPage1, kPage2, kPage3, kPage41, kPage42, kPage43, kPage51}) {
    emptyInputs(page);
  }
  switchOff(kPage2);
  switchOff(kPage3);

  // Pages 4 and 5 open on their first tab next time.
  scene.panel(kPage4)->setVisible(false);
  scene.panel(kPage41)->setVisible(true);
  scene.panel(kPage42)->setVisible(false);
  scene.panel(kPage43)->setVisible(false);
  scene.panel(kPage5)->setVisible(false);
  scene.panel(kPage51)->setVisible(true);
  scene.panel(kPage52)->setVisible(false);
  scene.panel(kPage53)->setVisible(false);
  s.editar = false;
}

void CharacterFile::abrirSalirFicha() { gm_.scene().panel(kLeave)->setVisible(true); }

void CharacterFile::cerrarSalirFicha() { gm_.scene().panel(kLeave)->setVisible(false); }

void CharacterFile::salirFicha() {
  guardar();
  limpiarFicha();
  engine::Scene& scene = gm_.scene();
  scene.panel(kLeave)->setVisible(false);
  scene.panel(kSheet)->setVisible(false);
  scene.panel(kHome)->setVisible(true);
  gm_.services().delayed.cancelAll();
}

void CharacterFile::eliminarFicha(const std::string& nombre) {
  gm_.state().listaPersonaje.remove(nombre);
  gm_.shell().escribirInfo();
  gm_.shell().removeHomeRow(SheetKind::Character, nombre);
  Result<std::string> file = fileOf(nombre);
  if (!file) {
    gm_.mostrarMensaje(file.message());
    return;
  }
  if (Status removed = gm_.services().data.remove(file.value()); !removed) {
    gm_.mostrarMensaje(removed.message());
  }
}

}  // namespace driftlog
