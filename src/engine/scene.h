#pragma once
// The Scene owns every top-level panel and row template, and answers the two questions the
// system asks all the time: "which is field i of kind K on this panel?" and "which row is
// named N?". A panel's field lists are the depth-first walk of its whole subtree in layout
// order, hidden parts included; rows sit where their list parent sits.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/element.h"
#include "engine/result.h"

namespace driftlog::engine {

enum class FieldKind { Input, Text, Toggle, Dropdown, Button };

// One entry of a panel's label list: a label, the caption of a toggle, dropdown or
// button, or one of the two labels of an input (its placeholder, then its text).
struct LabelRef {
  enum class Part { Text, Placeholder };
  Element* element = nullptr;
  Part part = Part::Text;

  const std::string& text() const;
  void setText(std::string text) const;
};

struct FieldLists {
  std::vector<Element*> inputs;
  std::vector<LabelRef> labels;
  std::vector<Element*> toggles;
  std::vector<Element*> dropdowns;
  std::vector<Element*> buttons;

  std::size_t count(FieldKind kind) const;
};

// The field lists of `root`'s subtree, computed afresh (Scene::fields caches them).
FieldLists collectFields(const Element& root);
// Entry `index` of the label list of `root`'s subtree, found without making the lists.
std::optional<LabelRef> labelAt(const Element& root, std::size_t index);
// Sets entry `index` of that label list; a row whose children are not made yet keeps the
// text for when they are. False when there is no such entry.
bool setLabelAt(Element& root, std::size_t index, std::string text);

class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Adds a top-level panel; fails when it or a panel or list parent inside it reuses a name.
  // Panels are kept in rank order, each after those of a lower or equal rank.
  Status addPanel(std::unique_ptr<Element> panel);
  Status addTemplate(std::unique_ptr<Element> rowTemplate);

  const std::vector<std::unique_ptr<Element>>& panels() const { return panels_; }

  enum class NameKind { Panel, ListParent, Template };
  // Asked for a name the scene does not hold yet; it may add what defines that name.
  void setLoader(std::function<void(NameKind, std::string_view)> loader) {
    loader_ = std::move(loader);
  }
  // The rank of the panels added from now on (0 unless set).
  int rank() const { return rank_; }
  void setRank(int rank) { rank_ = rank; }
  // A panel by name, top-level or nested; nullptr when there is none.
  Element* panel(std::string_view name) const;
  // The panel only if the scene holds it already: asking never loads a file. For the checks
  // that run after every message, where a panel never loaded has never been shown.
  Element* heldPanel(std::string_view name) const;
  Element* listParent(std::string_view name) const;
  const Element* rowTemplate(std::string_view name) const;

  // The field lists of a panel or row (cached until rows change).
  const FieldLists& fields(const Element& root) const;
  // Shorthand for fields(*panel(name)); the panel must exist.
  const FieldLists& fields(std::string_view panelName) const;

  // Makes a row from the list parent's template (or `templateName`), names it and tags it
  // with the template's tag, and appends it to the list parent.
  Result<Element*> createRow(Element& listParent, std::string name,
                             std::string_view templateName = {});
  // The first row named `name` (and tagged `tag`, when given) below `within`.
  Element* findRow(const Element& within, std::string_view name, std::string_view tag = {}) const;
  std::vector<Element*> rows(const Element& listParent) const;
  void removeRow(Element& row);
  void removeRows(Element& listParent);
  void removeRowsTagged(std::string_view tag);

  // Grows whenever rows are added or removed anywhere; views rebuild rows when it moves.
  std::uint64_t generation() const { return generation_; }

 private:
  Status index(Element& panel);
  void changed();
  void load(NameKind kind, std::string_view name) const;

  std::vector<std::unique_ptr<Element>> panels_;
  std::vector<int> ranks_;
  int rank_ = 0;
  std::function<void(NameKind, std::string_view)> loader_;
  struct Template {
    std::unique_ptr<Element> source;
    // A row as createRow makes it, before it is named; made for the first row. Each row is
    // a copy, so all share what none of them changes, and copies its children from this
    // one when they are first read.
    mutable std::unique_ptr<Element> row;
  };
  const Template* findTemplate(std::string_view name) const;

  std::unordered_map<std::string, Template> templates_;
  std::unordered_map<std::string, Element*> panelsByName_;
  std::unordered_map<std::string, Element*> listParentsByName_;
  std::uint64_t generation_ = 0;

  struct CachedLists {
    std::uint64_t generation;
    FieldLists lists;
  };
  mutable std::unordered_map<const Element*, CachedLists> cache_;
};

}  // namespace driftlog::engine
