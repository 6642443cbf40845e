// The character sheet's layout as the character file sees it: the stored pages' field
// counts are the file format, and every control is bound to a handler that exists or that
// a later part of the sheet brings.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "support/harness.h"

namespace driftlog {
namespace {

using testing::Harness;

TEST(SheetLayout, StoredPagesKeepTheirFieldCounts) {
  // The character file holds one line per input field (and per toggle) of these pages,
  // in layout order, without keys. A layout change that adds, removes or reorders such a
  // field shifts every later line of every saved character: it is a file format change.
  struct Stored {
    const char* page;
    std::size_t inputs;
    std::size_t toggles;
    bool togglesStored;
  };
  const Stored pages[] = {
      {"canvasFicha1", 10, 0, false}, {"canvasFicha2", 17, 6, true},
      {"canvasFicha3", 49, 24, true}, {"canvasFicha41", 14, 0, false},
      {"canvasFicha42", 3, 0, false}, {"canvasFicha43", 19, 0, false},
      {"canvasFicha51", 2, 0, false},
  };
  Harness h;
  for (const Stored& p : pages) {
    const engine::FieldLists& fields = h.scene().fields(p.page);
    EXPECT_EQ(fields.inputs.size(), p.inputs)
        << p.page << ": the number of input fields changed. Every saved character stores one "
        << "line per input field of this page, so this changes the character file format: "
        << "existing files would be read shifted. Keep the count, or change the format on "
        << "purpose (reader, writer, docs/formats.md) and update this number.";
    if (p.togglesStored) {
      EXPECT_EQ(fields.toggles.size(), p.toggles)
          << p.page << ": the number of toggles changed. Every saved character stores one "
          << "True/False line per toggle of this page, so this changes the character file "
          << "format. Keep the count, or change the format on purpose and update this number.";
    }
    for (std::size_t i = 0; i < fields.inputs.size(); ++i) {
      EXPECT_FALSE(fields.inputs[i]->multiline())
          << p.page << ".input[" << i << "] is stored on one line, so it must be single-line";
    }
  }
}

TEST(SheetLayout, PageThreeHoldsExactlyTheSkillRows) {
  // The skill totals and the class-skill bonus run over every input pair and every toggle.
  Harness h;
  const engine::FieldLists& fields = h.scene().fields("canvasFicha3");
  const std::size_t rows = 19 + 5;
  EXPECT_EQ(fields.inputs.size(), 1 + 2 * rows);
  EXPECT_EQ(fields.toggles.size(), rows);
  for (std::size_t k = 0; k < rows; ++k) {
    EXPECT_EQ(fields.labels[12 + 12 * k].element, fields.toggles[k]) << "row " << k;
  }
  EXPECT_EQ(fields.labels[157].text(), "Perception");
}

TEST(SheetLayout, EveryBoundHandlerExistsOrComesWithALaterPart) {
  // Handlers of the derived statistics, the rolls and the level-up, bound now.
  const std::set<std::string> later = {
      "cambioLevel",         "lanzarIniciativa",      "lanzarHabilidad",
      "lanzarSalvingThrow",  "lanzarSkills",          "lanzarAtaque",
      "abrirDados",          "reiniciarPuntosVida",   "sumarTotalSkills",
      "aplicarBonusClass",   "modificadorIniciativa", "modificadorUpgradeScore",
      "calcularEAC",         "calcularKAC",           "modificarTotalSavingThrow",
      "calcularAtaques",     "editarSkill",           "cerrarEditarSkill",
      "cancelarEditarSkill",
  };
  Harness h;
  const engine::Router& router = h.gm().router();
  std::set<std::string> unknown;
  std::function<void(const engine::Element&)> visit = [&](const engine::Element& e) {
    for (const engine::Binding* b : {&e.onActivate(), &e.onChange()}) {
      if (b->kind == engine::Binding::Kind::Call && !router.knows(b->name) &&
          later.count(b->name) == 0) {
        unknown.insert(b->name);
      }
      if (b->kind == engine::Binding::Kind::Relay) {
        EXPECT_TRUE(router.knowsRelay(b->name)) << b->name;
      }
    }
    for (const auto& child : e.children()) visit(*child);
  };
  for (const char* panel :
       {"canvasFicha", "canvasEditarFicha1", "canvasEditarFicha2", "canvasEditarFicha3",
        "canvasEditarFicha41", "canvasEditarSkill", "canvasSalirFicha", "canvasEditarArmorUpgrade",
        "canvasEditarWeapon", "canvasEditarSpell", "canvasEditarEquipo", "canvasEditarAumento",
        "canvasEditarNota"}) {
    visit(h.panel(panel));
  }
  for (const char* name : {"objetoArmor", "objetoArma", "objetoSpell", "objetoEquipo",
                           "objetoAumento", "objetoNota"}) {
    visit(*h.scene().rowTemplate(name));
  }
  EXPECT_TRUE(unknown.empty()) << "bound but never registered: "
                               << ::testing::PrintToString(unknown);
}

TEST(SheetLayout, TheSheetOpensOnPageOneWithTheFirstTabs) {
  Harness h;
  EXPECT_FALSE(h.panel("canvasFicha").visible());
  EXPECT_TRUE(h.panel("canvasFicha1").visible());
  for (const char* page : {"canvasFicha2", "canvasFicha3", "canvasFicha4", "canvasFicha5",
                           "canvasFicha42", "canvasFicha43", "canvasFicha52", "canvasFicha53"}) {
    EXPECT_FALSE(h.panel(page).visible()) << page;
  }
  EXPECT_TRUE(h.panel("canvasFicha41").visible());
  EXPECT_TRUE(h.panel("canvasFicha51").visible());
}

}  // namespace
}  // namespace driftlog
