#pragma once
// SceneView draws the scene with Qt widgets and turns user actions into handler calls.
// It keeps no copy of a value: after every event the widgets are made to follow the
// model again (refresh), and only a real user action, or script mode acting as one, runs
// the handler bound to a control. Top-level panels are layers of one window: base (home
// screen, sheets), popup (editors, choosers), confirm, and message on top.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/element.h"
#include "engine/router.h"
#include "engine/scene.h"

class QBoxLayout;
class QScrollArea;
class QGridLayout;
class QLayout;

namespace driftlog::ui {

class SceneView {
 public:
  SceneView(engine::Scene& scene, const engine::Router& router, QWidget* window);
  // Deletes the widgets it made: the window would otherwise delete them later, and a line
  // edit losing focus as it goes would call back into a view that is gone.
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  // Makes the widgets of every top-level panel.
  void build();
  // Makes the widgets follow the model: visibility, texts, states, rows.
  void refresh();
  // Gives each layer the whole window.
  void fitLayers();

  QWidget* widgetFor(const engine::Element& element) const;
  // Long lists build their row widgets a batch at a time as the player scrolls; this
  // builds every batch up to `row` (script mode acts on rows the player scrolled to).
  void ensureBuilt(const engine::Element& row);

  // What a user does. Each runs what the control is bound to, then refreshes.
  void press(engine::Element& button);
  void edit(engine::Element& input, const std::string& text);
  void flip(engine::Element& toggle);
  void choose(engine::Element& dropdown, int index);

  // The layers of the panels `needsSheet` picks are drawn with `sheet`. They are made inside
  // one widget that holds the sheet, so it is read once, and that widget shows while any of
  // them is shown; the other layers are drawn by the application's style alone.
  void setSheet(QString sheet, std::function<bool(const engine::Element&)> needsSheet) {
    sheet_ = std::move(sheet);
    needsSheet_ = std::move(needsSheet);
  }

  // Receives every failure to reach a handler (the default writes it to stderr).
  void setErrorSink(std::function<void(const std::string&)> sink) { errorSink_ = std::move(sink); }

 private:
  struct RowWidgets {
    QWidget* widget = nullptr;
    // Of every element built inside the row.
    std::vector<std::uint64_t> serials;
  };

  // Makes the layers of the shown panels that have none yet; returns all the panels.
  std::vector<engine::Element*> buildNewPanels();
  QWidget* buildTopLevel(engine::Element& panel);
  // The window, or the widget holding the style sheet for the panels that need it.
  QWidget* parentFor(const engine::Element& panel);
  void showSheetHost(bool mayHide);
  // Every widget is made inside its parent: a widget that moves to a new parent has the
  // style look again at its whole subtree, so a tree built bottom-up paid once per level.
  QWidget* buildElement(engine::Element& e, QWidget* parent, const std::string& owner);
  void buildChildren(engine::Element& parent, QLayout* layout, const std::string& owner);
  // A hidden panel gets its widgets the first time it is shown: most panels (sheet
  // pages, editors) are never opened in a run, and building them costs start-up time.
  void buildWhenShown(engine::Element& panel, QLayout* layout, const std::string& owner);
  // A hidden label gets its widget the first time it is shown, where it would have been:
  // many hold a place and are never shown (a drone's first page has 130). Rows build all.
  static bool waitsUntilShown(const engine::Element& e, bool inRow);
  QWidget* buildWhenShownNow(engine::Element& e);
  static int stretchIn(const QBoxLayout* box, const QWidget* child);
  QLayout* makeLayout(engine::BoxKind box, QWidget* widget);
  void addToLayout(QLayout* layout, QWidget* child, int index, int columns);
  QWidget* buildRow(engine::Element& row, QWidget* parent, const std::string& owner);
  QWidget* buildBox(engine::Element& e, QWidget* parent, const std::string& owner);
  // `name`: a row's name, which may be narrower than its words.
  QWidget* buildLabel(QWidget* parent, bool name);
  // A label with the role "meter" shows as a bar.
  QWidget* buildMeter(QWidget* parent);
  QWidget* buildTextArea(engine::Element& e, QWidget* parent);
  QWidget* buildLineEdit(engine::Element& e, QWidget* parent);
  QWidget* buildToggle(engine::Element& e, QWidget* parent);
  QWidget* buildDropdown(engine::Element& e, QWidget* parent);
  QWidget* buildButton(engine::Element& e, QWidget* parent);
  QWidget* buildListParent(engine::Element& e, QWidget* parent);
  void track(engine::Element& e, QWidget* w, const std::string& owner);

  // Pages marked wide put their cards in two columns when the window is this wide.
  static constexpr int kWideWindow = 800;
  // A window narrower than this (a small phone) is drawn tighter, so rows of numbers fit:
  // less room between neighbours in rows and grids, and the style sheet's rules under
  // [narrow="true"] (paddings).
  static constexpr int kNarrowWindow = 400;
  // Gives a layout made by the view the room its kind has at the window's width.
  void spaceOut(QLayout* layout) const;
  struct WidePage {
    const engine::Element* page = nullptr;
    QBoxLayout* frame = nullptr;
    QBoxLayout* both = nullptr;
    QBoxLayout* left = nullptr;
    QBoxLayout* right = nullptr;
    std::vector<QWidget*> cards;
    bool wide = false;
  };
  void splitPage(engine::Element& page, QWidget* frame);
  // Puts a widget made after the page was split where it would have been.
  void placeOnPage(WidePage& page, const engine::Element& e, QWidget* w);
  void arrangePage(WidePage& page, bool force = false);

  void syncRows(engine::Element& e);
  // Scroll boxes with the role "fitted" are as tall as what they hold, up to most of the
  // window, and scroll beyond that (the message box: a long roll stays readable).
  void fitScrolls();
  void settlePopups();
  static std::size_t visibleRows(const engine::Element& listParent);
  void growRowsOnScroll(engine::Element& scrollBox, QScrollArea* scroll);
  void syncValues(engine::Element& e);
  void syncField(engine::Element& e, QWidget* w);

  // Runs a binding for `source`; ui bindings are the view's own.
  void run(const engine::Binding& binding, engine::Element& source);
  void runUi(const std::string& action);
  // Gives the question panel's yes button `yes`, or its own caption when `yes` is empty.
  void answerCaption(engine::Element& confirmation, const std::string& yes);
  void report(const std::string& error) const;
  engine::Element* live(std::uint64_t serial) const;
  void afterAction();

  engine::Scene& scene_;
  const engine::Router& router_;
  QWidget* window_;
  std::vector<QWidget*> layers_;
  // By serial, not address: an element made after another was freed may get its address
  // before the view has forgotten the old one.
  std::unordered_map<std::uint64_t, QWidget*> widgets_;
  std::unordered_map<std::uint64_t, engine::Element*> live_;
  std::unordered_map<std::uint64_t, std::string> applied_;
  // Per list parent, its row widgets by row serial, and the row order shown.
  std::unordered_map<const engine::Element*, std::unordered_map<std::uint64_t, RowWidgets>> rows_;
  std::unordered_map<const engine::Element*, std::vector<std::uint64_t>> rowOrder_;
  std::unordered_map<std::uint64_t, QWidget*> emptyHints_;
  struct Unbuilt {
    QLayout* layout;
    std::string owner;
  };
  std::unordered_map<std::uint64_t, Unbuilt> unbuilt_;
  std::unordered_map<std::uint64_t, Unbuilt> unbuiltLabels_;
  // How many rows of each list parent have widgets. A batch is about what a phone-sized
  // window shows of the home list; the next one is built when the player scrolls to the end.
  static constexpr std::size_t kRowBatch = 10;
  std::unordered_map<const engine::Element*, std::size_t> rowLimit_;
  std::vector<QScrollArea*> fitted_;
  std::vector<WidePage> widePages_;
  // Stack of rows being built, so their elements can be forgotten with them.
  std::vector<RowWidgets*> building_;
  std::function<void()> pendingConfirm_;
  std::unordered_map<const engine::Element*, std::string> yesCaptions_;
  std::function<void(const std::string&)> errorSink_;
  QString sheet_;
  std::function<bool(const engine::Element&)> needsSheet_;
  QWidget* sheetHost_ = nullptr;
  bool syncing_ = false;
  bool narrow_ = false;
};

}  // namespace driftlog::ui
