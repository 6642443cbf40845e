#include "creation/finish_steps.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/game_manager.h"
#include "creation/granted_bonuses.h"
#include "creation/pools.h"
#include "creation/spell_counts.h"
#include "engine/integer.h"
#include "engine/text_case.h"
#include "sheet/character_file.h"
#include "sheet/class_skills.h"
#include "sheet/derived_stats.h"
#include "sheet/page_fields.h"
#include "sheet/sheet_navigation.h"
#include "sheet/sheet_pages.h"
#include "sheet/skill_rows.h"

// Sections: positions, the ability step, the skills step, the feat steps and the end of the
// wizard.

namespace driftlog {
namespace {

using engine::Element;
using engine::Scene;
using engine::Status;

constexpr std::string_view kAbilities = "canvasSeleccionarHabilidades";
constexpr std::string_view kSkills = "canvasSeleccionarSkills";
constexpr std::string_view kFeat1 = "canvasSeleccionarFeat";
constexpr std::string_view kFeat2 = "canvasSeleccionarFeat2";
constexpr std::string_view kHome = "canvasInicio";
constexpr std::size_t kLevelLabel = 4;  // canvasFicha1.text[4]
constexpr std::string_view kPleaseSelectOne = "Please select only one.";
constexpr std::array<std::string_view, kAbilityCount> kAbilityNames = {
    "Strength", "Dexterity", "Constitution", "Intelligence", "Wisdom", "Charisma"};

// Ability panel, ability k from 0.
constexpr int scoreInput(int k) { return 2 * k; }
constexpr int upgradeInput(int k) { return 2 * k + 1; }
constexpr int scoreModifier(int k) { return 9 + 7 * k; }
constexpr int upgradeModifier(int k) { return 12 + 7 * k; }
constexpr int kBudgetNote = upgradeModifier(kAbilityCount - 1) + 2;

// Skills panel, the same positions as page 3.
constexpr int kBudgetInput = 0;
constexpr int kSpentNote = 4;

constexpr int kTraitsBox = 160;
constexpr int kFirstUpgradeInput = 8;

// Ancestries that grant a bonus feat.
constexpr std::array<int, 2> kBonusFeatAncestries{2, 76};

// A feat row: its name, then what it needs and gives, read before it is ticked.
constexpr std::size_t kFeatRowName = 0;
constexpr std::size_t kFeatRowSummary = 1;

std::string featSummary(const Feat& feat) {
  const std::string& needs = feat.lines[1];
  const std::string& gives = feat.lines[2];
  return needs.empty() || needs == "-" ? gives : "Needs: " + needs + ".\n" + gives;
}

struct FeatPanel {
  std::string_view panel;
  std::string_view listParent;
  std::string_view rowPrefix;
};
constexpr std::string_view kLevelFeat = "canvasSeleccionarFeatNivel";
constexpr int kLevelFeatPrompt = 1;
constexpr std::string_view kLevelFeatSkipped =
    "No feat was added for this level. To take it later, write it into your traits with "
    "Edit traits on the Profile page.";
// The wizard's two feat steps, then the feat a level-up brings.
constexpr std::array<FeatPanel, 3> kFeatPanels{{
    {kFeat1, "padreFeat1", "ObjetoFeat1"},
    {kFeat2, "padreFeat2", "ObjetoFeat2"},
    {kLevelFeat, "padreFeatNivel", "ObjetoFeat3"},
}};

engine::LabelRef label(const Scene& scene, std::string_view panel, int position) {
  return scene.fields(panel).labels[static_cast<std::size_t>(position)];
}

Element& input(const Scene& scene, std::string_view panel, int position) {
  return *scene.fields(panel).inputs[static_cast<std::size_t>(position)];
}

Status requireFields(const Scene& scene, std::string_view panel, std::size_t inputs,
                     std::size_t labels, std::size_t toggles) {
  const Element* found = scene.panel(panel);
  if (found == nullptr) return Status::error(std::string(panel) + " is missing");
  const engine::FieldLists& lists = scene.fields(*found);
  if (lists.inputs.size() < inputs || lists.labels.size() < labels ||
      lists.toggles.size() < toggles) {
    return Status::error(std::string(panel) + " needs " + std::to_string(inputs) +
                         " input fields, " + std::to_string(labels) + " labels and " +
                         std::to_string(toggles) + " toggles for the wizard");
  }
  return Status::ok();
}

}  // namespace

FinishSteps::FinishSteps(GameManager& manager) : gm_(manager), choice_(manager) {
  registerHandlers();
}

void FinishSteps::registerHandlers() {
  engine::Router& r = gm_.router();
  r.reg("modificarHabilidadesCrear", [this] { modificarHabilidadesCrear(); });
  r.reg("siguienteHabilidadesCrear", [this] { siguienteHabilidadesCrear(); });
  r.reg("sumarTotalSkills2", [this] { sumarTotalSkills2(); });
  r.reg("aplicarBonusClassCrear", [this] { aplicarBonusClassCrear(); });
  r.reg("siguienteSkills", [this] { siguienteSkills(); });
  r.reg("buscarFeat", [this](int panel) { buscarFeat(panel); });
  r.reg("siguienteFeat", [this] { siguienteFeat(); });
  r.reg("siguienteFeat2", [this] { siguienteFeat2(); });
  r.reg("siguienteFeatNivel", [this] { siguienteFeatNivel(); });
  // The level's feat is offered once: skipping it says where it can still be written.
  r.reg("cancelarFeatNivel", [this] {
    cancelarFeatNivel();
    gm_.mostrarMensaje(std::string(kLevelFeatSkipped));
  });
}

Status FinishSteps::checkLayout() const {
  const Scene& scene = gm_.scene();
  for (Status ready : {
           requireFields(scene, kAbilities, 2 * kAbilityCount, kBudgetNote + 1, 0),
           requireFields(scene, kSkills, skillMisc(kFixedSkills - 1) + 1,
                         skillModifier(kFixedSkills - 1) + 1, kFixedSkills),
           requireFields(scene, kFeat1, 1, 0, 0),
           requireFields(scene, kFeat2, 1, 0, 0),
           requireFields(scene, kPage1, 0, kTraitsBox + 1, 0),
           requireFields(scene, kPage2, kFirstUpgradeInput + kAbilityCount, 0, 0),
       }) {
    if (!ready) return ready;
  }
  // The confirm copies field i of the panel onto field i of page 3.
  const engine::FieldLists& panel = scene.fields(kSkills);
  const engine::FieldLists& page = scene.fields(kPage3);
  if (panel.inputs.size() != page.inputs.size() || panel.toggles.size() != page.toggles.size()) {
    return Status::error(std::string(kSkills) + " must hold as many input fields and toggles as " +
                         std::string(kPage3));
  }
  for (const FeatPanel& feats : kFeatPanels) {
    if (scene.listParent(feats.listParent) == nullptr) {
      return Status::error(std::string(feats.panel) + " needs the list " +
                           std::string(feats.listParent));
    }
    if (!scene.fields(feats.panel).toggles.empty()) {
      return Status::error(std::string(feats.panel) + " must hold no toggle besides its rows'");
    }
  }
  const Element* row = scene.rowTemplate("objetoFeat");
  if (row == nullptr || scene.fields(*row).labels.size() <= kFeatRowSummary ||
      scene.fields(*row).toggles.size() != 1) {
    return Status::error("objetoFeat must hold a name label, a summary label and one toggle");
  }
  return choice_.checkLayout();
}

int FinishSteps::rankBudget() const {
  const CharacterRecord& record = gm_.state().record;
  const ClassInfo* info = gm_.rules().classInfo(record.clase);
  return info ? ranksPerLevel(*info, record) : 0;
}

// ---- Ability scores

std::string FinishSteps::readScores() {
  const Scene& scene = gm_.scene();
  std::string unread;
  for (int k = 0; k < kAbilityCount; ++k) {
    for (const bool upgrade : {false, true}) {
      Element& field = input(scene, kAbilities, upgrade ? upgradeInput(k) : scoreInput(k));
      const std::optional<int> score =
          field.text().empty() ? std::optional<int>(0) : engine::parseInteger(field.text());
      field.setInvalid(!score);
      if (!score && unread.empty()) {
        unread = "The " + std::string(kAbilityNames[static_cast<std::size_t>(k)]) +
                 (upgrade ? " upgrade" : "") + " score \"" + field.text() +
                 "\" is not a whole number: write it in digits, such as 14, or leave it empty.";
      }
      if (score && !upgrade && !field.text().empty()) {
        gm_.state().record.habilidades[static_cast<std::size_t>(k)] = *score;
      }
    }
  }
  return unread;
}

void FinishSteps::copyKeyAbilities() {
  const Scene& scene = gm_.scene();
  for (int r = 0; r < kFixedSkills; ++r) {
    label(scene, kSkills, skillModifier(r))
        .setText(label(scene, kAbilities, scoreModifier(kSkillAbility[static_cast<std::size_t>(r)]))
                     .text());
  }
}

void FinishSteps::modificarHabilidadesCrear() {
  // A field that is not a number is marked and shows "?" beside it; Next says what it
  // holds. The other abilities keep following their fields.
  static_cast<void>(readScores());
  const Scene& scene = gm_.scene();
  const CharacterRecord& record = gm_.state().record;
  for (int k = 0; k < kAbilityCount; ++k) {
    const Element& score = input(scene, kAbilities, scoreInput(k));
    if (!score.text().empty()) {
      label(scene, kAbilities, scoreModifier(k))
          .setText(score.invalid() ? std::string(kNotComputed)
                                   : engine::formatInteger(modificador(
                                         record.habilidades[static_cast<std::size_t>(k)])));
    }
    const std::string& upgrade = input(scene, kAbilities, upgradeInput(k)).text();
    if (upgrade.empty()) continue;
    const std::optional<int> raised = engine::parseInteger(upgrade);
    label(scene, kAbilities, upgradeModifier(k))
        .setText(raised ? engine::formatInteger(modificador(*raised)) : std::string(kNotComputed));
  }
  copyKeyAbilities();
  const bool intelligenceRead = !input(scene, kAbilities, scoreInput(kIntelligence)).invalid();
  label(scene, kAbilities, kBudgetNote)
      .setText("Skill ranks to spend: " + (intelligenceRead ? engine::formatInteger(rankBudget())
                                                            : std::string(kNotComputed)));
}

void FinishSteps::siguienteHabilidadesCrear() {
  if (const std::string unread = readScores(); !unread.empty()) {
    gm_.mostrarMensaje(unread);
    return;
  }
  const Scene& scene = gm_.scene();
  for (int k = 0; k < kAbilityCount; ++k) {
    input(scene, kPage2, kFirstUpgradeInput + k)
        .setText(input(scene, kAbilities, upgradeInput(k)).text());
  }
  copyKeyAbilities();
  writePools();
  // The budget first, so the ranks-spent note beside it reads against it.
  input(scene, kSkills, kBudgetInput).setText(engine::formatInteger(rankBudget()));
  sumarTotalSkills2();
  scene.panel(kAbilities)->setVisible(false);
  scene.panel(kSkills)->setVisible(true);
}

// Stamina, resolve and a caster's bonus spells follow Constitution and the key ability, known
// only from here on.
void FinishSteps::writePools() {
  const Scene& scene = gm_.scene();
  CharacterRecord& record = gm_.state().record;
  const ClassInfo* info = gm_.rules().classInfo(record.clase);
  if (info == nullptr) return;
  record.estamina = staminaPerLevel(*info, record);
  const std::string stamina = engine::formatInteger(record.estamina);
  const std::string resolve = engine::formatInteger(resolvePoints(gm_.rules(), record, 1));
  for (const auto& [field, text] :
       {std::pair{kMaxStaminaInput, &stamina}, std::pair{kStaminaInput, &stamina},
        std::pair{kMaxResolveInput, &resolve}, std::pair{kResolveInput, &resolve}}) {
    input(scene, kPage2, field).setText(*text);
  }
  if (info->caster) writeFirstLevelSpellCounts(scene, keyModifier(*info, record.habilidades));
}

// ---- Skills

void FinishSteps::sumarTotalSkills2() {
  const Scene& scene = gm_.scene();
  // A rank edit can train or untrain a class skill.
  writeClassSkillBonuses(scene, kSkills, gm_.state().record.bonusClass);
  const int inputs = static_cast<int>(scene.fields(kSkills).inputs.size());
  if (inputs < 2) return;
  // A field that is not a number is marked and stops only its own row's total.
  std::optional<long long> spent = 0;
  for (int r = 0; skillRanks(r) < inputs; ++r) {
    const std::optional<int> ranks = inputNumber(scene, kSkills, skillRanks(r));
    const std::optional<int> misc =
        skillMisc(r) < inputs ? inputNumber(scene, kSkills, skillMisc(r)) : std::optional<int>(0);
    const std::optional<long long> total =
        sum({ranks, misc, labelNumber(scene, kSkills, skillClassBonus(r)),
             labelNumber(scene, kSkills, skillModifier(r))});
    if (spent && ranks) {
      *spent += *ranks;
    } else {
      spent.reset();
    }
    label(scene, kSkills, skillTotal(r))
        .setText(total ? engine::formatInteger(*total) : std::string(kNotComputed));
  }
  // Guidance only: spending more than the budget is allowed.
  const std::string& budget = input(scene, kSkills, kBudgetInput).text();
  std::string note =
      "Ranks spent: " + (spent ? engine::formatInteger(*spent) : std::string(kNotComputed));
  if (engine::parseInteger(budget)) note += " of " + budget;
  label(scene, kSkills, kSpentNote).setText(note);
}

// The class bonuses follow the marks with every total (sumarTotalSkills2).
void FinishSteps::aplicarBonusClassCrear() { sumarTotalSkills2(); }

void FinishSteps::siguienteSkills() {
  const Scene& scene = gm_.scene();
  const engine::FieldLists& panel = scene.fields(kSkills);
  const engine::FieldLists& page = scene.fields(kPage3);
  for (std::size_t i = 0; i < panel.toggles.size(); ++i) {
    page.toggles[i]->setChecked(panel.toggles[i]->checked());
  }
  for (std::size_t i = 0; i < panel.inputs.size(); ++i) {
    page.inputs[i]->setText(panel.inputs[i]->text());
  }
  scene.panel(kSkills)->setVisible(false);
  scene.panel(kFeat1)->setVisible(true);
  fillFeatRows(1);
}

// ---- Feats

void FinishSteps::fillFeatRows(int panel) {
  const FeatPanel& feats = kFeatPanels[static_cast<std::size_t>(panel - 1)];
  engine::Scene& scene = gm_.scene();
  Element& parent = *scene.listParent(feats.listParent);
  // Rows left by a creation that never reached its feat would otherwise double the list.
  scene.removeRows(parent);
  input(scene, feats.panel, 0).setText("");
  for (const Feat& feat : gm_.rules().feats()) {
    engine::Result<Element*> row =
        scene.createRow(parent, std::string(feats.rowPrefix) + std::to_string(feat.index));
    if (!row) {
      gm_.mostrarMensaje(row.message());
      return;
    }
    const std::vector<engine::LabelRef>& labels = scene.fields(*row.value()).labels;
    labels[kFeatRowName].setText(feat.name);
    labels[kFeatRowSummary].setText(featSummary(feat));
  }
}

void FinishSteps::buscarFeat(int panel) {
  if (panel < 1 || panel > static_cast<int>(kFeatPanels.size())) return;
  const FeatPanel& feats = kFeatPanels[static_cast<std::size_t>(panel - 1)];
  const Scene& scene = gm_.scene();
  const std::string wanted = engine::asciiLowered(input(scene, feats.panel, 0).text());
  for (Element* row : scene.rows(*scene.listParent(feats.listParent))) {
    const std::string& name = scene.fields(*row).labels.front().text();
    row->setVisible(engine::asciiLowered(name).find(wanted) != std::string::npos);
  }
}

int FinishSteps::chosenFeat(std::string_view panel) {
  const std::vector<Element*>& toggles = gm_.scene().fields(panel).toggles;
  int chosen = -1;
  int on = 0;
  for (std::size_t k = 0; k < toggles.size(); ++k) {
    if (!toggles[k]->checked()) continue;
    ++on;
    chosen = static_cast<int>(k);
  }
  if (on != 1) {
    gm_.mostrarMensaje(std::string(kPleaseSelectOne),
                       on == 0 ? std::string("No feat is ticked: tick the one you take.")
                               : std::to_string(on) + " feats are ticked: keep one.");
    return -1;
  }
  return chosen;
}

void FinishSteps::takeFeat(int feat, const FeatChoicePopup::Take& take) {
  const Feat* chosen = gm_.rules().feat(feat);
  if (chosen == nullptr) return;
  if (chosen->asksChoice()) {
    choice_.ask(*chosen, take);
    return;
  }
  take(chosen->text());
}

bool FinishSteps::appendFeat(const std::string& featText, bool creating) {
  const Scene& scene = gm_.scene();
  CharacterRecord& record = gm_.state().record;
  const BonusTotals before = sheetBonuses(gm_.rules(), scene, record);
  engine::LabelRef traits = label(scene, kPage1, kTraitsBox);
  // Each feat starts on a line of its own, also after a feat's benefit or a hand edit that
  // ends mid-line.
  std::string text = traits.text();
  if (!text.empty() && text.back() != '\n') text += '\n';
  traits.setText(text + featText);
  return writeBonusChange(scene, record, before, sheetBonuses(gm_.rules(), scene, record),
                          {.currentPools = creating});
}

void FinishSteps::siguienteFeat() {
  const int feat = chosenFeat(kFeat1);
  if (feat < 0) return;
  takeFeat(feat, [this](const std::string& text) {
    static_cast<void>(appendFeat(text, true));
    engine::Scene& scene = gm_.scene();
    scene.removeRows(*scene.listParent(kFeatPanels[0].listParent));
    const int ancestro = gm_.state().record.ancestro;
    if (std::ranges::find(kBonusFeatAncestries, ancestro) != kBonusFeatAncestries.end()) {
      scene.panel(kFeat2)->setVisible(true);
      scene.panel(kFeat1)->setVisible(false);
      fillFeatRows(2);
      return;
    }
    scene.panel(kFeat1)->setVisible(false);
    finish();
  });
}

void FinishSteps::siguienteFeat2() {
  const int feat = chosenFeat(kFeat2);
  if (feat < 0) return;
  takeFeat(feat, [this](const std::string& text) {
    static_cast<void>(appendFeat(text, true));
    engine::Scene& scene = gm_.scene();
    scene.removeRows(*scene.listParent(kFeatPanels[1].listParent));
    scene.panel(kFeat2)->setVisible(false);
    finish();
  });
}

// ---- The feat of an odd character level

bool FinishSteps::featAt(int characterLevel) {
  return characterLevel >= 3 && characterLevel <= 20 && characterLevel % 2 == 1;
}

void FinishSteps::offerLevelFeat(int characterLevel) {
  engine::Scene& scene = gm_.scene();
  fillFeatRows(3);
  label(scene, kLevelFeat, kLevelFeatPrompt)
      .setText("Character level " + engine::formatInteger(characterLevel) +
               " brings a new feat. Tick one; its text joins your traits.");
  scene.panel(kLevelFeat)->setVisible(true);
}

void FinishSteps::siguienteFeatNivel() {
  const int feat = chosenFeat(kLevelFeat);
  if (feat < 0) return;
  takeFeat(feat, [this](const std::string& text) {
    // A feat that adds to a number has every total follow; the sheet is saved either way.
    if (appendFeat(text, false)) static_cast<void>(gm_.derivedStats().recomputeAll());
    cancelarFeatNivel();
    gm_.characterFile().guardar();
  });
}

void FinishSteps::cancelarFeatNivel() {
  engine::Scene& scene = gm_.scene();
  scene.removeRows(*scene.listParent(kFeatPanels[2].listParent));
  scene.panel(kLevelFeat)->setVisible(false);
}

// ---- The end of the wizard

void FinishSteps::finish() {
  engine::Scene& scene = gm_.scene();
  scene.panel(kHome)->setVisible(false);
  scene.panel(kSheet)->setVisible(true);
  gm_.sheetNavigation().menuInferior(1);
  gm_.state().editar = false;
  // Loading writes the character level; a new character shows it from the start.
  scene.fields("canvasFicha1")
      .labels[kLevelLabel]
      .setText(engine::formatInteger(gm_.state().record.characterLevel()));
  // Every derived number, initiative included, whatever the feat steps were: the pages got
  // marks and scores but not what follows from them. The character is saved anyway.
  static_cast<void>(gm_.derivedStats().recomputeAll());
  gm_.characterFile().guardar();
  clearPanels();
}

void FinishSteps::clearPanels() {
  const Scene& scene = gm_.scene();
  for (Element* field : scene.fields(kAbilities).inputs) field->setText("");
  for (int k = 0; k < kAbilityCount; ++k) {
    label(scene, kAbilities, scoreModifier(k)).setText("0");
    label(scene, kAbilities, upgradeModifier(k)).setText("");
  }
  label(scene, kAbilities, kBudgetNote).setText("");
  const engine::FieldLists& skills = scene.fields(kSkills);
  for (Element* field : skills.inputs) field->setText("");
  for (std::size_t r = 0; r < skills.toggles.size(); ++r) {
    skills.toggles[r]->setChecked(false);
    const int row = static_cast<int>(r);
    for (int position : {skillTotal(row), skillClassBonus(row), skillModifier(row)}) {
      label(scene, kSkills, position).setText("0");
    }
  }
  label(scene, kSkills, kSpentNote).setText("Ranks spent: 0");
  for (const FeatPanel& feats : kFeatPanels) input(scene, feats.panel, 0).setText("");
}

}  // namespace driftlog
