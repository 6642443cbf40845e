#include "app/shell.h"

#include "app/game_manager.h"
#include "app/sheet_names.h"

namespace driftlog {
namespace {

struct KindInfo {
  const char* rowTemplate;
  const char* tag;
};

KindInfo info(SheetKind kind) {
  switch (kind) {
    case SheetKind::Character:
      return {"botonPersonaje", "personaje"};
    case SheetKind::Drone:
      return {"botonDrone", "drone"};
    case SheetKind::Ship:
      return {"botonShip", "ship"};
  }
  return {"botonPersonaje", "personaje"};
}

constexpr const char* kHomeList = "padrePersonaje";
constexpr const char* kNamePanels[] = {"canvasCrearPersonaje", "canvasCrearDrone",
                                       "canvasCrearShip"};

}  // namespace

Shell::Shell(GameManager& manager) : gm_(manager) { registerHandlers(); }

void Shell::registerHandlers() {
  engine::Router& r = gm_.router();
  r.reg("abrirSeleccionarCrear", [this] { abrirSeleccionarCrear(); });
  r.reg("cerrarSeleccionarCrear", [this] { cerrarSeleccionarCrear(); });
  r.reg("seleccionarCrear", [this] { seleccionarCrear(); });
  r.reg("mostrarMensaje", [this](const std::string& text) { mostrarMensaje(text); });
  r.reg("cerrarMensaje", [this] { cerrarMensaje(); });
  r.reg("salir", [this] { salir(); });
  r.reg("atrasCrearPersonaje", [this] { atrasCrearPersonaje(); });
  r.reg("atrasCrearDrone", [this] { atrasCrearDrone(); });
  r.reg("atrasCrearShip", [this] { atrasCrearShip(); });

  r.regRelay("getionPersonaje", "abrirPersonaje", "abrirFicha");
  r.regRelay("getionPersonaje", "eliminarPersonaje", "eliminarFicha");
  r.regRelay("getionPersonaje", "abrirDrone", "abrirDrone");
  r.regRelay("getionPersonaje", "eliminarDrone", "eliminarDrone");
  r.regRelay("getionPersonaje", "abrirShip", "abrirShip");
  r.regRelay("getionPersonaje", "eliminarShip", "eliminarShip");
}

engine::Status Shell::checkLayout() const {
  const engine::Scene& scene = gm_.scene();
  for (const char* name :
       {"canvasInicio", "canvasSeleccionarCrear", "canvasMensaje", "canvasAnuncio",
        "canvasCrearPersonaje", "canvasCrearDrone", "canvasCrearShip"}) {
    if (scene.panel(name) == nullptr) return engine::Status::error(std::string("no panel ") + name);
  }
  if (scene.listParent(kHomeList) == nullptr) {
    return engine::Status::error(std::string("no list parent ") + kHomeList);
  }
  for (SheetKind kind : {SheetKind::Character, SheetKind::Drone, SheetKind::Ship}) {
    const engine::Element* row = scene.rowTemplate(info(kind).rowTemplate);
    if (row == nullptr || engine::collectFields(*row).labels.empty()) {
      return engine::Status::error(std::string("no row template with a label named ") +
                                   info(kind).rowTemplate);
    }
  }
  if (scene.fields("canvasSeleccionarCrear").dropdowns.size() != 1 ||
      scene.fields("canvasMensaje").labels.empty()) {
    return engine::Status::error("the chooser needs one dropdown and the message box a label");
  }
  for (const char* name : kNamePanels) {
    if (scene.fields(name).inputs.empty()) {
      return engine::Status::error(std::string(name) + " has no name field");
    }
  }
  return engine::Status::ok();
}

void Shell::start() {
  gm_.services().app.capFrameRate(30);
  gm_.services().app.keepScreenAwake();
  const engine::DataFolder& data = gm_.services().data;
  for (SheetKind kind : {SheetKind::Character, SheetKind::Drone, SheetKind::Ship}) {
    Roster& list = roster(kind);
    if (data.exists(list.fileName())) {
      readRoster(kind);
      continue;
    }
    list.names().clear();
    if (engine::Status created = data.create(list.fileName()); !created) {
      mostrarMensaje(created.message());
      continue;
    }
    writeRoster(kind);
    if (const std::string_view folder = sheetFolder(kind); !folder.empty()) {
      if (engine::Status made = data.createFolder(folder); !made) mostrarMensaje(made.message());
    }
  }
  // The banner sits at its place in the home screen's layout; placing it means showing it.
  gm_.scene().panel("canvasAnuncio")->setVisible(true);
}

Roster& Shell::roster(SheetKind kind) {
  SharedState& s = gm_.state();
  switch (kind) {
    case SheetKind::Character:
      return s.listaPersonaje;
    case SheetKind::Drone:
      return s.listaDrone;
    case SheetKind::Ship:
      return s.listaShip;
  }
  return s.listaPersonaje;
}

void Shell::readRoster(SheetKind kind) {
  Roster& list = roster(kind);
  if (engine::Status read = list.read(gm_.services().data); !read) {
    mostrarMensaje(read.message());
    return;
  }
  // The list once for all rows rather than once for each.
  engine::Element& home = *gm_.scene().listParent(kHomeList);
  for (const std::string& name : list.names()) addHomeRow(home, kind, name);
}

void Shell::writeRoster(SheetKind kind) {
  if (engine::Status written = roster(kind).write(gm_.services().data); !written) {
    mostrarMensaje(written.message());
  }
}

engine::Status Shell::addSheet(SheetKind kind, const std::string& name) {
  const engine::DataFolder& data = gm_.services().data;
  if (!acceptsNewSheetName(name)) {
    return engine::Status::error("\"" + name + "\" cannot be the name of a sheet.");
  }
  Roster& list = roster(kind);
  if (list.contains(name)) {
    return engine::Status::error("There is already a sheet named \"" + name + "\".");
  }
  engine::Result<std::string> file = sheetFile(kind, name);
  if (!file) return file.status();
  if (const std::string_view folder = sheetFolder(kind); !folder.empty() && !data.exists(folder)) {
    if (engine::Status made = data.createFolder(folder); !made) return made;
  }
  // A file no roster lists may still be somebody's sheet (a roster that could not be read
  // or written, another device's copy): it is never emptied.
  if (data.exists(file.value())) {
    return engine::Status::error("A sheet file named \"" + name +
                                 "\" is already in the data folder, though no list shows "
                                 "it; it is kept as it is. Choose another name.");
  }
  if (engine::Status created = data.createNew(file.value()); !created) return created;
  list.add(name);
  if (engine::Status written = list.write(data); !written) {
    list.remove(name);
    data.remove(file.value());
    return engine::Status::error(
        "The new sheet could not be added to the list of saved sheets, so it was not "
        "created.\n" +
        written.message());
  }
  addHomeRow(kind, name);
  return engine::Status::ok();
}

void Shell::addHomeRow(SheetKind kind, const std::string& name) {
  addHomeRow(*gm_.scene().listParent(kHomeList), kind, name);
}

void Shell::addHomeRow(engine::Element& home, SheetKind kind, const std::string& name) {
  engine::Result<engine::Element*> row = gm_.scene().createRow(home, name, info(kind).rowTemplate);
  if (!row) {
    mostrarMensaje(row.message());
    return;
  }
  // Not through the scene's cache of field lists: a thousand rows would keep a thousand,
  // and make each row's children, which most rows never need.
  engine::setLabelAt(*row.value(), 0, name);
}

void Shell::removeHomeRow(SheetKind kind, std::string_view name) {
  engine::Scene& scene = gm_.scene();
  if (engine::Element* row = scene.findRow(*scene.listParent(kHomeList), name, info(kind).tag)) {
    scene.removeRow(*row);
  }
}

void Shell::removeSheet(SheetKind kind, const std::string& name) {
  roster(kind).remove(name);
  writeRoster(kind);
  removeHomeRow(kind, name);
  // A roster line that is no plain name deletes nothing: it could point outside the folder.
  engine::Result<std::string> file = sheetFile(kind, name);
  if (!file) {
    mostrarMensaje(file.message());
    return;
  }
  if (engine::Status removed = gm_.services().data.remove(file.value()); !removed) {
    mostrarMensaje(removed.message());
  }
}

void Shell::leaveSheet(bool saved, std::string_view sheetPanel, std::string_view leavePanel,
                       const std::function<void()>& clear) {
  if (!saved) {
    hide(leavePanel);
    return;
  }
  gm_.state().openSheet.reset();
  clear();
  // A pop-up left open on the sheet (a feat to choose, an editor) must not show over the
  // home screen or the next sheet.
  for (const std::unique_ptr<engine::Element>& panel : gm_.scene().panels()) {
    if (panel->layer() == "popup") panel->setVisible(false);
  }
  hide(leavePanel);
  hide(sheetPanel);
  show("canvasInicio");
  gm_.services().delayed.cancelAll();
}

void Shell::abrirSeleccionarCrear() {
  show("canvasSeleccionarCrear");
  gm_.scene().fields("canvasSeleccionarCrear").dropdowns.front()->setSelected(0);
}

void Shell::cerrarSeleccionarCrear() { hide("canvasSeleccionarCrear"); }

void Shell::seleccionarCrear() {
  const int index = gm_.scene().fields("canvasSeleccionarCrear").dropdowns.front()->selected();
  if (index < 1 || index > 3) return;
  const char* panel = kNamePanels[index - 1];
  gm_.scene().fields(panel).inputs.front()->setText("");
  show(panel);
  hide("canvasSeleccionarCrear");
}

void Shell::mostrarMensaje(const std::string& text) {
  const unsigned long action = gm_.router().actions();
  if (gm_.scene().panel("canvasMensaje")->visible() && action == shownDuring_) {
    waiting_.push_back(text);
    return;
  }
  shownDuring_ = action;
  show("canvasMensaje");
  gm_.scene().fields("canvasMensaje").labels.front().setText(text);
}

void Shell::cerrarMensaje() {
  hide("canvasMensaje");
  if (waiting_.empty()) return;
  const std::string next = std::move(waiting_.front());
  waiting_.pop_front();
  mostrarMensaje(next);
}

void Shell::salir() {
  if (mayClose()) gm_.services().app.quit();
}

bool Shell::mayClose() {
  if (gm_.saveOpenSheet() || closeAfterFailedSave_) return true;
  closeAfterFailedSave_ = true;
  return false;
}

void Shell::hide(std::string_view panel) { gm_.scene().panel(panel)->setVisible(false); }

void Shell::show(std::string_view panel) { gm_.scene().panel(panel)->setVisible(true); }

}  // namespace driftlog
