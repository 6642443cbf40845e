#pragma once
// An Element is one node of the scene: a panel, a layout box, a field (label, input,
// toggle, dropdown, button), a list parent or a row made from a template. The system keeps
// most sheet values in these fields; the ui only draws them. Writing a field never runs a
// handler: only a user action does (see Binding).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace driftlog::engine {

enum class ElementKind { Panel, Box, Label, Input, Toggle, Dropdown, Button, ListParent, Row };
enum class BoxKind { Row, Column, Grid, Scroll };

// The argument a binding passes to its handler.
using Arg = std::variant<std::monostate, int, std::string>;

// What a control does when the user acts on it.
struct Binding {
  enum class Kind {
    None,   // nothing bound
    Call,   // send message `name` with `arg`
    Relay,  // the row relay method `name` ("relay.method") sends its message with the row name
    Ui,     // an action of the view itself (`name`), e.g. answering a confirmation
  };
  Kind kind = Kind::None;
  std::string name;
  Arg arg;
  // When set, the view asks this question first and acts only on yes; "{row}" stands for
  // the name of the row the control sits on.
  std::string confirm;
  // The caption of the yes answer when it is not the question panel's own.
  std::string confirmYes;

  bool bound() const { return kind != Kind::None; }
  bool operator==(const Binding&) const = default;
};

class Element {
 public:
  explicit Element(ElementKind kind);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // A deep copy without parent.
  std::unique_ptr<Element> clone() const;
  // A copy without parent whose children are copied from this element's only when first
  // asked for, since most rows of a long list are never drawn nor read. This element must
  // outlive the copy and keep its children as they are; rows are made this way.
  std::unique_ptr<Element> cloneLater() const;
  // The element whose children this one copies when they are first asked for; nullptr once
  // they are made (or when it never had to).
  const Element* childSource() const { return childSource_; }
  // While childSource() is set: the text that the copy of `original`, an element below the
  // source, gets when the children are made.
  void setTextLater(const Element& original, std::string text);

  ElementKind kind() const { return kind_; }
  // Unique for the life of the program, so a view can tell a new row from an old one
  // that happened to live at the same address.
  std::uint64_t serial() const { return serial_; }
  // Panel name, row name, or the layout id of a field ("" when it has none).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Label text, input text, or the caption of a toggle, dropdown or button. A single-line
  // input never holds a line break: each break (CR, LF or CRLF) becomes one space.
  const std::string& text() const { return text_; }
  void setText(std::string text);

  const std::string& placeholder() const { return fixed_->placeholder; }
  void setPlaceholder(std::string text) { setFixed(&Fixed::placeholder, std::move(text)); }

  bool multiline() const { return multiline_; }
  // A nested panel shown above its siblings, wherever it sits in the field lists.
  bool shownFirst() const { return shownFirst_; }
  // A page whose children share two columns in a wide window.
  bool wide() const { return wide_; }
  void setWide(bool wide) { wide_ = wide; }
  void setShownFirst(bool first) { shownFirst_ = first; }
  void setMultiline(bool multiline);

  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  bool checked() const { return checked_; }
  void setChecked(bool checked) { checked_ = checked; }

  // Input: its text is not what the sheet can read there (a word where a number belongs);
  // the view marks it.
  bool invalid() const { return invalid_; }
  void setInvalid(bool invalid) { invalid_ = invalid; }

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

  const std::vector<std::string>& options() const { return options_; }
  void setOptions(std::vector<std::string> options);
  void addOption(std::string option) { options_.push_back(std::move(option)); }
  // The selected option index; clamped into the options (0 when there are none).
  int selected() const { return selected_; }
  void setSelected(int index);

  // Button press, toggle flip, dropdown choice, input end of edit.
  const Binding& onActivate() const { return fixed_->onActivate; }
  void setOnActivate(Binding binding) { setFixed(&Fixed::onActivate, std::move(binding)); }
  // Input only: every change of the text while the user types.
  const Binding& onChange() const { return fixed_->onChange; }
  void setOnChange(Binding binding) { setFixed(&Fixed::onChange, std::move(binding)); }

  BoxKind box() const { return box_; }
  void setBox(BoxKind box) { box_ = box; }
  int columns() const { return columns_; }
  void setColumns(int columns) { columns_ = columns; }

  // Button: the panel it opens, so the view can mark it as the current tab while that
  // panel is shown.
  const std::string& marks() const { return fixed_->marks; }
  void setMarks(std::string panel) { setFixed(&Fixed::marks, std::move(panel)); }

  // A style hint for the view ("title", "caption", "accent", "danger", ...).
  const std::string& role() const { return fixed_->role; }
  void setRole(std::string role) { setFixed(&Fixed::role, std::move(role)); }

  // List parent: the template its rows are made from. Row and template: the kind tag.
  const std::string& templateName() const { return fixed_->templateName; }
  void setTemplateName(std::string name) { setFixed(&Fixed::templateName, std::move(name)); }
  const std::string& tag() const { return fixed_->tag; }
  void setTag(std::string tag) { setFixed(&Fixed::tag, std::move(tag)); }

  // Top-level panel: the window layer it is drawn in ("base", "popup", "message").
  const std::string& layer() const { return fixed_->layer; }
  void setLayer(std::string layer) { setFixed(&Fixed::layer, std::move(layer)); }

  Element* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Element>>& children() const {
    if (childSource_ != nullptr) makeChildren();
    return children_;
  }
  // The children made so far: none while childSource() is set. For walks that look for
  // rows, which no copy of a template's kept row holds, so that they make nothing.
  const std::vector<std::unique_ptr<Element>>& madeChildren() const { return children_; }
  Element& addChild(std::unique_ptr<Element> child);
  // Removes and returns the child, or nullptr when it is not a child of this element.
  std::unique_ptr<Element> removeChild(const Element& child);
  void clearChildren();

  // The nearest ancestor (or this) of the given kind, or nullptr.
  const Element* enclosing(ElementKind kind) const;
  // True when this element and every ancestor are visible.
  bool shown() const;

 private:
  // What a layout sets once and the system rarely changes. Copies (the rows made from a
  // template) share one until one of them changes it.
  struct Fixed {
    std::string placeholder;
    Binding onActivate;
    Binding onChange;
    std::string role;
    std::string marks;
    std::string templateName;
    std::string tag;
    std::string layer;
  };
  Fixed& own();
  // What clone copies: all but the serial, the parent and the children.
  struct CopyOf {
    const Element& source;
  };
  explicit Element(CopyOf copy);
  using LaterTexts = std::vector<std::pair<const Element*, std::string>>;
  // A deep copy in which each element the texts name gets its text.
  std::unique_ptr<Element> copyWith(const LaterTexts& texts) const;
  void makeChildren() const;
  // addChild for an element whose children are made (a copy being filled).
  Element& adopt(std::unique_ptr<Element> child);
  // Setting what it already holds copies nothing: most elements keep the shared defaults.
  template <typename T>
  void setFixed(T Fixed::*field, T value) {
    if ((*fixed_).*field == value) return;
    own().*field = std::move(value);
  }

  ElementKind kind_;
  std::uint64_t serial_;
  std::string name_;
  std::string text_;
  bool multiline_ = false;
  bool shownFirst_ = false;
  bool wide_ = false;
  bool visible_ = true;
  bool checked_ = false;
  bool interactable_ = true;
  bool invalid_ = false;
  std::vector<std::string> options_;
  int selected_ = 0;
  BoxKind box_ = BoxKind::Column;
  int columns_ = 1;
  std::shared_ptr<Fixed> fixed_;
  Element* parent_ = nullptr;
  // Making the children on first read changes no value anyone can see, so a const read
  // may do it.
  mutable const Element* childSource_ = nullptr;
  mutable LaterTexts laterTexts_;
  mutable std::vector<std::unique_ptr<Element>> children_;
};

// Human-readable kind names, as used in layouts and addresses.
std::string_view kindName(ElementKind kind);

}  // namespace driftlog::engine
