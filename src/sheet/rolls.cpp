#include "sheet/rolls.h"

#include <array>
#include <utility>

#include "app/game_manager.h"
#include "engine/integer.h"
#include "sheet/dice_roll.h"
#include "sheet/sheet_pages.h"

namespace driftlog {
namespace {

constexpr std::string_view kWeaponTag = "Weapon";
constexpr int kInitiative = 29;
// A weapon row shows the weapon's name in label 1 and its damage in label 7.
constexpr std::size_t kWeaponName = 1;
constexpr std::size_t kWeaponDamage = 7;
// The upgrade modifier sits three labels after the ability's modifier.
constexpr int kUpgradeOffset = 3;

// Roll titles by the position of the label the roll reads.
template <std::size_t N>
using Titles = std::array<std::pair<int, std::string_view>, N>;
constexpr Titles<6> kAbilities = {{{44, "Strength:\n"},
                                   {50, "Dexterity:\n"},
                                   {56, "Constitution:\n"},
                                   {62, "Intelligence:\n"},
                                   {68, "Wisdom:\n"},
                                   {74, "Charisma:\n"}}};
constexpr Titles<3> kSaves = {{{88, "Fortitude:\n"}, {97, "Reflex:\n"}, {106, "Will:\n"}}};
constexpr Titles<3> kAttacks = {
    {{9, "Melee Attack:\n"}, {25, "Ranged Attack:\n"}, {41, "Thrown Attack:\n"}}};

// The title of position x in `titles`, or "" when x is not one of its positions.
template <std::size_t N>
std::string_view titleOf(const Titles<N>& titles, int x) {
  for (const auto& [position, title] : titles) {
    if (position == x) return title;
  }
  return {};
}

std::string plus(long long value) { return " + " + engine::formatInteger(value); }

struct Damage {
  int count;
  int sides;
};

// "2D6 F": the count before the "D", the sides before the first space; the rest is the
// damage type. Nothing when a part that is read is not an integer, the count is below 1
// or the sides are negative.
std::optional<Damage> parseDamage(std::string_view text) {
  Damage damage{1, 1};
  std::string accumulator;
  for (char c : text) {
    if (c == 'D' || c == ' ') {
      const std::optional<int> value = engine::parseInteger(accumulator);
      if (!value) return std::nullopt;
      (c == 'D' ? damage.count : damage.sides) = *value;
      accumulator.clear();
    } else {
      accumulator += c;
    }
  }
  if (damage.count < 1 || damage.sides < 0) return std::nullopt;
  return damage;
}

}  // namespace

Rolls::Rolls(GameManager& manager) : gm_(manager) {
  engine::Router& r = gm_.router();
  r.reg("lanzarIniciativa", [this] { lanzarIniciativa(); });
  r.reg("lanzarHabilidad", [this](int x) { lanzarHabilidad(x); });
  r.reg("lanzarSalvingThrow", [this](int x) { lanzarSalvingThrow(x); });
  r.reg("lanzarSkills", [this](int x) { lanzarSkills(x); });
  r.reg("lanzarAtaque", [this](int x) { lanzarAtaque(x); });
  r.reg("lanzarAtaque", [this](const std::string& nombre) { lanzarAtaque(nombre); });
}

engine::Status Rolls::checkLayout() const {
  // The highest label each page must hold for the fixed positions above.
  const std::array<std::pair<std::string_view, int>, 3> needs = {
      {{kPage2, kSaves.back().first}, {kPage3, 14}, {kPage42, kAttacks.back().first}}};
  for (const auto& [page, last] : needs) {
    const engine::Element* panel = gm_.scene().panel(page);
    if (panel == nullptr) return engine::Status::error(std::string(page) + " is missing");
    if (gm_.scene().fields(*panel).labels.size() <= static_cast<std::size_t>(last)) {
      return engine::Status::error(std::string(page) + " has no text[" + std::to_string(last) +
                                   "]");
    }
  }
  return engine::Status::ok();
}

std::optional<std::string> Rolls::label(std::string_view page, int x) {
  const std::vector<engine::LabelRef>& labels = gm_.scene().fields(page).labels;
  if (x < 0 || static_cast<std::size_t>(x) >= labels.size()) {
    gm_.mostrarMensaje(std::string(page) + " has no text[" + std::to_string(x) + "]");
    return std::nullopt;
  }
  return labels[static_cast<std::size_t>(x)].text();
}

std::optional<int> Rolls::number(std::string_view page, int x) {
  const std::optional<std::string> text = label(page, x);
  return text ? engine::parseInteger(*text) : std::nullopt;
}

void Rolls::showCheck(std::string_view title, const std::string& terms, long long sum) {
  const int d = gm_.services().random.uniform(1, 21);
  gm_.mostrarMensaje(std::string(title) + engine::formatInteger(d) + terms + " = " +
                     engine::formatInteger(d + sum));
}

void Rolls::lanzarIniciativa() {
  const std::optional<int> m = number(kPage2, kInitiative);
  if (!m) return;
  showCheck("Initiative:\n", plus(*m), *m);
}

void Rolls::lanzarHabilidad(int x) {
  const std::string_view title = titleOf(kAbilities, x);
  if (title.empty()) return;
  const std::optional<int> m = number(kPage2, x);
  if (!m) return;
  const std::optional<int> u = number(kPage2, x + kUpgradeOffset);
  if (!u) return;
  showCheck(title, plus(*m) + plus(*u), static_cast<long long>(*m) + *u);
}

void Rolls::lanzarSalvingThrow(int x) {
  const std::string_view title = titleOf(kSaves, x);
  if (title.empty()) return;
  const std::optional<int> t = number(kPage2, x);
  if (!t) return;
  showCheck(title, plus(*t), *t);
}

void Rolls::lanzarSkills(int x) {
  const std::optional<std::string> total = label(kPage3, x);
  if (!total) return;
  const std::optional<std::string> name = label(kPage3, x - 1);
  if (!name) return;
  const std::optional<int> t = engine::parseInteger(*total);
  if (!t) return;
  showCheck(*name + "\n", plus(*t), *t);
}

void Rolls::lanzarAtaque(int x) {
  const std::string_view title = titleOf(kAttacks, x);
  if (title.empty()) return;
  const std::optional<std::string> s = label(kPage42, x);
  if (!s) return;
  const std::optional<int> value = engine::parseInteger(*s);
  if (!value) return;
  showCheck(title, " + " + *s, *value);
}

void Rolls::lanzarAtaque(const std::string& nombre) {
  const engine::Scene& scene = gm_.scene();
  engine::Element* row = nullptr;
  for (const auto& panel : scene.panels()) {
    row = scene.findRow(*panel, nombre, kWeaponTag);
    if (row != nullptr) break;
  }
  if (row == nullptr) {
    gm_.mostrarMensaje("There is no weapon named " + nombre + " to roll.");
    return;
  }
  const std::vector<engine::LabelRef>& labels = scene.fields(*row).labels;
  if (labels.size() <= kWeaponDamage) {
    gm_.mostrarMensaje("The weapon row " + nombre + " has no damage label.");
    return;
  }
  const std::optional<Damage> damage = parseDamage(labels[kWeaponDamage].text());
  if (!damage) return;
  DiceRoll roll(gm_.services().random);
  roll.dice(damage->count, damage->sides);
  gm_.mostrarMensaje(labels[kWeaponName].text() + "\n" + roll.text());
}

}  // namespace driftlog
