// The app loads each layout and the rule tables on first use; here all of them load and
// every subsystem finds the panels and positions it relies on.

#include "app/game_manager.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace driftlog {
namespace {

TEST(GameManager, EveryLayoutAndRuleTableLoadsAndHoldsWhatItsSubsystemsRelyOn) {
  testing::Harness h;
  const engine::Status checked = h.gm().checkContent();
  EXPECT_TRUE(checked.isOk()) << checked.message();
}

TEST(GameManager, StartingLoadsNoPanelOfTheSheetOrTheWizard) {
  testing::Harness h;
  h.start();
  ASSERT_FALSE(h.gm().scene().panels().empty());
  for (const auto& panel : h.gm().scene().panels()) {
    EXPECT_NE(panel->name(), "canvasFicha");
    EXPECT_NE(panel->name(), "canvasSeleccionarRaza");
  }
}

TEST(GameManager, OpeningASheetOfEachKindLoadsNoPanelOfTheWizardOrTheOtherSheets) {
  struct Case {
    const char* roster;
    const char* file;
    const char* open;
    const char* sheet;
  };
  const std::vector<std::string> sheets = {"canvasFicha", "canvasFichaDrone", "canvasFichaShip"};
  for (const Case& c : {Case{"info.data", "Ann.data", "abrirFicha", "canvasFicha"},
                        Case{"infoDrone.data", "Drone/Ann.data", "abrirDrone", "canvasFichaDrone"},
                        Case{"infoShip.data", "Ship/Ann.data", "abrirShip", "canvasFichaShip"}}) {
    SCOPED_TRACE(c.open);
    testing::Harness h;
    h.dir().write(c.roster, "True\nAnn\n");
    h.dir().write(c.file, "");
    h.start();
    h.send(c.open, std::string("Ann"));
    ASSERT_TRUE(h.shown(c.sheet));
    EXPECT_EQ(h.scene().heldPanel("canvasSeleccionarRaza"), nullptr);
    EXPECT_EQ(h.scene().heldPanel("canvasSeleccionarFeat2"), nullptr);
    for (const std::string& other : sheets) {
      if (other != c.sheet) {
        EXPECT_EQ(h.scene().heldPanel(other), nullptr) << other;
      }
    }
  }
}

}  // namespace
}  // namespace driftlog
