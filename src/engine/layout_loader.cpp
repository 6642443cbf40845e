#include "engine/layout_loader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

namespace driftlog::engine {
namespace {

using nlohmann::json;

struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where a repeat is: the index of each repeated copy and the item it stands for.
struct RepeatContext {
  int index = 0;
  const json* item = nullptr;
};

struct PositionCheck {
  Element* element;
  FieldKind kind;
  int expected;
  std::string what;
};

const std::set<std::string> kCommonKeys = {"id", "role", "at", "atText", "visible"};

const std::map<std::string, std::set<std::string>> kKeysOf = {
    {"label", {"multiline"}},
    {"input", {"placeholder", "multiline", "onEdit", "onChange"}},
    {"toggle", {"checked", "onChange"}},
    {"dropdown", {"options", "selected", "onChange"}},
    {"button", {"onClick", "enabled", "marks"}},
    {"list", {"template", "placeholder"}},
    {"panel", {"children", "layer", "layout"}},
    {"row", {}},
    {"column", {}},
    {"grid", {"columns"}},
    {"scroll", {}},
    {"repeat", {"children"}},
    {"use", {}},
};

class Builder {
 public:
  Builder(const Router* router) : router_(router) {}

  void addFragments(const json& doc) {
    if (!doc.contains("fragments")) return;
    for (const auto& [name, value] : doc.at("fragments").items()) {
      if (!fragments_.emplace(name, value).second) fail("fragment \"" + name + "\" defined twice");
    }
  }

  void setFile(std::string file) { file_ = std::move(file); }
  void setPlace(std::string place) { place_ = std::move(place); }

  std::unique_ptr<Element> buildTemplate(const json& spec) {
    auto row = std::make_unique<Element>(ElementKind::Row);
    row->setName(stringAt(spec, "template"));
    place_ = "template " + row->name();
    expectKeys(spec, {"template", "tag", "layout", "children"}, "template");
    row->setTag(spec.value("tag", std::string()));
    row->setBox(boxKind(spec.value("layout", std::string("row"))));
    addChildren(*row, spec.value("children", json::array()));
    checkPositions(*row);
    return row;
  }

  std::unique_ptr<Element> buildPanel(const json& spec) {
    place_ = "panel " + (spec.contains("panel") ? spec.at("panel").dump() : std::string("?"));
    auto panel = buildElement(spec);
    if (panel.size() != 1 || panel.front()->kind() != ElementKind::Panel) {
      fail("each entry of \"panels\" must be one panel");
    }
    checkPositions(*panel.front());
    return std::move(panel.front());
  }

  [[noreturn]] void fail(const std::string& message) const {
    std::string where = file_;
    if (!place_.empty()) where += ": " + place_;
    if (!elements_.empty()) {
      where += ": " + describe(elements_.back().kind, *elements_.back().spec);
    }
    throw LayoutError(where + ": " + message);
  }

 private:
  // One JSON entry may stand for several elements ("repeat", "use").
  std::vector<std::unique_ptr<Element>> buildElement(const json& spec) {
    if (!spec.is_object()) fail("an element must be a JSON object, got " + spec.dump());
    std::string kind;
    for (const auto& [key, _] : kKeysOf) {
      if (spec.contains(key)) {
        if (!kind.empty()) {
          ElementScope scope(elements_, kind, spec);
          fail("element has both \"" + kind + "\" and \"" + key + "\"");
        }
        kind = key;
      }
    }
    if (kind.empty()) fail("element of unknown kind: " + spec.dump());
    ElementScope scope(elements_, kind, spec);
    const std::set<std::string>& own = kKeysOf.at(kind);
    const bool common = kind != "repeat" && kind != "use";
    for (const auto& [key, _] : spec.items()) {
      if (key != kind && own.count(key) == 0 && (!common || kCommonKeys.count(key) == 0)) {
        fail("unknown key \"" + key + "\" in " + kind);
      }
    }

    std::vector<std::unique_ptr<Element>> out;
    if (kind == "repeat") {
      repeat(spec, out);
      return out;
    }
    if (kind == "use") {
      std::string name = stringAt(spec, "use");
      auto it = fragments_.find(name);
      if (it == fragments_.end()) fail("no fragment named \"" + name + "\"");
      if (!using_.insert(name).second) fail("fragment \"" + name + "\" uses itself");
      if (it->second.is_array()) {
        for (const auto& child : it->second) append(out, buildElement(child));
      } else {
        append(out, buildElement(it->second));
      }
      using_.erase(name);
      return out;
    }
    out.push_back(buildField(kind, spec));
    return out;
  }

  std::unique_ptr<Element> buildField(const std::string& kind, const json& spec) {
    std::unique_ptr<Element> e;
    if (kind == "label") {
      e = std::make_unique<Element>(ElementKind::Label);
      e->setMultiline(spec.value("multiline", false));
      e->setText(text(spec, "label"));
    } else if (kind == "input") {
      e = std::make_unique<Element>(ElementKind::Input);
      e->setMultiline(spec.value("multiline", false));
      e->setText(text(spec, "input"));
      e->setPlaceholder(text(spec, "placeholder"));
      if (spec.contains("onEdit")) e->setOnActivate(binding(spec.at("onEdit")));
      if (spec.contains("onChange")) e->setOnChange(binding(spec.at("onChange")));
    } else if (kind == "toggle") {
      e = std::make_unique<Element>(ElementKind::Toggle);
      e->setText(text(spec, "toggle"));
      e->setChecked(spec.value("checked", false));
      if (spec.contains("onChange")) e->setOnActivate(binding(spec.at("onChange")));
    } else if (kind == "dropdown") {
      e = std::make_unique<Element>(ElementKind::Dropdown);
      e->setText(text(spec, "dropdown"));
      std::vector<std::string> options;
      for (const auto& option : spec.value("options", json::array())) {
        if (!option.is_string()) fail("dropdown options must be strings");
        options.push_back(substitute(option.get<std::string>()));
      }
      e->setOptions(std::move(options));
      e->setSelected(spec.value("selected", 0));
      if (spec.contains("onChange")) e->setOnActivate(binding(spec.at("onChange")));
    } else if (kind == "button") {
      e = std::make_unique<Element>(ElementKind::Button);
      e->setText(text(spec, "button"));
      e->setInteractable(spec.value("enabled", true));
      e->setMarks(text(spec, "marks"));
      if (spec.contains("onClick")) e->setOnActivate(binding(spec.at("onClick")));
    } else if (kind == "list") {
      e = std::make_unique<Element>(ElementKind::ListParent);
      e->setName(text(spec, "list"));
      e->setTemplateName(text(spec, "template"));
      e->setPlaceholder(text(spec, "placeholder"));
    } else if (kind == "panel") {
      e = std::make_unique<Element>(ElementKind::Panel);
      e->setName(text(spec, "panel"));
      e->setLayer(spec.value("layer", std::string()));
      e->setBox(boxKind(spec.value("layout", std::string("column"))));
      addChildren(*e, spec.value("children", json::array()));
    } else {
      e = std::make_unique<Element>(ElementKind::Box);
      e->setBox(boxKind(kind));
      if (kind == "grid") e->setColumns(spec.value("columns", 1));
      const json& children = spec.at(kind);
      if (!children.is_array()) fail("\"" + kind + "\" takes an array of elements");
      addChildren(*e, children);
    }
    if (spec.contains("id")) e->setName(text(spec, "id"));
    e->setRole(text(spec, "role"));
    e->setVisible(spec.value("visible", true));
    if (spec.contains("at")) expectAt(*e, spec, "at", primaryKind(*e));
    if (spec.contains("atText")) expectAt(*e, spec, "atText", FieldKind::Text);
    return e;
  }

  void repeat(const json& spec, std::vector<std::unique_ptr<Element>>& out) {
    const json& what = spec.at("repeat");
    std::vector<const json*> items;
    int count = 0;
    if (what.is_number_integer()) {
      count = what.get<int>();
      if (count < 0) fail("repeat count must not be negative");
    } else if (what.is_array()) {
      count = static_cast<int>(what.size());
      for (const auto& item : what) items.push_back(&item);
    } else {
      fail("\"repeat\" takes a count or an array of items");
    }
    const json& children = spec.value("children", json::array());
    for (int i = 0; i < count; ++i) {
      context_.push_back({i, items.empty() ? nullptr : items[static_cast<std::size_t>(i)]});
      for (const auto& child : children) append(out, buildElement(child));
      context_.pop_back();
    }
  }

  void addChildren(Element& parent, const json& children) {
    if (!children.is_array()) fail("\"children\" must be an array");
    for (const auto& child : children) {
      for (auto& built : buildElement(child)) parent.addChild(std::move(built));
    }
  }

  static void append(std::vector<std::unique_ptr<Element>>& out,
                     std::vector<std::unique_ptr<Element>> more) {
    for (auto& e : more) out.push_back(std::move(e));
  }

  Binding binding(const json& spec) {
    if (!spec.is_object()) fail("a binding must be an object, got " + spec.dump());
    expectKeys(spec, {"call", "relay", "ui", "arg", "confirm"}, "binding");
    Binding b;
    int kinds = 0;
    if (spec.contains("call")) {
      b.kind = Binding::Kind::Call;
      b.name = text(spec, "call");
      ++kinds;
    }
    if (spec.contains("relay")) {
      b.kind = Binding::Kind::Relay;
      b.name = text(spec, "relay");
      if (router_ != nullptr && !router_->knowsRelay(b.name)) {
        fail("no row relay method \"" + b.name + "\"");
      }
      ++kinds;
    }
    if (spec.contains("ui")) {
      b.kind = Binding::Kind::Ui;
      b.name = text(spec, "ui");
      ++kinds;
    }
    if (kinds != 1) fail("a binding needs exactly one of \"call\", \"relay\" and \"ui\"");
    if (spec.contains("arg")) {
      if (b.kind != Binding::Kind::Call) fail("only a \"call\" binding takes an \"arg\"");
      b.arg = argument(spec.at("arg"));
    }
    b.confirm = text(spec, "confirm");
    return b;
  }

  Arg argument(const json& spec) {
    if (spec.is_number_integer()) return spec.get<int>();
    if (spec.is_string()) return substitute(spec.get<std::string>());
    if (spec.is_object()) {
      expectKeys(spec, {"base", "step"}, "argument");
      if (context_.empty()) fail("a base-and-step argument must sit inside a repeat");
      return spec.value("base", 0) + spec.value("step", 0) * context_.back().index;
    }
    fail("an argument is an integer, a string or {\"base\", \"step\"}");
  }

  // Strings inside a repeat may name {index} (from 0), {number} (from 1), {item} or
  // {item.key} of the innermost repeat.
  std::string substitute(std::string s) const {
    if (context_.empty() || s.find('{') == std::string::npos) return s;
    const RepeatContext& c = context_.back();
    std::string out;
    std::size_t pos = 0;
    while (pos < s.size()) {
      std::size_t open = s.find('{', pos);
      std::size_t close = open == std::string::npos ? open : s.find('}', open);
      if (close == std::string::npos) {
        out += s.substr(pos);
        break;
      }
      out += s.substr(pos, open - pos);
      std::string key = s.substr(open + 1, close - open - 1);
      if (std::optional<std::string> value = lookup(c, key)) {
        out += *value;
      } else {
        out += s.substr(open, close - open + 1);
      }
      pos = close + 1;
    }
    return out;
  }

  std::optional<std::string> lookup(const RepeatContext& c, const std::string& key) const {
    if (key == "index") return std::to_string(c.index);
    if (key == "number") return std::to_string(c.index + 1);
    if (c.item == nullptr) return std::nullopt;
    if (key == "item" && !c.item->is_object()) {
      return c.item->is_string() ? c.item->get<std::string>() : c.item->dump();
    }
    if (key.starts_with("item.") && c.item->is_object()) {
      const std::string field = key.substr(5);
      if (!c.item->contains(field)) fail("repeat item has no \"" + field + "\"");
      const json& value = c.item->at(field);
      return value.is_string() ? value.get<std::string>() : value.dump();
    }
    return std::nullopt;
  }

  std::string text(const json& spec, const char* key) const {
    if (!spec.contains(key)) return {};
    const json& value = spec.at(key);
    if (!value.is_string()) fail(std::string("\"") + key + "\" must be a string");
    return substitute(value.get<std::string>());
  }

  std::string stringAt(const json& spec, const char* key) const {
    if (!spec.contains(key) || !spec.at(key).is_string()) {
      fail(std::string("missing string \"") + key + "\"");
    }
    return spec.at(key).get<std::string>();
  }

  void expectKeys(const json& spec, const std::set<std::string>& allowed,
                  const std::string& what) const {
    for (const auto& [key, _] : spec.items()) {
      if (allowed.count(key) == 0) fail("unknown key \"" + key + "\" in " + what);
    }
  }

  BoxKind boxKind(const std::string& name) const {
    if (name == "row") return BoxKind::Row;
    if (name == "column") return BoxKind::Column;
    if (name == "grid") return BoxKind::Grid;
    if (name == "scroll") return BoxKind::Scroll;
    fail("unknown layout \"" + name + "\"");
  }

  FieldKind primaryKind(const Element& e) const {
    switch (e.kind()) {
      case ElementKind::Label:
        return FieldKind::Text;
      case ElementKind::Input:
        return FieldKind::Input;
      case ElementKind::Toggle:
        return FieldKind::Toggle;
      case ElementKind::Dropdown:
        return FieldKind::Dropdown;
      case ElementKind::Button:
        return FieldKind::Button;
      default:
        fail("\"at\" is for fields, not for a " + std::string(kindName(e.kind())));
    }
  }

  void expectAt(Element& e, const json& spec, const char* key, FieldKind kind) {
    const json& value = spec.at(key);
    int expected = 0;
    if (value.is_number_integer()) {
      expected = value.get<int>();
    } else if (value.is_object()) {
      Arg arg = argument(value);
      expected = std::get<int>(arg);
    } else {
      fail(std::string("\"") + key + "\" takes a position");
    }
    std::string what = std::string(kindName(e.kind()));
    const std::string shown = e.name().empty() ? e.text() : e.name();
    if (!shown.empty()) what += " \"" + shown.substr(0, 40) + "\"";
    checks_.push_back({&e, kind, expected, what});
  }

  // Positions count from the nearest enclosing panel, or from the row of a template.
  void checkPositions(Element& root) {
    std::map<const Element*, FieldLists> lists;
    for (const PositionCheck& check : checks_) {
      const Element* owner = check.element->parent();
      while (owner != nullptr && owner->kind() != ElementKind::Panel &&
             owner->kind() != ElementKind::Row) {
        owner = owner->parent();
      }
      if (owner == nullptr) owner = &root;
      auto it = lists.find(owner);
      if (it == lists.end()) it = lists.emplace(owner, collectFields(*owner)).first;
      const int actual = position(it->second, check);
      if (actual != check.expected) {
        place_ =
            std::string(owner->kind() == ElementKind::Row ? "template " : "panel ") + owner->name();
        fail(check.what + " expected at " + fieldName(check.kind) + "[" +
             std::to_string(check.expected) + "], is at " + fieldName(check.kind) + "[" +
             std::to_string(actual) + "]");
      }
    }
    checks_.clear();
  }

  static int position(const FieldLists& lists, const PositionCheck& check) {
    auto indexIn = [&](const std::vector<Element*>& v) {
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == check.element) return static_cast<int>(i);
      }
      return -1;
    };
    switch (check.kind) {
      case FieldKind::Input:
        return indexIn(lists.inputs);
      case FieldKind::Toggle:
        return indexIn(lists.toggles);
      case FieldKind::Dropdown:
        return indexIn(lists.dropdowns);
      case FieldKind::Button:
        return indexIn(lists.buttons);
      case FieldKind::Text:
        for (std::size_t i = 0; i < lists.labels.size(); ++i) {
          if (lists.labels[i].element == check.element &&
              lists.labels[i].part == LabelRef::Part::Text) {
            return static_cast<int>(i);
          }
        }
        return -1;
    }
    return -1;
  }

  static std::string fieldName(FieldKind kind) {
    switch (kind) {
      case FieldKind::Input:
        return "input";
      case FieldKind::Text:
        return "text";
      case FieldKind::Toggle:
        return "toggle";
      case FieldKind::Dropdown:
        return "dropdown";
      case FieldKind::Button:
        return "button";
    }
    return "field";
  }

  // Names the element being built in refusals: its kind and its id or caption.
  static std::string describe(const std::string& kind, const json& spec) {
    std::string what = kind;
    const json* shown = nullptr;
    if (spec.contains("id") && spec.at("id").is_string()) {
      shown = &spec.at("id");
    } else if (spec.contains(kind) && spec.at(kind).is_string()) {
      shown = &spec.at(kind);
    }
    if (shown != nullptr && !shown->get<std::string>().empty()) {
      what += " \"" + shown->get<std::string>().substr(0, 40) + "\"";
    }
    return what;
  }

  // The element being built, described only when a refusal needs it.
  struct Building {
    std::string kind;
    const json* spec;
  };
  struct ElementScope {
    ElementScope(std::vector<Building>& stack, const std::string& kind, const json& spec)
        : stack_(stack) {
      stack_.push_back({kind, &spec});
    }
    ~ElementScope() { stack_.pop_back(); }
    std::vector<Building>& stack_;
  };

  const Router* router_;
  std::string file_;
  std::vector<Building> elements_;
  std::string place_;
  std::map<std::string, json> fragments_;
  std::set<std::string> using_;
  std::vector<RepeatContext> context_;
  std::vector<PositionCheck> checks_;
};

}  // namespace

Status loadLayouts(Scene& scene, const std::vector<ContentFile>& files, const Router* router) {
  Builder builder(router);
  std::vector<json> docs;
  try {
    for (const ContentFile& file : files) {
      builder.setFile(std::string(file.path));
      builder.setPlace({});
      json doc;
      try {
        doc = json::parse(file.text());
      } catch (const json::parse_error& e) {
        builder.fail(std::string("not valid JSON: ") + e.what());
      }
      if (!doc.is_object()) builder.fail("a layout file holds one JSON object");
      for (const auto& [key, _] : doc.items()) {
        if (key != "panels" && key != "templates" && key != "fragments") {
          builder.fail("unknown top-level key \"" + key + "\"");
        }
      }
      builder.addFragments(doc);
      docs.push_back(std::move(doc));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      builder.setFile(std::string(files[i].path));
      try {
        for (const auto& spec : docs[i].value("templates", json::array())) {
          builder.setPlace({});
          Status added = scene.addTemplate(builder.buildTemplate(spec));
          if (!added) builder.fail(added.message());
        }
        for (const auto& spec : docs[i].value("panels", json::array())) {
          builder.setPlace({});
          Status added = scene.addPanel(builder.buildPanel(spec));
          if (!added) builder.fail(added.message());
        }
      } catch (const json::exception& e) {
        builder.fail(e.what());
      }
    }
  } catch (const LayoutError& e) {
    return Status::error(e.what());
  } catch (const json::exception& e) {
    return Status::error(std::string("layout: ") + e.what());
  }
  return Status::ok();
}

}  // namespace driftlog::engine
