// Start-up, the home-screen rows, the create chooser and the message box.

#include "app/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/harness.h"

namespace driftlog {
namespace {

using testing::Harness;

TEST(StartUp, FirstRunCreatesTheRostersAndFolders) {
  Harness h;
  h.start();
  for (const char* file : {"info.data", "infoDrone.data", "infoShip.data"}) {
    EXPECT_EQ(h.dir().read(file), "True\n") << file;
  }
  EXPECT_TRUE(std::filesystem::is_directory(h.dir() / "Drone"));
  EXPECT_TRUE(std::filesystem::is_directory(h.dir() / "Ship"));
  EXPECT_TRUE(h.rowNames("padrePersonaje").empty());
  EXPECT_EQ(h.app().frameRate, 30);
  EXPECT_TRUE(h.app().keptAwake);
  EXPECT_TRUE(h.shown("canvasInicio"));
  EXPECT_TRUE(h.shown("canvasAnuncio"));
  EXPECT_FALSE(h.shown("canvasMensaje"));
}

TEST(StartUp, FoldersAreMadeOnlyWithTheirRoster) {
  Harness h;
  h.dir().write("info.data", "True\n");
  h.dir().write("infoDrone.data", "True\n");
  h.dir().write("infoShip.data", "True\n");
  h.start();
  EXPECT_FALSE(h.dir().exists("Drone"));
  EXPECT_FALSE(h.dir().exists("Ship"));
}

TEST(StartUp, RowsComeCharactersThenDronesThenShipsInFileOrder) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\nBob\n");
  h.dir().write("infoDrone.data", "True\nZed\nAnn\n");
  h.dir().write("infoShip.data", "True\nSunrunner\n");
  h.start();
  EXPECT_EQ(h.rowNames("padrePersonaje"),
            (std::vector<std::string>{"Ann", "Bob", "Zed", "Ann", "Sunrunner"}));
  EXPECT_EQ(h.gm().state().listaPersonaje.names(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(h.gm().state().listaDrone.names(), (std::vector<std::string>{"Zed", "Ann"}));
  EXPECT_EQ(h.gm().state().listaShip.names(), (std::vector<std::string>{"Sunrunner"}));

  engine::Element* drone = h.scene().findRow(h.panel("canvasInicio"), "Zed");
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->tag(), "drone");
  EXPECT_EQ(h.scene().fields(*drone).labels.front().text(), "Zed");
}

// Start-up reads no row's fields, so rows copy theirs only when first read; what they
// show then is what start-up, adding and removing rows gave them.
TEST(StartUp, HomeRowsMakeTheirFieldsOnlyWhenReadAndShowTheirTexts) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\nBob\n");
  h.dir().write("infoShip.data", "True\nSunrunner\n");
  h.dir().write("homeRows.txt", "Ann\tVesk · Soldier · Level 3\n");
  h.start();
  h.gm().shell().removeHomeRow(SheetKind::Character, "Bob");
  h.gm().shell().addHomeRow(SheetKind::Drone, "Zed");
  const engine::Element& list = *h.scene().listParent("padrePersonaje");
  for (const engine::Element* row : h.scene().rows(list)) {
    EXPECT_NE(row->childSource(), nullptr) << row->name();
  }
  std::vector<std::vector<std::string>> shown;
  for (const engine::Element* row : h.scene().rows(list)) {
    shown.emplace_back();
    for (const engine::LabelRef& label : h.scene().fields(*row).labels) {
      shown.back().push_back(label.text());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                       {"Ann", "Character · Vesk · Soldier · Level 3", "Open", "Delete"},
                       {"Sunrunner", "Starship", "Open", "Delete"},
                       {"Zed", "Drone", "Open", "Delete"}}));
}

TEST(StartUp, LineOneIsNeverANameAndEmptyLinesAre) {
  Harness h;
  h.dir().write("info.data", "Ann\n\nBob\r\n");
  h.start();
  EXPECT_EQ(h.gm().state().listaPersonaje.names(), (std::vector<std::string>{"", "Bob"}));
  EXPECT_EQ(h.rowNames("padrePersonaje"), (std::vector<std::string>{"", "Bob"}));
}

TEST(StartUp, NamesThatAreNotUtf8AreWrittenBackUnchanged) {
  Harness h;
  const std::string odd = "Jos\xe9 \xff\xfe";
  h.dir().write("info.data", "True\n" + odd + "\n");
  h.start();
  h.gm().shell().escribirInfo();
  EXPECT_EQ(h.dir().read("info.data"), "True\n" + odd + "\n");
}

TEST(StartUp, AnUnreadableRosterIsReportedAndNeverOverwritten) {
  Harness h;
  // A folder where the roster file should be cannot be read as lines.
  std::filesystem::create_directory(h.dir() / "info.data");
  h.dir().write("info.data/keep", "x");
  h.start();
  EXPECT_TRUE(h.shown("canvasMensaje"));
  EXPECT_NE(h.text("canvasMensaje", 0).find("info.data"), std::string::npos);

  h.send("cerrarMensaje");
  h.gm().shell().escribirInfo();
  EXPECT_TRUE(h.shown("canvasMensaje"));
  EXPECT_EQ(h.dir().read("info.data/keep"), "x");
}

TEST(HomeRows, RemovingANameKeepsTheRowOfTheOtherKind) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\n");
  h.dir().write("infoDrone.data", "True\nAnn\n");
  h.start();
  h.gm().shell().removeHomeRow(SheetKind::Drone, "Ann");
  ASSERT_EQ(h.rowNames("padrePersonaje"), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(h.scene().findRow(h.panel("canvasInicio"), "Ann")->tag(), "personaje");

  h.gm().shell().addHomeRow(SheetKind::Ship, "Ann");
  EXPECT_EQ(h.rowNames("padrePersonaje"), (std::vector<std::string>{"Ann", "Ann"}));
}

TEST(HomeRows, EachRowKindRelaysItsOwnMessages) {
  Harness h;
  struct Case {
    const char* rowTemplate;
    const char* open;
    const char* remove;
  };
  for (const Case& c : {Case{"botonPersonaje", "abrirFicha", "eliminarFicha"},
                        Case{"botonDrone", "abrirDrone", "eliminarDrone"},
                        Case{"botonShip", "abrirShip", "eliminarShip"}}) {
    const engine::FieldLists row = engine::collectFields(*h.scene().rowTemplate(c.rowTemplate));
    ASSERT_EQ(row.buttons.size(), 2u) << c.rowTemplate;
    const engine::Binding& open = row.buttons[0]->onActivate();
    const engine::Binding& remove = row.buttons[1]->onActivate();
    EXPECT_EQ(h.gm().router().relayMessage(open.name), c.open) << c.rowTemplate;
    EXPECT_EQ(h.gm().router().relayMessage(remove.name), c.remove) << c.rowTemplate;
    EXPECT_TRUE(open.confirm.empty());
    // A mis-tap must not destroy a sheet: deleting asks first.
    EXPECT_EQ(remove.confirm, "Delete {row}?");
  }
}

// Leaving a drone or a ship, or closing the window on one, saves it first; a save that fails
// (here a full disk) keeps the player on the sheet with the edit, never loses it.
TEST(LeavingSheets, AFailedSaveKeepsTheDroneOrShipOpenWithItsEdits) {
  struct Case {
    const char* namePanel;
    const char* create;
    const char* page;
    const char* ask;
    const char* leave;
    const char* sheet;
    const char* leavePanel;
    const char* file;
  };
  for (const Case& c :
       {Case{"canvasCrearDrone", "crearDrone", "canvasFicha1Drone", "abrirSalirFichaDrone",
             "salirFichaDrone", "canvasFichaDrone", "canvasSalirFichaDrone", "Drone/Scout.data"},
        Case{"canvasCrearShip", "crearShip", "canvasFicha1Ship", "abrirSalirFichaShip",
             "salirFichaShip", "canvasFichaShip", "canvasSalirFichaShip", "Ship/Scout.data"}}) {
    Harness h;
    h.start();
    h.input(c.namePanel, 0).setText("Scout");
    h.send(c.create);
    h.input(c.page, 0).setText("Patched hull");
    {
      testing::FileSizeLimit fullDisk(16);
      EXPECT_FALSE(h.gm().saveOpenSheet()) << c.create << ": closing the window must wait";
      h.send("cerrarMensaje");
      h.send(c.ask);
      h.send(c.leave);
    }
    EXPECT_TRUE(h.shown("canvasMensaje")) << c.create;
    EXPECT_TRUE(h.shown(c.sheet)) << c.create;
    EXPECT_FALSE(h.shown(c.leavePanel)) << c.create;
    EXPECT_EQ(h.input(c.page, 0).text(), "Patched hull") << c.create;

    h.send("cerrarMensaje");
    h.send(c.leave);
    EXPECT_TRUE(h.shown("canvasInicio")) << c.create;
    EXPECT_FALSE(h.shown(c.sheet)) << c.create;
    EXPECT_NE(h.dir().read(c.file).find("Patched hull\n"), std::string::npos) << c.create;
  }
}

TEST(LeavingSheets, APopUpLeftOpenOnTheSheetDoesNotFollowToTheNext) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\n");
  h.dir().write("Ann.data", "");
  h.start();
  for (const char* popUp : {"canvasSeleccionarFeatNivel", "canvasDanno", "canvasHistorial"}) {
    SCOPED_TRACE(popUp);
    h.send("abrirFicha", std::string("Ann"));
    h.panel(popUp).setVisible(true);
    h.send("salirFicha");
    EXPECT_TRUE(h.shown("canvasInicio"));
    EXPECT_FALSE(h.shown(popUp));
  }
  h.input("canvasCrearDrone", 0).setText("Scout");
  h.send("crearDrone");
  h.send("editarSkillDrone", 82);
  ASSERT_TRUE(h.shown("canvasEditarSkillDrone"));
  h.send("salirFichaDrone");
  EXPECT_FALSE(h.shown("canvasEditarSkillDrone"));
}

class Chooser : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    h.send("abrirSeleccionarCrear");
  }
  Harness h;
};

TEST_F(Chooser, OpensOnTheBlankOption) {
  h.dropdown("canvasSeleccionarCrear", 0).setSelected(2);
  h.send("cerrarSeleccionarCrear");
  EXPECT_FALSE(h.shown("canvasSeleccionarCrear"));
  h.send("abrirSeleccionarCrear");
  EXPECT_TRUE(h.shown("canvasSeleccionarCrear"));
  EXPECT_EQ(h.dropdown("canvasSeleccionarCrear", 0).selected(), 0);
  EXPECT_EQ(h.dropdown("canvasSeleccionarCrear", 0).options(),
            (std::vector<std::string>{"", "Character", "Drone", "Ship"}));
}

TEST_F(Chooser, TheBlankOptionChangesNothing) {
  h.send("seleccionarCrear");
  EXPECT_TRUE(h.shown("canvasSeleccionarCrear"));
  for (const char* panel : {"canvasCrearPersonaje", "canvasCrearDrone", "canvasCrearShip"}) {
    EXPECT_FALSE(h.shown(panel)) << panel;
  }
}

TEST_F(Chooser, EachKindShowsItsNamePanelWithAnEmptyField) {
  const char* panels[] = {"canvasCrearPersonaje", "canvasCrearDrone", "canvasCrearShip"};
  const char* backs[] = {"atrasCrearPersonaje", "atrasCrearDrone", "atrasCrearShip"};
  for (int index = 1; index <= 3; ++index) {
    const char* panel = panels[index - 1];
    h.input(panel, 0).setText("typed before");
    h.send("abrirSeleccionarCrear");
    h.dropdown("canvasSeleccionarCrear", 0).setSelected(index);
    h.send("seleccionarCrear");
    EXPECT_TRUE(h.shown(panel)) << panel;
    EXPECT_FALSE(h.shown("canvasSeleccionarCrear"));
    EXPECT_EQ(h.input(panel, 0).text(), "") << panel;
    h.send(backs[index - 1]);
    EXPECT_FALSE(h.shown(panel)) << panel;
    EXPECT_TRUE(h.shown("canvasInicio"));
  }
}

TEST(MessageBox, ShowsReplacesAndCloses) {
  Harness h;
  h.start();
  h.send("mostrarMensaje", std::string("Initiative:\n12"));
  EXPECT_TRUE(h.shown("canvasMensaje"));
  EXPECT_EQ(h.text("canvasMensaje", 0), "Initiative:\n12");
  h.send("mostrarMensaje", std::string("Choose a Class."));
  EXPECT_EQ(h.text("canvasMensaje", 0), "Choose a Class.") << "a later action replaces it";
  h.send("cerrarMensaje");
  EXPECT_FALSE(h.shown("canvasMensaje"));
}

// Each message one action raises is shown in turn; closing the box brings the next.
TEST(MessageBox, EveryMessageOfOneActionIsShownInTurn) {
  Harness h;
  h.gm().router().reg("raiseTwo", [&h] {
    h.gm().mostrarMensaje("first");
    h.gm().mostrarMensaje("second");
  });
  h.start();
  h.send("raiseTwo");
  EXPECT_EQ(h.text("canvasMensaje", 0), "first");
  h.send("cerrarMensaje");
  ASSERT_TRUE(h.shown("canvasMensaje"));
  EXPECT_EQ(h.text("canvasMensaje", 0), "second");
  h.send("cerrarMensaje");
  EXPECT_FALSE(h.shown("canvasMensaje"));
}

// Three rosters that cannot be read (here folders in their place) give three messages
// at one start, and the player sees all three.
TEST(MessageBox, AStartThatFailsThriceShowsAllThree) {
  Harness h;
  for (const char* roster : {"info.data", "infoDrone.data", "infoShip.data"}) {
    std::filesystem::create_directory(h.dir() / roster);
  }
  h.start();
  for (const char* roster : {"info.data", "infoDrone.data", "infoShip.data"}) {
    SCOPED_TRACE(roster);
    ASSERT_TRUE(h.shown("canvasMensaje"));
    EXPECT_NE(h.text("canvasMensaje", 0).find(roster), std::string::npos)
        << h.text("canvasMensaje", 0);
    h.send("cerrarMensaje");
  }
  EXPECT_FALSE(h.shown("canvasMensaje"));
}

TEST(Leaving, SalirQuitsWithoutWritingAnything) {
  Harness h;
  h.start();
  h.dir().write("info.data", "True\nKept\n");
  h.send("salir");
  EXPECT_EQ(h.app().quits, 1);
  EXPECT_EQ(h.dir().read("info.data"), "True\nKept\n");
}

}  // namespace
}  // namespace driftlog
