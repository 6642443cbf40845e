#include "engine/element.h"

#include <algorithm>

namespace driftlog::engine {
namespace {

std::string withoutLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else if (text[i] == '\n') {
      out.push_back(' ');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::uint64_t nextSerial = 1;

}  // namespace

Element::Element(ElementKind kind) : kind_(kind), serial_(nextSerial++) {
  // Never changed: own() copies it first, since this one always holds it too.
  static const auto kNone = std::make_shared<Fixed>();
  fixed_ = kNone;
}

Element::Element(CopyOf copy)
    : kind_(copy.source.kind_),
      serial_(nextSerial++),
      name_(copy.source.name_),
      text_(copy.source.text_),
      multiline_(copy.source.multiline_),
      shownFirst_(copy.source.shownFirst_),
      wide_(copy.source.wide_),
      visible_(copy.source.visible_),
      checked_(copy.source.checked_),
      interactable_(copy.source.interactable_),
      invalid_(copy.source.invalid_),
      options_(copy.source.options_),
      selected_(copy.source.selected_),
      box_(copy.source.box_),
      columns_(copy.source.columns_),
      fixed_(copy.source.fixed_),
      childSource_(copy.source.childSource_),
      // Only an element whose children are not made has texts waiting; most copies have none.
      laterTexts_(childSource_ == nullptr ? LaterTexts() : copy.source.laterTexts_) {}

Element::Fixed& Element::own() {
  if (fixed_.use_count() > 1) fixed_ = std::make_shared<Fixed>(*fixed_);
  return *fixed_;
}

std::unique_ptr<Element> Element::clone() const { return copyWith({}); }

std::unique_ptr<Element> Element::copyWith(const LaterTexts& texts) const {
  // Not make_unique: that constructor is private. A copy of an element whose children are
  // not made yet takes its source and texts instead of children.
  std::unique_ptr<Element> copy(new Element(CopyOf{*this}));
  for (const auto& [original, text] : texts) {
    if (original == this) copy->setText(text);
  }
  copy->children_.reserve(children_.size());
  for (const auto& child : children_) copy->adopt(child->copyWith(texts));
  return copy;
}

std::unique_ptr<Element> Element::cloneLater() const {
  std::unique_ptr<Element> copy(new Element(CopyOf{*this}));
  if (copy->childSource_ == nullptr) copy->childSource_ = this;
  return copy;
}

void Element::setTextLater(const Element& original, std::string text) {
  for (auto& [at, later] : laterTexts_) {
    if (at == &original) {
      later = std::move(text);
      return;
    }
  }
  // A home row waits with two (its name, a character's summary): room for both at once.
  if (laterTexts_.empty()) laterTexts_.reserve(2);
  laterTexts_.emplace_back(&original, std::move(text));
}

void Element::makeChildren() const {
  const Element& source = *std::exchange(childSource_, nullptr);
  // The children's parent is this element as any other parent is; only this lazy read
  // of a const element makes them.
  auto& self = const_cast<Element&>(*this);
  children_.reserve(source.children().size());
  for (const auto& child : source.children()) self.adopt(child->copyWith(laterTexts_));
  laterTexts_ = {};
}

void Element::clearChildren() {
  childSource_ = nullptr;
  laterTexts_ = {};
  children_.clear();
}

void Element::setText(std::string text) {
  if (kind_ == ElementKind::Input && !multiline_) text = withoutLineBreaks(std::move(text));
  text_ = std::move(text);
}

void Element::setMultiline(bool multiline) {
  multiline_ = multiline;
  if (kind_ == ElementKind::Input && !multiline_) text_ = withoutLineBreaks(std::move(text_));
}

void Element::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  setSelected(selected_);
}

void Element::setSelected(int index) {
  const int last = static_cast<int>(options_.size()) - 1;
  selected_ = std::clamp(index, 0, std::max(last, 0));
}

Element& Element::addChild(std::unique_ptr<Element> child) {
  if (childSource_ != nullptr) makeChildren();
  return adopt(std::move(child));
}

Element& Element::adopt(std::unique_ptr<Element> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<Element> Element::removeChild(const Element& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& owned) { return owned.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Element> removed = std::move(*it);
  children_.erase(it);
  removed->parent_ = nullptr;
  return removed;
}

const Element* Element::enclosing(ElementKind kind) const {
  for (const Element* e = this; e != nullptr; e = e->parent_) {
    if (e->kind_ == kind) return e;
  }
  return nullptr;
}

bool Element::shown() const {
  for (const Element* e = this; e != nullptr; e = e->parent_) {
    if (!e->visible_) return false;
  }
  return true;
}

std::string_view kindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::Panel:
      return "panel";
    case ElementKind::Box:
      return "box";
    case ElementKind::Label:
      return "label";
    case ElementKind::Input:
      return "input";
    case ElementKind::Toggle:
      return "toggle";
    case ElementKind::Dropdown:
      return "dropdown";
    case ElementKind::Button:
      return "button";
    case ElementKind::ListParent:
      return "list";
    case ElementKind::Row:
      return "row";
  }
  return "element";
}

}  // namespace driftlog::engine
