#include "ui/scene_view.h"

// Sections: building the layers and one widget per element kind; rows of list parents,
// built a batch at a time; following the model (refresh); user actions and bindings.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/label_markup.h"
#include "ui/layer_widget.h"
#include "ui/painted_table.h"
#include "ui/std_streams.h"
#include "ui/wrapped_label.h"
#include "ui/wrapping_button.h"

namespace driftlog::ui {
namespace {

using engine::BoxKind;
using engine::Element;
using engine::ElementKind;

QString qs(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

// Shows the empty first option of a dropdown as a dash, so it reads as "nothing chosen".
QString optionText(const std::string& option) {
  return option.empty() ? QStringLiteral("—") : qs(option);
}

// Sets a style property and has the style sheet look at the widget again.
void restyle(QWidget* w, const char* property, bool value) {
  if (w->property(property).toBool() == value) return;
  w->setProperty(property, value);
  w->style()->unpolish(w);
  w->style()->polish(w);
}

// The top-level panel an element sits in.
const Element& topLevel(const Element& e) {
  const Element* at = &e;
  while (at->parent() != nullptr) at = at->parent();
  return *at;
}

// The view's own yes/no question, asked before a control whose binding has "confirm".
constexpr const char* kConfirmPanel = "canvasConfirmar";

const std::vector<std::string> kLayers = {"base", "popup", "confirm", "message"};

// A row's name, typed by the player: however long its words, it leaves the row's buttons
// in the window.
constexpr std::string_view kNameRole = "rowTitle";

// A name (a row's, a sheet's above its pages), a free text such as a note, or anything a
// list row shows of what the player typed (a weapon's type, a spell's school): a word
// longer than the window is wide breaks anywhere instead of widening the page past the
// window or being cut.
bool breaksLongWords(const Element& label) {
  return label.role() == kNameRole || label.role() == "appTitle" || label.multiline() ||
         label.enclosing(ElementKind::Row) != nullptr;
}

// Runs `onTap` when a press on the watched widget, or on a child that leaves it alone (a
// label, the dimmed backdrop), is released.
class TapFilter : public QObject {
 public:
  TapFilter(QObject* parent, std::function<void()> onTap)
      : QObject(parent), onTap_(std::move(onTap)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      onTap_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onTap_;
};

// Ends the edit of a multi-line input when it loses focus, as a single-line one does.
class FocusOutFilter : public QObject {
 public:
  FocusOutFilter(QObject* parent, std::function<void()> onFocusOut)
      : QObject(parent), onFocusOut_(std::move(onFocusOut)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) onFocusOut_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onFocusOut_;
};

// Runs `onChange` once the event loop is done with a layout or a resize of the watched
// widget, when its new size is known.
class LayoutWatch : public QObject {
 public:
  LayoutWatch(QObject* parent, std::function<void()> onChange)
      : QObject(parent), onChange_(std::move(onChange)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
      QMetaObject::invokeMethod(this, onChange_, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onChange_;
};

std::string positionName(const Element& e, const engine::FieldLists& lists) {
  auto find = [&](const std::vector<Element*>& v, const char* kind) -> std::string {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == &e) return kind + std::to_string(i);
    }
    return {};
  };
  switch (e.kind()) {
    case ElementKind::Input:
      return find(lists.inputs, "input");
    case ElementKind::Toggle:
      return find(lists.toggles, "toggle");
    case ElementKind::Dropdown:
      return find(lists.dropdowns, "dropdown");
    case ElementKind::Button:
      return find(lists.buttons, "button");
    case ElementKind::Label:
      for (std::size_t i = 0; i < lists.labels.size(); ++i) {
        if (lists.labels[i].element == &e) return "text" + std::to_string(i);
      }
      return {};
    default:
      return std::string(engine::kindName(e.kind()));
  }
}

}  // namespace

SceneView::SceneView(engine::Scene& scene, const engine::Router& router, QWidget* window)
    : scene_(scene), router_(router), window_(window), narrow_(window->width() < kNarrowWindow) {
  errorSink_ = [](const std::string& error) { standardError() << "driftlog: " << error << "\n"; };
}

SceneView::~SceneView() {
  syncing_ = true;
  for (QWidget* layer : layers_) delete layer;
}

void SceneView::build() { refresh(); }

std::vector<Element*> SceneView::buildNewPanels() {
  std::vector<Element*> panels;
  for (const auto& panel : scene_.panels()) panels.push_back(panel.get());
  bool built = false;
  for (Element* panel : panels) {
    // A layer is made the first time its panel is shown: most are never opened in a run.
    if (widgetFor(*panel) != nullptr || !panel->visible()) continue;
    QWidget* layer = buildTopLevel(*panel);
    layer->setGeometry(window_->rect());
    layers_.push_back(layer);
    built = true;
  }
  if (!built) return panels;
  // Panels the scene loads later stack as if all had been there from the start: by layer,
  // then in the scene's order.
  for (const std::string& layer : kLayers) {
    for (Element* panel : panels) {
      const std::string& own = panel->layer().empty() ? kLayers.front() : panel->layer();
      if (QWidget* made = widgetFor(*panel); made != nullptr && own == layer) made->raise();
    }
  }
  if (sheetHost_ != nullptr) sheetHost_->raise();
  return panels;
}

QWidget* SceneView::parentFor(const Element& panel) {
  if (sheet_.isEmpty() || !needsSheet_ || !needsSheet_(panel)) return window_;
  if (sheetHost_ == nullptr) {
    sheetHost_ = new QWidget(window_);
    sheetHost_->setObjectName("sheet");
    sheetHost_->setProperty("narrow", narrow_);
    sheetHost_->setStyleSheet(sheet_);
    sheetHost_->setGeometry(window_->rect());
  }
  // Shown before its new layer is made, so the layer is laid out as in a shown window.
  sheetHost_->setVisible(true);
  return sheetHost_;
}

// Every layer covers the whole window, so the holder of the sheet's layers shows while a
// panel drawn with the sheet is shown and is hidden otherwise, leaving the taps to the
// layers under it. It shows before the widgets follow the model, so they are laid out in a
// shown window, and hides only after, once the rows that are gone are forgotten.
void SceneView::showSheetHost(bool mayHide) {
  if (sheetHost_ == nullptr) return;
  bool shown = false;
  for (const auto& panel : scene_.panels()) {
    shown = shown || (panel->visible() && needsSheet_(*panel));
  }
  if (shown == sheetHost_->isHidden() && (shown || mayHide)) sheetHost_->setVisible(shown);
}

void SceneView::fitLayers() {
  if (const bool narrow = window_->width() < kNarrowWindow; narrow != narrow_) {
    narrow_ = narrow;
    if (sheetHost_ != nullptr) {
      for (QLayout* layout : sheetHost_->findChildren<QLayout*>()) spaceOut(layout);
      sheetHost_->setProperty("narrow", narrow_);
      // Set again, so every widget it draws is styled anew by the rules for its width.
      sheetHost_->setStyleSheet(sheet_);
    }
  }
  if (sheetHost_ != nullptr) sheetHost_->setGeometry(window_->rect());
  for (QWidget* layer : layers_) layer->setGeometry(window_->rect());
  for (WidePage& page : widePages_) arrangePage(page);
  fitScrolls();
}

void SceneView::splitPage(Element& page, QWidget* frame) {
  auto* layout = static_cast<QVBoxLayout*>(frame->layout());
  while (QLayoutItem* item = layout->takeAt(0)) delete item;
  WidePage split;
  split.page = &page;
  split.frame = layout;
  bool leading = true;
  for (const auto& child : page.children()) {
    QWidget* w = widgetFor(*child);
    if (w == nullptr) continue;
    // What comes before the first box (a page's heading) keeps the whole width.
    leading = leading && child->kind() != ElementKind::Box && child->kind() != ElementKind::Panel;
    if (leading) {
      layout->addWidget(w);
    } else {
      split.cards.push_back(w);
    }
  }
  auto* columns = new QWidget();
  auto* both = new QHBoxLayout(columns);
  both->setContentsMargins(0, 0, 0, 0);
  both->setSpacing(10);
  split.both = both;
  split.left = new QVBoxLayout();
  split.right = new QVBoxLayout();
  for (QBoxLayout* column : {split.left, split.right}) {
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    both->addLayout(column, 1);
  }
  layout->addWidget(columns);
  layout->addStretch(0);
  widePages_.push_back(std::move(split));
  arrangePage(widePages_.back(), true);
}

void SceneView::placeOnPage(WidePage& page, const Element& e, QWidget* w) {
  // As splitPage sorts them: what comes before the first box keeps the whole width, the
  // rest are cards in order.
  bool leading = true;
  int leadingBefore = 0;
  int cardsBefore = 0;
  for (const auto& child : page.page->children()) {
    leading = leading && child->kind() != ElementKind::Box && child->kind() != ElementKind::Panel;
    if (child.get() == &e) break;
    if (widgetFor(*child) == nullptr) continue;
    ++(leading ? leadingBefore : cardsBefore);
  }
  if (leading) {
    page.frame->insertWidget(leadingBefore, w);
    return;
  }
  page.cards.insert(page.cards.begin() + cardsBefore, w);
  arrangePage(page, true);
}

void SceneView::arrangePage(WidePage& page, bool force) {
  const bool wide = window_->width() >= kWideWindow;
  if (!force && wide == page.wide) return;
  page.wide = wide;
  for (QBoxLayout* column : {page.left, page.right}) {
    while (QLayoutItem* item = column->takeAt(0)) delete item;
  }
  // Each card goes to the shorter column, so the two end near each other.
  int heights[2] = {0, 0};
  for (QWidget* card : page.cards) {
    const int side = wide && heights[1] < heights[0] ? 1 : 0;
    (side == 0 ? page.left : page.right)->addWidget(card);
    heights[side] += card->isHidden() ? 0 : card->sizeHint().height() + 10;
  }
  page.left->addStretch(1);
  page.right->addStretch(1);
  // A narrow window gives the whole width to the one column.
  page.both->setStretch(1, wide ? 1 : 0);
}

QWidget* SceneView::buildTopLevel(Element& panel) {
  const std::string layer = panel.layer().empty() ? kLayers.front() : panel.layer();
  auto* container = new LayerWidget(parentFor(panel));
  container->setObjectName(qs(panel.name()));
  container->setProperty("layer", qs(layer));
  track(panel, container, panel.name());

  auto* content = new QFrame(container);
  content->setObjectName(qs(panel.name() + "/content"));
  QLayout* inner = makeLayout(panel.box(), content);
  buildWhenShown(panel, inner, panel.name());

  auto* outer = new QVBoxLayout(container);
  // The home screen, drawn by the application's style, keeps its look at every width.
  const bool sheeted = sheetHost_ != nullptr && sheetHost_->isAncestorOf(container);
  if (layer == "base") {
    outer->setContentsMargins(0, 0, 0, 0);
    inner->setContentsMargins(16, 16, 16, 0);
    inner->setProperty("page", sheeted);
    outer->addWidget(content);
  } else {
    // Pop-ups are cards over a dimmed window.
    content->setProperty("card", true);
    content->setMaximumWidth(420);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    inner->setContentsMargins(20, 20, 20, 20);
    outer->setContentsMargins(16, 16, 16, 16);
    inner->setProperty("card", sheeted);
    outer->setProperty("backdrop", sheeted);
    // Centred by stretches rather than alignment, so wrapped labels get their height.
    auto* middle = new QHBoxLayout();
    middle->addStretch(0);
    middle->addWidget(content, 1);
    middle->addStretch(0);
    outer->addStretch(1);
    outer->addLayout(middle);
    outer->addStretch(1);
  }
  spaceOut(inner);
  spaceOut(outer);
  // A message goes away with a tap anywhere, as if its last button (the one that closes
  // it) were pressed.
  if (layer == kLayers.back()) {
    const std::uint64_t serial = panel.serial();
    container->installEventFilter(new TapFilter(container, [this, serial] {
      Element* shown = live(serial);
      if (shown == nullptr || !shown->visible()) return;
      const std::vector<Element*>& buttons = scene_.fields(*shown).buttons;
      if (!buttons.empty()) press(*buttons.back());
    }));
  }
  // In a window not shown yet, a layer left alone shows with the window, after its widgets
  // follow the model: showing it now would polish it and lay it out with no texts yet.
  if (!panel.visible()) {
    container->hide();
  } else if (container->parentWidget()->isVisible()) {
    container->show();
  }
  return container;
}

QLayout* SceneView::makeLayout(BoxKind box, QWidget* widget) {
  QLayout* layout = nullptr;
  switch (box) {
    case BoxKind::Row:
      layout = new QHBoxLayout(widget);
      break;
    case BoxKind::Grid:
      layout = new QGridLayout(widget);
      break;
    case BoxKind::Column:
    case BoxKind::Scroll:
      layout = new QVBoxLayout(widget);
      break;
  }
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  // The home screen, drawn by the application's style, keeps its look at every width.
  const bool sheeted = sheetHost_ != nullptr && sheetHost_->isAncestorOf(widget);
  if (sheeted && (box == BoxKind::Row || box == BoxKind::Grid)) {
    layout->setProperty("gap", true);
    spaceOut(layout);
  }
  return layout;
}

void SceneView::spaceOut(QLayout* layout) const {
  if (layout->property("gap").toBool()) {
    const int gap = narrow_ ? 6 : 10;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      grid->setHorizontalSpacing(gap);
    } else {
      layout->setSpacing(gap);
    }
  }
  if (layout->property("page").toBool()) {
    const int edge = narrow_ ? 8 : 16;
    layout->setContentsMargins(edge, 16, edge, 0);
  }
  if (layout->property("card").toBool()) {
    const int edge = narrow_ ? 14 : 20;
    layout->setContentsMargins(edge, edge, edge, edge);
  }
  if (layout->property("backdrop").toBool()) {
    const int edge = narrow_ ? 8 : 16;
    layout->setContentsMargins(edge, edge, edge, edge);
  }
}

int SceneView::stretchIn(const QBoxLayout* box, const QWidget* child) {
  const bool stretches =
      qobject_cast<const QScrollArea*>(child) != nullptr ||
      (box->direction() == QBoxLayout::LeftToRight && child->property("stretch").toBool());
  return stretches ? 1 : 0;
}

void SceneView::addToLayout(QLayout* layout, QWidget* child, int index, int columns) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->addWidget(child, index / columns, index % columns);
  } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    box->addWidget(child, stretchIn(box, child));
  } else {
    layout->addWidget(child);
  }
}

bool SceneView::waitsUntilShown(const Element& e, bool inRow) {
  return e.kind() == ElementKind::Label && !e.visible() && !e.shownFirst() && !inRow;
}

QWidget* SceneView::buildWhenShownNow(Element& e) {
  auto it = unbuiltLabels_.find(e.serial());
  if (it == unbuiltLabels_.end()) return nullptr;
  const Unbuilt unbuilt = it->second;
  unbuiltLabels_.erase(it);
  const Element& parent = *e.parent();
  QWidget* w = buildElement(e, unbuilt.layout->parentWidget(), unbuilt.owner);
  for (WidePage& page : widePages_) {
    if (page.page == &parent) {
      placeOnPage(page, e, w);
      return w;
    }
  }
  // Its place among the siblings that have widgets: those laid out first, then those before it.
  int index = 0;
  int before = 0;
  bool reached = false;
  for (const auto& child : parent.children()) {
    reached = reached || child.get() == &e;
    if (!reached && !child->shownFirst()) ++index;
    if (child.get() != &e && widgetFor(*child) != nullptr && (!reached || child->shownFirst())) {
      ++before;
    }
  }
  if (auto* grid = qobject_cast<QGridLayout*>(unbuilt.layout)) {
    const int columns = std::max(parent.columns(), 1);
    grid->addWidget(w, index / columns, index % columns);
  } else if (auto* box = qobject_cast<QBoxLayout*>(unbuilt.layout)) {
    box->insertWidget(before, w, stretchIn(box, w));
  } else {
    unbuilt.layout->addWidget(w);
  }
  return w;
}

void SceneView::buildChildren(Element& parent, QLayout* layout, const std::string& owner) {
  int index = 0;
  for (const auto& child : parent.children()) {
    if (waitsUntilShown(*child, !building_.empty())) {
      unbuiltLabels_[child->serial()] = {layout, owner};
      ++index;
      continue;
    }
    QWidget* w = buildElement(*child, layout->parentWidget(), owner);
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (child->shownFirst() && box != nullptr) {
      box->insertWidget(0, w);
      continue;
    }
    addToLayout(layout, w, index++, std::max(parent.columns(), 1));
  }
  // A panel's fields sit at its top; the room left over goes below them.
  if (auto* box = qobject_cast<QVBoxLayout*>(layout);
      box != nullptr && parent.kind() == ElementKind::Panel && !parent.shownFirst()) {
    box->addStretch(0);
  }
}

void SceneView::buildWhenShown(Element& panel, QLayout* layout, const std::string& owner) {
  if (panel.visible()) {
    buildChildren(panel, layout, owner);
  } else {
    unbuilt_[panel.serial()] = {layout, owner};
  }
}

void SceneView::track(Element& e, QWidget* w, const std::string& owner) {
  widgets_[e.serial()] = w;
  live_[e.serial()] = &e;
  if (!building_.empty()) building_.back()->serials.push_back(e.serial());
  if (!e.role().empty()) w->setProperty("role", qs(e.role()));
  if (e.kind() == ElementKind::Panel && e.parent() == nullptr) return;
  std::string name = e.name();
  if (name.empty() || e.kind() == ElementKind::Row) {
    const Element* root = e.parent();
    while (root != nullptr && root->kind() != ElementKind::Panel &&
           root->kind() != ElementKind::Row) {
      root = root->parent();
    }
    name = e.kind() == ElementKind::Row ? e.name()
                                        : (root ? positionName(e, scene_.fields(*root)) : "");
  }
  w->setObjectName(qs(owner + "/" + name));
}

QWidget* SceneView::buildElement(Element& e, QWidget* parent, const std::string& owner) {
  QWidget* w = nullptr;
  switch (e.kind()) {
    case ElementKind::Panel:
    case ElementKind::Box:
      w = buildBox(e, parent, owner);
      break;
    case ElementKind::Label:
      w = e.role() == "meter" ? buildMeter(parent) : buildLabel(parent, e.role() == kNameRole);
      break;
    case ElementKind::Input:
      w = e.multiline() ? buildTextArea(e, parent) : buildLineEdit(e, parent);
      break;
    case ElementKind::Toggle:
      w = buildToggle(e, parent);
      break;
    case ElementKind::Dropdown:
      w = buildDropdown(e, parent);
      break;
    case ElementKind::Button:
      w = buildButton(e, parent);
      break;
    case ElementKind::ListParent:
      w = buildListParent(e, parent);
      break;
    case ElementKind::Row:
      return buildRow(e, parent, owner);
  }
  // Marked empty as following the model would mark it, before the style first looks at the
  // widget: marking it after has the style sheet polish it a second time.
  const bool empty = e.kind() == ElementKind::Input
                         ? e.text().empty()
                         : e.kind() == ElementKind::Label && e.role() != "meter" &&
                               e.text().empty() && !e.placeholder().empty();
  if (empty) w->setProperty("empty", true);
  track(e, w, owner);
  // Only ever hide here: showing a widget before it has a parent opens a window.
  if (!e.visible()) w->hide();
  return w;
}

QWidget* SceneView::buildBox(Element& e, QWidget* parent, const std::string& owner) {
  // A table of labels is one widget that paints its cells, not a widget per cell.
  if (e.role() == "table" && PaintedTable::paints(e)) {
    auto* table = new PaintedTable(
        e, parent,
        [this](QWidget* inside) { return static_cast<QLabel*>(buildLabel(inside, false)); },
        breaksLongWords);
    table->setAttribute(Qt::WA_StyledBackground, true);
    return table;
  }
  if (e.kind() == ElementKind::Box && e.box() == BoxKind::Scroll) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Given to the scroll area while empty, so it measures nothing yet.
    auto* inner = new QWidget(scroll->viewport());
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(10);
    buildChildren(e, layout, owner);
    layout->addStretch(1);
    growRowsOnScroll(e, scroll);
    // A pop-up grows with what it holds and scrolls only past most of the window.
    const std::string& layer = topLevel(e).layer();
    if (e.role() == "fitted" || (!layer.empty() && layer != kLayers.front())) {
      fitted_.push_back(scroll);
    } else {
      // A page keeps its full height and scrolls: one just taller than the window would
      // otherwise squeeze its cards until a field ran under the caption after it.
      inner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    return scroll;
  }
  auto* frame = new QFrame(parent);
  frame->setAttribute(Qt::WA_StyledBackground, true);
  QLayout* layout = makeLayout(e.box(), frame);
  // A column inside a row takes the room its neighbours leave.
  frame->setProperty("stretch", e.box() == BoxKind::Column);
  if (e.kind() == ElementKind::Panel && !e.role().empty()) {
    layout->setContentsMargins(16, 12, 16, 12);
  }
  if (e.role() == "bottomBar") layout->setContentsMargins(0, 10, 0, 16);
  if (e.kind() == ElementKind::Panel) {
    buildWhenShown(e, layout, e.name());
    if (e.wide() && unbuilt_.count(e.serial()) == 0) splitPage(e, frame);
  } else {
    buildChildren(e, layout, owner);
  }
  return frame;
}

QWidget* SceneView::buildLabel(QWidget* parent, bool name) {
  auto* label = new WrappedLabel(parent);
  label->setNarrowerThanWords(name);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setProperty("stretch", true);
  return label;
}

QWidget* SceneView::buildMeter(QWidget* parent) {
  auto* meter = new QProgressBar(parent);
  meter->setRange(0, 100);
  meter->setTextVisible(false);
  // A bar without text fits any width: its own least width made the summary wider than a
  // small phone, and a sheet's name above it lost its last lines.
  meter->setSizePolicy(QSizePolicy::Ignored, meter->sizePolicy().verticalPolicy());
  return meter;
}

QWidget* SceneView::buildTextArea(Element& e, QWidget* parent) {
  auto* text = new QPlainTextEdit(parent);
  text->setMinimumHeight(110);
  const std::uint64_t serial = e.serial();
  QObject::connect(text, &QPlainTextEdit::textChanged, text, [this, text, serial] {
    restyle(text, "empty", text->document()->isEmpty());
    if (syncing_) return;
    if (Element* el = live(serial)) {
      el->setText(ss(text->toPlainText()));
      text->setProperty("dirty", true);
      if (el->onChange().bound()) run(el->onChange(), *el);
    }
  });
  // A multi-line input has no end-of-edit signal: leaving it ends the edit.
  text->installEventFilter(new FocusOutFilter(text, [this, text, serial] {
    if (!text->property("dirty").toBool()) return;
    text->setProperty("dirty", false);
    if (Element* el = live(serial)) {
      run(el->onActivate(), *el);
      afterAction();
    }
  }));
  return text;
}

QWidget* SceneView::buildLineEdit(Element& e, QWidget* parent) {
  auto* line = new QLineEdit(parent);
  const std::uint64_t serial = e.serial();
  QObject::connect(line, &QLineEdit::textEdited, line, [this, line, serial](const QString& text) {
    restyle(line, "empty", text.isEmpty());
    if (Element* el = live(serial)) {
      el->setText(ss(text));
      if (el->onChange().bound()) {
        run(el->onChange(), *el);
        afterAction();
      }
    }
  });
  QObject::connect(line, &QLineEdit::editingFinished, line, [this, serial] {
    if (syncing_) return;
    if (Element* el = live(serial)) {
      run(el->onActivate(), *el);
      afterAction();
    }
  });
  line->setProperty("stretch", true);
  return line;
}

QWidget* SceneView::buildToggle(Element& e, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  const std::uint64_t serial = e.serial();
  QObject::connect(box, &QCheckBox::clicked, box, [this, serial](bool) {
    if (Element* el = live(serial)) flip(*el);
  });
  return box;
}

QWidget* SceneView::buildDropdown(Element& e, QWidget* parent) {
  auto* frame = new QFrame(parent);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* caption = new QLabel(frame);
  caption->setProperty("role", "caption");
  caption->setObjectName("caption");
  auto* combo = new QComboBox(frame);
  combo->setObjectName("combo");
  layout->addWidget(caption);
  layout->addWidget(combo);
  const std::uint64_t serial = e.serial();
  QObject::connect(combo, &QComboBox::activated, combo, [this, serial](int index) {
    if (Element* el = live(serial)) choose(*el, index);
  });
  frame->setProperty("stretch", true);
  return frame;
}

QWidget* SceneView::buildButton(Element& e, QWidget* parent) {
  auto* button = new WrappingButton(parent);
  button->setCursor(Qt::PointingHandCursor);
  const std::uint64_t serial = e.serial();
  QObject::connect(button, &QPushButton::clicked, button, [this, serial] {
    if (Element* el = live(serial)) press(*el);
  });
  // Buttons of a styled bar share its width.
  if (e.parent() != nullptr && e.parent()->kind() == ElementKind::Box &&
      e.parent()->box() == BoxKind::Row && !e.parent()->role().empty()) {
    button->setProperty("stretch", true);
  }
  return button;
}

QWidget* SceneView::buildListParent(Element& e, QWidget* parent) {
  auto* frame = new QFrame(parent);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* hint = new WrappedLabel(frame);
  // A layout's words, shown as written: plain text is also measured and painted for less.
  hint->setTextFormat(Qt::PlainText);
  hint->setText(qs(e.placeholder()));
  hint->setProperty("role", "empty");
  hint->setAlignment(Qt::AlignCenter);
  hint->setVisible(false);
  layout->addWidget(hint);
  emptyHints_[e.serial()] = hint;
  return frame;
}

QWidget* SceneView::buildRow(Element& row, QWidget* parent, const std::string& owner) {
  RowWidgets& entry = rows_[row.parent()][row.serial()];
  building_.push_back(&entry);
  auto* frame = new QFrame(parent);
  frame->setProperty("row", true);
  frame->setAttribute(Qt::WA_StyledBackground, true);
  QLayout* layout = makeLayout(row.box(), frame);
  layout->setContentsMargins(14, 10, 10, 10);
  const std::string rowOwner = owner + "/" + row.name();
  buildChildren(row, layout, rowOwner);
  track(row, frame, owner);
  building_.pop_back();
  entry.widget = frame;
  return frame;
}

QWidget* SceneView::widgetFor(const Element& element) const {
  auto it = widgets_.find(element.serial());
  return it == widgets_.end() ? nullptr : it->second;
}

Element* SceneView::live(std::uint64_t serial) const {
  auto it = live_.find(serial);
  return it == live_.end() ? nullptr : it->second;
}

void SceneView::refresh() {
  syncing_ = true;
  showSheetHost(false);
  // Rows first, everywhere: elements that are gone must be forgotten before any widget
  // is hidden, since hiding can end an edit and send its signal. Following the model may
  // load panels on first use; they get their widgets in another pass.
  for (std::size_t synced = 0; synced != scene_.panels().size();) {
    const std::vector<Element*> panels = buildNewPanels();
    synced = panels.size();
    for (Element* panel : panels) syncRows(*panel);
    for (Element* panel : panels) syncValues(*panel);
  }
  showSheetHost(true);
  fitScrolls();
  settlePopups();
  syncing_ = false;
}

// A size change climbs one widget level per pass of the event loop, so a card whose cause
// grew a line would be drawn first with its old height, its button cut. Shown pop-ups are
// small: lay each out again now, from fresh measures.
void SceneView::settlePopups() {
  for (QWidget* layer : layers_) {
    if (layer->isHidden() || layer->property("layer").toString() == qs(kLayers.front())) continue;
    for (QWidget* w : layer->findChildren<QWidget*>()) w->updateGeometry();
    layer->layout()->activate();
  }
}

void SceneView::fitScrolls() {
  for (QScrollArea* scroll : fitted_) {
    if (!scroll->isVisibleTo(window_)) continue;
    QWidget* inner = scroll->widget();
    // Before the first layout the viewport has no width yet; a card is the window less its
    // margins.
    int width = scroll->viewport()->width();
    if (width < 100) width = window_->width() - 80;
    const int wanted =
        inner->hasHeightForWidth() ? inner->heightForWidth(width) : inner->sizeHint().height();
    const int room = std::max(window_->height() * 6 / 10, window_->height() - 300);
    const int height = std::min(wanted, room);
    if (scroll->height() != height || scroll->minimumHeight() != height) {
      scroll->setFixedHeight(height);
    }
    // What fits needs no scroll bar; one shown anyway takes width and wraps a line more.
    scroll->setVerticalScrollBarPolicy(wanted > room ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
  }
}

void SceneView::syncRows(Element& e) {
  if (e.kind() == ElementKind::ListParent && widgetFor(e) == nullptr) return;
  if (e.kind() == ElementKind::ListParent) {
    auto& built = rows_[&e];
    const std::size_t limit = rowLimit_.try_emplace(&e, kRowBatch).first->second;
    // Hidden rows (a search filtering a list) get no widgets and take no place in a batch.
    std::vector<Element*> shown;
    std::vector<std::uint64_t> order;
    for (const auto& child : e.children()) {
      if (shown.size() == limit) break;
      if (!child->visible()) continue;
      shown.push_back(child.get());
      order.push_back(child->serial());
    }
    if (order != rowOrder_[&e]) {
      auto* layout = static_cast<QVBoxLayout*>(widgetFor(e)->layout());
      std::unordered_map<std::uint64_t, bool> keep;
      for (std::uint64_t serial : order) keep[serial] = true;
      for (auto it = built.begin(); it != built.end();) {
        if (keep.count(it->first) != 0) {
          ++it;
          continue;
        }
        for (std::uint64_t serial : it->second.serials) {
          widgets_.erase(serial);
          applied_.erase(serial);
          live_.erase(serial);
        }
        it->second.widget->hide();
        it->second.widget->deleteLater();
        it = built.erase(it);
      }
      const std::string owner = ss(widgetFor(e)->objectName());
      for (Element* row : shown) {
        QWidget* rowWidget = built.count(row->serial()) != 0 ? built[row->serial()].widget
                                                             : buildRow(*row, widgetFor(e), owner);
        layout->removeWidget(rowWidget);
      }
      // Re-add in model order after the empty-state hint.
      for (Element* row : shown) layout->addWidget(built[row->serial()].widget);
      rowOrder_[&e] = std::move(order);
    }
    emptyHints_[e.serial()]->setVisible(e.children().empty() && !e.placeholder().empty());
    // Most rows of a long list have no widgets yet, and so none inside them.
    for (Element* row : shown) syncRows(*row);
    return;
  }
  for (const auto& child : e.children()) syncRows(*child);
}

std::size_t SceneView::visibleRows(const Element& listParent) {
  std::size_t count = 0;
  for (const auto& child : listParent.children()) count += child->visible() ? 1 : 0;
  return count;
}

void SceneView::growRowsOnScroll(Element& scrollBox, QScrollArea* scroll) {
  std::vector<Element*> lists;
  std::function<void(Element&)> find = [&](Element& e) {
    if (e.kind() == ElementKind::ListParent) lists.push_back(&e);
    for (const auto& child : e.children()) find(*child);
  };
  find(scrollBox);
  if (lists.empty()) return;
  QScrollBar* bar = scroll->verticalScrollBar();
  auto grow = [this, scroll, bar, lists] {
    // Only at the end: a list that fills the window builds nothing more until scrolled.
    if (!scroll->isVisible() || bar->value() < bar->maximum()) return;
    bool grew = false;
    for (Element* list : lists) {
      std::size_t& limit = rowLimit_.try_emplace(list, kRowBatch).first->second;
      if (visibleRows(*list) > limit) {
        limit += kRowBatch;
        grew = true;
      }
    }
    if (grew) refresh();
  };
  QObject::connect(bar, &QScrollBar::valueChanged, scroll, grow);
  QObject::connect(bar, &QScrollBar::rangeChanged, scroll, grow);
  // Rows that do not fill the window yet leave nothing to scroll, so no scroll bar signal.
  scroll->viewport()->installEventFilter(new LayoutWatch(scroll, grow));
}

void SceneView::ensureBuilt(const Element& row) {
  Element* list = row.parent();
  if (list == nullptr || list->kind() != ElementKind::ListParent || !row.visible()) return;
  std::size_t before = 0;
  for (const auto& child : list->children()) {
    if (child.get() == &row) break;
    before += child->visible() ? 1 : 0;
  }
  std::size_t& limit = rowLimit_.try_emplace(list, kRowBatch).first->second;
  if (before >= limit) {
    limit = (before / kRowBatch + 1) * kRowBatch;
    refresh();
  }
}

void SceneView::syncValues(Element& e) {
  QWidget* w = widgetFor(e);
  if (w == nullptr && e.visible()) w = buildWhenShownNow(e);
  if (w == nullptr) return;
  if (w->isHidden() == e.visible()) {
    w->setVisible(e.visible());
    // A page that opens starts at its top, not where the previous page was scrolled to.
    if (e.visible() && e.kind() == ElementKind::Panel) {
      for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
          scroll->verticalScrollBar()->setValue(0);
          break;
        }
      }
    }
  }
  if (!e.visible()) return;
  if (auto it = unbuilt_.find(e.serial()); it != unbuilt_.end()) {
    const Unbuilt unbuilt = it->second;
    unbuilt_.erase(it);
    buildChildren(e, unbuilt.layout, unbuilt.owner);
    if (e.wide()) splitPage(e, w);
    syncRows(e);
  }
  syncField(e, w);
  if (auto* table = dynamic_cast<PaintedTable*>(w)) {
    table->follow(e);
    return;
  }
  if (e.kind() == ElementKind::ListParent) {
    // Only the rows with widgets, which syncRows has just put in order; most have none.
    for (std::uint64_t serial : rowOrder_[&e]) {
      if (Element* row = live(serial)) syncValues(*row);
    }
    return;
  }
  for (const auto& child : e.children()) syncValues(*child);
}

void SceneView::syncField(Element& e, QWidget* w) {
  switch (e.kind()) {
    case ElementKind::Label: {
      auto it = applied_.find(e.serial());
      if (it != applied_.end() && it->second == e.text()) return;
      applied_[e.serial()] = e.text();
      // A meter's text is how much of it is full, from 0 to 100.
      if (auto* meter = qobject_cast<QProgressBar*>(w)) {
        meter->setValue(e.text().empty() ? 0 : QString::fromStdString(e.text()).toInt());
        return;
      }
      auto* label = static_cast<QLabel*>(w);
      // An empty label with a placeholder shows it as a hint, never as a value.
      const bool hint = e.text().empty() && !e.placeholder().empty();
      restyle(label, "empty", hint);
      if (hint) {
        label->setTextFormat(Qt::PlainText);
        label->setText(qs(e.placeholder()));
      } else {
        showLabelText(*label, e.text(), breaksLongWords(e));
      }
      return;
    }
    case ElementKind::Input: {
      const QString text = qs(e.text());
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->text() != text) line->setText(text);
        line->setPlaceholderText(qs(e.placeholder()));
        restyle(line, "empty", text.isEmpty());
        restyle(line, "invalid", e.invalid());
      } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        if (edit->toPlainText() != text) edit->setPlainText(text);
        edit->setPlaceholderText(qs(e.placeholder()));
        restyle(edit, "empty", text.isEmpty());
      }
      return;
    }
    case ElementKind::Toggle: {
      auto* box = static_cast<QCheckBox*>(w);
      if (box->isChecked() != e.checked()) box->setChecked(e.checked());
      if (box->text() != qs(e.text())) box->setText(qs(e.text()));
      return;
    }
    case ElementKind::Dropdown: {
      auto* caption = w->findChild<QLabel*>("caption");
      auto* combo = w->findChild<QComboBox*>("combo");
      caption->setText(qs(e.text()));
      caption->setVisible(!e.text().empty());
      bool same = combo->count() == static_cast<int>(e.options().size());
      for (int i = 0; same && i < combo->count(); ++i) {
        same = combo->itemText(i) == optionText(e.options()[static_cast<std::size_t>(i)]);
      }
      if (!same) {
        combo->clear();
        for (const std::string& option : e.options()) combo->addItem(optionText(option));
      }
      if (combo->currentIndex() != e.selected()) combo->setCurrentIndex(e.selected());
      return;
    }
    case ElementKind::Button: {
      auto* button = static_cast<QPushButton*>(w);
      if (button->text() != qs(e.text())) button->setText(qs(e.text()));
      button->setEnabled(e.interactable());
      if (!e.marks().empty()) {
        const Element* marked = scene_.panel(e.marks());
        const bool current = marked != nullptr && marked->visible();
        if (button->property("current").toBool() != current) {
          button->setProperty("current", current);
          button->style()->unpolish(button);
          button->style()->polish(button);
        }
      }
      return;
    }
    default:
      return;
  }
}

void SceneView::press(Element& button) {
  if (!button.interactable() || !button.shown()) return;
  const engine::Binding& binding = button.onActivate();
  if (!binding.confirm.empty()) {
    Element* confirmation = scene_.panel(kConfirmPanel);
    if (confirmation == nullptr) {
      report("no panel " + std::string(kConfirmPanel) + " to ask \"" + binding.confirm + "\"");
      return;
    }
    std::string question = binding.confirm;
    const Element* row = button.enclosing(ElementKind::Row);
    if (const std::size_t at = question.find("{row}"); at != std::string::npos && row) {
      question.replace(at, 5, row->name());
    }
    const std::uint64_t serial = button.serial();
    pendingConfirm_ = [this, serial, binding] {
      if (Element* el = live(serial)) run(binding, *el);
    };
    scene_.fields(*confirmation).labels.front().setText(question);
    answerCaption(*confirmation, binding.confirmYes);
    confirmation->setVisible(true);
    afterAction();
    return;
  }
  run(binding, button);
  afterAction();
}

void SceneView::edit(Element& input, const std::string& text) {
  input.setText(text);
  if (input.onChange().bound()) run(input.onChange(), input);
  run(input.onActivate(), input);
  afterAction();
}

void SceneView::flip(Element& toggle) {
  toggle.setChecked(!toggle.checked());
  run(toggle.onActivate(), toggle);
  afterAction();
}

void SceneView::choose(Element& dropdown, int index) {
  dropdown.setSelected(index);
  run(dropdown.onActivate(), dropdown);
  afterAction();
}

void SceneView::answerCaption(Element& confirmation, const std::string& yes) {
  for (Element* button : scene_.fields(confirmation).buttons) {
    if (button->onActivate().kind != engine::Binding::Kind::Ui ||
        button->onActivate().name != "confirm.yes") {
      continue;
    }
    auto [it, added] = yesCaptions_.try_emplace(button, button->text());
    button->setText(yes.empty() ? it->second : yes);
  }
}

void SceneView::run(const engine::Binding& binding, Element& source) {
  if (binding.kind == engine::Binding::Kind::Ui) {
    runUi(binding.name);
    return;
  }
  if (engine::Status s = router_.trigger(binding, source); !s) report(s.message());
}

void SceneView::runUi(const std::string& action) {
  if (Element* confirmation = scene_.panel(kConfirmPanel)) confirmation->setVisible(false);
  std::function<void()> pending = std::move(pendingConfirm_);
  pendingConfirm_ = nullptr;
  if (action == "confirm.yes" && pending) {
    pending();
  } else if (action != "confirm.yes" && action != "confirm.no") {
    report("unknown view action \"" + action + "\"");
  }
}

void SceneView::report(const std::string& error) const {
  if (errorSink_) errorSink_(error);
}

void SceneView::afterAction() { refresh(); }

}  // namespace driftlog::ui
