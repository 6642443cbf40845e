#include "engine/scene.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace driftlog::engine {
namespace {

// The entries an element adds to its label list, in order.
std::span<const LabelRef::Part> labelParts(ElementKind kind) {
  static constexpr LabelRef::Part kCaption[] = {LabelRef::Part::Text};
  static constexpr LabelRef::Part kInput[] = {LabelRef::Part::Placeholder, LabelRef::Part::Text};
  switch (kind) {
    case ElementKind::Input:
      return kInput;
    case ElementKind::Label:
    case ElementKind::Toggle:
    case ElementKind::Dropdown:
    case ElementKind::Button:
      return kCaption;
    case ElementKind::Panel:
    case ElementKind::Box:
    case ElementKind::ListParent:
    case ElementKind::Row:
      break;
  }
  return {};
}

void collect(Element& e, FieldLists& lists) {
  switch (e.kind()) {
    case ElementKind::Input:
      lists.inputs.push_back(&e);
      break;
    case ElementKind::Toggle:
      lists.toggles.push_back(&e);
      break;
    case ElementKind::Dropdown:
      lists.dropdowns.push_back(&e);
      break;
    case ElementKind::Button:
      lists.buttons.push_back(&e);
      break;
    case ElementKind::Label:
    case ElementKind::Panel:
    case ElementKind::Box:
    case ElementKind::ListParent:
    case ElementKind::Row:
      break;
  }
  for (LabelRef::Part part : labelParts(e.kind())) lists.labels.push_back({&e, part});
  for (const auto& child : e.children()) collect(*child, lists);
}

// Counts `left` down over the label entries from `e` on, in the order collect lists them.
std::optional<LabelRef> findLabel(Element& e, std::size_t& left) {
  for (LabelRef::Part part : labelParts(e.kind())) {
    if (left == 0) return LabelRef{&e, part};
    --left;
  }
  for (const auto& child : e.children()) {
    if (std::optional<LabelRef> found = findLabel(*child, left)) return found;
  }
  return std::nullopt;
}

// Rows are looked for among made children only: the others would be copies of a
// template's kept row, which holds none.
void findRows(const Element& e, std::string_view name, std::string_view tag, Element*& found) {
  for (const auto& child : e.madeChildren()) {
    if (found != nullptr) return;
    if (child->kind() == ElementKind::Row && child->name() == name &&
        (tag.empty() || child->tag() == tag)) {
      found = child.get();
      return;
    }
    findRows(*child, name, tag, found);
  }
}

void collectTagged(Element& e, std::string_view tag, std::vector<Element*>& out) {
  for (const auto& child : e.madeChildren()) {
    if (child->kind() == ElementKind::Row && child->tag() == tag) {
      out.push_back(child.get());
    } else {
      collectTagged(*child, tag, out);
    }
  }
}

}  // namespace

const std::string& LabelRef::text() const {
  return part == Part::Placeholder ? element->placeholder() : element->text();
}

void LabelRef::setText(std::string text) const {
  if (part == Part::Placeholder) {
    element->setPlaceholder(std::move(text));
  } else {
    element->setText(std::move(text));
  }
}

std::size_t FieldLists::count(FieldKind kind) const {
  switch (kind) {
    case FieldKind::Input:
      return inputs.size();
    case FieldKind::Text:
      return labels.size();
    case FieldKind::Toggle:
      return toggles.size();
    case FieldKind::Dropdown:
      return dropdowns.size();
    case FieldKind::Button:
      return buttons.size();
  }
  return 0;
}

Status Scene::addPanel(std::unique_ptr<Element> panel) {
  if (panel->kind() != ElementKind::Panel) return Status::error("not a panel");
  if (Status s = index(*panel); !s) return s;
  const auto at = std::upper_bound(ranks_.begin(), ranks_.end(), rank_);
  panels_.insert(panels_.begin() + (at - ranks_.begin()), std::move(panel));
  ranks_.insert(at, rank_);
  return Status::ok();
}

Status Scene::index(Element& root) {
  // Check every name first, so a refused panel leaves nothing of itself behind.
  std::vector<Element*> named;
  std::vector<Element*> pending = {&root};
  while (!pending.empty()) {
    Element* e = pending.back();
    pending.pop_back();
    if ((e->kind() == ElementKind::Panel || e->kind() == ElementKind::ListParent) &&
        !e->name().empty()) {
      named.push_back(e);
    }
    for (const auto& child : e->children()) pending.push_back(child.get());
  }
  std::unordered_map<std::string, Element*> seenPanels;
  std::unordered_map<std::string, Element*> seenLists;
  for (Element* e : named) {
    const bool isPanel = e->kind() == ElementKind::Panel;
    auto& byName = isPanel ? panelsByName_ : listParentsByName_;
    auto& seen = isPanel ? seenPanels : seenLists;
    if (byName.count(e->name()) != 0 || !seen.emplace(e->name(), e).second) {
      return Status::error("two " + std::string(kindName(e->kind())) + "s are named " + e->name());
    }
  }
  panelsByName_.insert(seenPanels.begin(), seenPanels.end());
  listParentsByName_.insert(seenLists.begin(), seenLists.end());
  return Status::ok();
}

Status Scene::addTemplate(std::unique_ptr<Element> rowTemplate) {
  std::string name = rowTemplate->name();
  if (!templates_.emplace(name, Template{std::move(rowTemplate), nullptr}).second) {
    return Status::error("two row templates are named " + name);
  }
  return Status::ok();
}

void Scene::load(NameKind kind, std::string_view name) const {
  if (loader_) loader_(kind, name);
}

Element* Scene::panel(std::string_view name) const {
  const std::string key(name);
  auto it = panelsByName_.find(key);
  if (it == panelsByName_.end()) {
    load(NameKind::Panel, name);
    it = panelsByName_.find(key);
  }
  return it == panelsByName_.end() ? nullptr : it->second;
}

Element* Scene::heldPanel(std::string_view name) const {
  auto it = panelsByName_.find(std::string(name));
  return it == panelsByName_.end() ? nullptr : it->second;
}

Element* Scene::listParent(std::string_view name) const {
  const std::string key(name);
  auto it = listParentsByName_.find(key);
  if (it == listParentsByName_.end()) {
    load(NameKind::ListParent, name);
    it = listParentsByName_.find(key);
  }
  return it == listParentsByName_.end() ? nullptr : it->second;
}

const Element* Scene::rowTemplate(std::string_view name) const {
  const Template* found = findTemplate(name);
  return found == nullptr ? nullptr : found->source.get();
}

const Scene::Template* Scene::findTemplate(std::string_view name) const {
  const std::string key(name);
  auto it = templates_.find(key);
  if (it == templates_.end()) {
    load(NameKind::Template, name);
    it = templates_.find(key);
  }
  return it == templates_.end() ? nullptr : &it->second;
}

FieldLists collectFields(const Element& root) {
  FieldLists lists;
  for (const auto& child : root.children()) collect(*child, lists);
  return lists;
}

std::optional<LabelRef> labelAt(const Element& root, std::size_t index) {
  for (const auto& child : root.children()) {
    if (std::optional<LabelRef> found = findLabel(*child, index)) return found;
  }
  return std::nullopt;
}

bool setLabelAt(Element& root, std::size_t index, std::string text) {
  if (const Element* source = root.childSource()) {
    const std::optional<LabelRef> original = labelAt(*source, index);
    if (!original) return false;
    if (original->part == LabelRef::Part::Text) {
      root.setTextLater(*original->element, std::move(text));
      return true;
    }
  }
  const std::optional<LabelRef> label = labelAt(root, index);
  if (!label) return false;
  label->setText(std::move(text));
  return true;
}

const FieldLists& Scene::fields(const Element& root) const {
  CachedLists& cached = cache_[&root];
  if (cached.generation != generation_ + 1) {
    cached.lists = collectFields(root);
    cached.generation = generation_ + 1;
  }
  return cached.lists;
}

const FieldLists& Scene::fields(std::string_view panelName) const {
  const Element* p = panel(panelName);
  if (p == nullptr) throw std::logic_error("no panel named " + std::string(panelName));
  return fields(*p);
}

Result<Element*> Scene::createRow(Element& listParent, std::string name,
                                  std::string_view templateName) {
  if (listParent.kind() != ElementKind::ListParent) {
    return Status::error("rows go under a list parent, not under " + listParent.name());
  }
  std::string_view chosen = templateName.empty() ? listParent.templateName() : templateName;
  const Template* found = findTemplate(chosen);
  if (found == nullptr) return Status::error("no row template named " + std::string(chosen));
  if (found->row == nullptr) {
    const Element& source = *found->source;
    auto first = std::make_unique<Element>(ElementKind::Row);
    first->setTag(source.tag());
    first->setTemplateName(std::string(chosen));
    first->setBox(source.box());
    first->setRole(source.role());
    for (const auto& child : source.children()) first->addChild(child->clone());
    found->row = std::move(first);
  }
  std::unique_ptr<Element> row = found->row->cloneLater();
  row->setName(std::move(name));
  Element& added = listParent.addChild(std::move(row));
  changed();
  return &added;
}

Element* Scene::findRow(const Element& within, std::string_view name, std::string_view tag) const {
  Element* found = nullptr;
  findRows(within, name, tag, found);
  return found;
}

std::vector<Element*> Scene::rows(const Element& listParent) const {
  std::vector<Element*> out;
  for (const auto& child : listParent.children()) {
    if (child->kind() == ElementKind::Row) out.push_back(child.get());
  }
  return out;
}

void Scene::removeRow(Element& row) {
  Element* parent = row.parent();
  if (parent == nullptr || row.kind() != ElementKind::Row) return;
  cache_.erase(&row);
  parent->removeChild(row);
  changed();
}

void Scene::removeRows(Element& listParent) {
  for (Element* row : rows(listParent)) removeRow(*row);
}

void Scene::removeRowsTagged(std::string_view tag) {
  std::vector<Element*> tagged;
  for (const auto& p : panels_) collectTagged(*p, tag, tagged);
  for (Element* row : tagged) removeRow(*row);
}

void Scene::changed() { ++generation_; }

}  // namespace driftlog::engine
