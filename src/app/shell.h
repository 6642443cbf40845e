#pragma once
// The application shell: start-up, the three rosters and their home-screen rows, the
// create chooser, the message box and leaving the app. Its handlers are registered under
// the names the layouts bind; the home rows' relay is "getionPersonaje".

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "app/roster.h"
#include "engine/element.h"
#include "engine/result.h"

namespace driftlog {

class GameManager;

class Shell {
 public:
  explicit Shell(GameManager& manager);

  // Fails when a panel or list parent the shell relies on is missing from the layouts.
  engine::Status checkLayout() const;

  void start();

  void escribirInfo() { writeRoster(SheetKind::Character); }
  void escribirInfoDrone() { writeRoster(SheetKind::Drone); }
  void escribirInfoShip() { writeRoster(SheetKind::Ship); }
  void leerInfo() { readRoster(SheetKind::Character); }
  void leerInfoDrone() { readRoster(SheetKind::Drone); }
  void leerInfoShip() { readRoster(SheetKind::Ship); }

  void abrirSeleccionarCrear();
  void cerrarSeleccionarCrear();
  void seleccionarCrear();
  // A message the same action raises while the box is open waits its turn: closing the
  // box shows the next one, so an action that raises several loses none. A later action's
  // message replaces the one shown.
  void mostrarMensaje(const std::string& text);
  void cerrarMensaje();
  // Quits once the open sheet, if any, is saved, the way leaving it saves.
  void salir();
  // Whether the app may close now: the open sheet is saved first. A failed save keeps the
  // app open with its message; asking again right after closes it anyway.
  bool mayClose();
  void atrasCrearPersonaje() { hide("canvasCrearPersonaje"); }
  void atrasCrearDrone() { hide("canvasCrearDrone"); }
  void atrasCrearShip() { hide("canvasCrearShip"); }

  // Makes a new sheet known: creates its empty file (never over an existing one), adds
  // the name to its roster, writes the roster and adds the home row. On failure nothing
  // of this stays and the message says why; a name that is not acceptable is refused.
  engine::Status addSheet(SheetKind kind, const std::string& name);

  // The home-screen row of a saved sheet: appended at the end, or removed (the row of
  // that kind only, since a character and a drone may share a name).
  void addHomeRow(SheetKind kind, const std::string& name);
  void removeHomeRow(SheetKind kind, std::string_view name);

  // Forgets a saved sheet: its roster line, the written roster, its home row and its file.
  void removeSheet(SheetKind kind, const std::string& name);

  // Back to the home screen from an open sheet once `saved`: the sheet is no longer open,
  // `clear` empties its pages, the sheet's panels close and its pending calls stop. A failed
  // save closes only the leave question, so the player stays on the sheet with the message
  // and the edits since the last good save are still there to retry.
  void leaveSheet(bool saved, std::string_view sheetPanel, std::string_view leavePanel,
                  const std::function<void()>& clear);

 private:
  void registerHandlers();
  Roster& roster(SheetKind kind);
  void readRoster(SheetKind kind);
  void addHomeRow(engine::Element& home, SheetKind kind, const std::string& name);
  void writeRoster(SheetKind kind);
  void hide(std::string_view panel);
  void show(std::string_view panel);

  GameManager& gm_;
  std::deque<std::string> waiting_;
  unsigned long shownDuring_ = 0;  // the router's action that showed the current message
  bool closeAfterFailedSave_ = false;
};

}  // namespace driftlog
