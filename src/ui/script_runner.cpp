#include "ui/script_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <ostream>

#include "engine/integer.h"
#include "ui/scene_view.h"

namespace driftlog::ui {
namespace {

using engine::Element;
using engine::ElementKind;
using engine::FieldKind;

struct ScriptError {
  int code;
  std::string message;
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Every element below `e`, depth first.
void walk(Element& e, const std::function<void(Element&)>& visit) {
  visit(e);
  for (const auto& child : e.children()) walk(*child, visit);
}

}  // namespace

ScriptRunner::ScriptRunner(GameManager& manager, SceneView& view, engine::RandomSource& random,
                           QWidget* window, std::function<bool()> quitRequested, std::ostream& out,
                           std::ostream& err)
    : gm_(manager),
      view_(view),
      random_(random),
      window_(window),
      quitRequested_(std::move(quitRequested)),
      out_(out),
      err_(err) {}

void ScriptRunner::fail(const std::string& message) { throw ScriptError{1, message}; }
void ScriptRunner::unparsable(const std::string& message) { throw ScriptError{2, message}; }

int ScriptRunner::run(const QString& path) {
  QFile file(path);
  const std::string name = path.toStdString();
  if (!file.open(QIODevice::ReadOnly)) {
    err_ << name << ": cannot read the script\n";
    return 2;
  }
  view_.setErrorSink([this](const std::string& error) { reported_.push_back(error); });
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    std::string line = lines[i].toStdString();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> tokens;
    std::string error;
    const std::string where = name + ":" + std::to_string(i + 1) + ": ";
    if (!tokenize(line, tokens, error)) {
      err_ << where << error << "\n";
      return 2;
    }
    if (tokens.empty()) continue;
    try {
      reported_.clear();
      execute(tokens);
      QCoreApplication::processEvents();
      if (std::optional<std::string> diceError = random_.takeError()) fail(*diceError);
      if (!reported_.empty()) fail(reported_.front());
    } catch (const ScriptError& e) {
      err_ << where << e.message << "\n";
      return e.code;
    }
    if (quitRequested_ && quitRequested_()) break;
  }
  return 0;
}

bool ScriptRunner::tokenize(const std::string& line, std::vector<Token>& tokens,
                            std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        if (line[i] == '\\') {
          if (i + 1 >= line.size()) break;
          const char next = line[i + 1];
          if (next == 'n') {
            text += '\n';
          } else if (next == '"' || next == '\\') {
            text += next;
          } else {
            error = std::string("unknown escape \\") + next;
            return false;
          }
          i += 2;
        } else {
          text += line[i++];
        }
      }
      if (!closed) {
        error = "unterminated string";
        return false;
      }
      tokens.push_back({Token::Type::String, text});
    } else {
      std::size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      std::string word = line.substr(i, end - i);
      if (std::optional<int> n = engine::parseInteger(word);
          n && word.find_first_of(" +") == std::string::npos) {
        tokens.push_back({Token::Type::Integer, word, *n});
      } else {
        tokens.push_back({Token::Type::Word, word});
      }
      i = end;
    }
  }
  return true;
}

Element& ScriptRunner::panelNamed(const std::string& name) const {
  Element* panel = gm_.scene().panel(name);
  if (panel == nullptr) fail("no panel named " + name);
  return *panel;
}

ScriptRunner::Field ScriptRunner::resolve(const std::string& address) const {
  const std::size_t open = address.rfind('[');
  const std::size_t dot = address.rfind('.', open);
  if (open == std::string::npos || dot == std::string::npos || address.back() != ']') {
    unparsable("cannot parse address " + address);
  }
  const std::string kind = address.substr(dot + 1, open - dot - 1);
  std::optional<int> index =
      engine::parseInteger(address.substr(open + 1, address.size() - open - 2));
  if (!index) unparsable("cannot parse the index of " + address);
  std::string owner = address.substr(0, dot);
  std::string rowName;
  if (const std::size_t colon = owner.find(':'); colon != std::string::npos) {
    rowName = owner.substr(colon + 1);
    owner = owner.substr(0, colon);
  }
  const Element* root = &panelNamed(owner);
  if (!rowName.empty()) {
    root = gm_.scene().findRow(*root, rowName);
    if (root == nullptr) fail("no row named " + rowName + " in " + owner);
  }
  const engine::FieldLists& lists = gm_.scene().fields(*root);
  Field field{};
  auto pick = [&](const std::vector<Element*>& v, FieldKind k) {
    if (*index < 0 || *index >= static_cast<int>(v.size())) {
      fail(address + " does not exist: there are " + std::to_string(v.size()) + " " + kind +
           " fields");
    }
    field.kind = k;
    field.element = v[static_cast<std::size_t>(*index)];
  };
  if (kind == "input") {
    pick(lists.inputs, FieldKind::Input);
  } else if (kind == "toggle") {
    pick(lists.toggles, FieldKind::Toggle);
  } else if (kind == "dropdown") {
    pick(lists.dropdowns, FieldKind::Dropdown);
  } else if (kind == "button") {
    pick(lists.buttons, FieldKind::Button);
  } else if (kind == "text") {
    if (*index < 0 || *index >= static_cast<int>(lists.labels.size())) {
      fail(address + " does not exist: there are " + std::to_string(lists.labels.size()) +
           " text fields");
    }
    field.kind = FieldKind::Text;
    field.label = lists.labels[static_cast<std::size_t>(*index)];
    field.element = field.label.element;
  } else {
    unparsable("unknown field kind " + kind + " in " + address);
  }
  return field;
}

std::string ScriptRunner::valueOf(const Field& field) {
  switch (field.kind) {
    case FieldKind::Text:
      return field.label.text();
    case FieldKind::Toggle:
      return field.element->checked() ? "True" : "False";
    case FieldKind::Dropdown:
      return std::to_string(field.element->selected());
    case FieldKind::Input:
    case FieldKind::Button:
      return field.element->text();
  }
  return {};
}

void ScriptRunner::expectEqual(const std::string& what, const std::string& expected,
                               const std::string& actual) const {
  if (expected != actual) {
    fail(what + ": expected " + quoted(expected) + ", got " + quoted(actual));
  }
}

Element& ScriptRunner::findPressable(const std::string& handler, const Token* arg) const {
  std::vector<Element*> found;
  for (const auto& panel : gm_.scene().panels()) {
    walk(*panel, [&](Element& e) {
      if (e.kind() != ElementKind::Button || !e.shown() || !e.interactable()) return;
      const engine::Binding& b = e.onActivate();
      if (b.kind == engine::Binding::Kind::Call && b.name == handler) {
        const bool matches =
            arg == nullptr ? std::holds_alternative<std::monostate>(b.arg)
            : arg->type == Token::Type::Integer
                ? (std::holds_alternative<int>(b.arg) && std::get<int>(b.arg) == arg->number)
                : (std::holds_alternative<std::string>(b.arg) &&
                   std::get<std::string>(b.arg) == arg->text);
        if (matches) found.push_back(&e);
      } else if (b.kind == engine::Binding::Kind::Relay &&
                 gm_.router().relayMessage(b.name) == handler) {
        const Element* row = e.enclosing(ElementKind::Row);
        if (row != nullptr && arg != nullptr && row->name() == arg->text) found.push_back(&e);
      }
    });
  }
  const std::string what = handler + (arg ? " " + arg->text : std::string());
  if (found.empty()) fail("no shown, interactable button is bound to " + what);
  if (found.size() > 1) {
    fail(std::to_string(found.size()) + " shown buttons are bound to " + what);
  }
  return *found.front();
}

void ScriptRunner::waitFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

void ScriptRunner::execute(const std::vector<Token>& t) {
  const std::string& command = t[0].text;
  auto need = [&](std::size_t count, const char* usage) {
    if (t.size() != count) unparsable(std::string("usage: ") + usage);
  };
  auto stringAt = [&](std::size_t i, const char* usage) -> const std::string& {
    if (t[i].type != Token::Type::String) unparsable(std::string("usage: ") + usage);
    return t[i].text;
  };
  auto intAt = [&](std::size_t i, const char* usage) {
    if (t[i].type != Token::Type::Integer) unparsable(std::string("usage: ") + usage);
    return t[i].number;
  };
  auto shownField = [&](const Field& f, const std::string& address) {
    if (!f.element->shown()) fail(address + " is hidden");
  };

  if (command == "send") {
    if (t.size() != 2 && t.size() != 3) unparsable("usage: send MESSAGE [ARG]");
    engine::Arg arg;
    if (t.size() == 3) {
      if (t[2].type == Token::Type::Integer) {
        arg = t[2].number;
      } else {
        arg = t[2].text;
      }
    }
    if (engine::Status s = gm_.router().send(t[1].text, arg); !s) fail(s.message());
    view_.refresh();
  } else if (command == "press") {
    if (t.size() != 2 && t.size() != 3) unparsable("usage: press HANDLER [ARG]");
    Element& button = findPressable(t[1].text, t.size() == 3 ? &t[2] : nullptr);
    if (const Element* row = button.enclosing(ElementKind::Row)) view_.ensureBuilt(*row);
    view_.press(button);
  } else if (command == "type") {
    need(3, "type ADDRESS \"text\"");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Input) fail(t[1].text + " is not an input field");
    shownField(f, t[1].text);
    view_.edit(*f.element, stringAt(2, "type ADDRESS \"text\""));
  } else if (command == "click") {
    need(2, "click ADDRESS");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Button) fail(t[1].text + " is not a button");
    shownField(f, t[1].text);
    if (!f.element->interactable()) fail(t[1].text + " is not interactable");
    view_.press(*f.element);
  } else if (command == "toggle") {
    need(2, "toggle ADDRESS");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Toggle) fail(t[1].text + " is not a toggle");
    shownField(f, t[1].text);
    view_.flip(*f.element);
  } else if (command == "choose") {
    need(3, "choose ADDRESS N");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Dropdown) fail(t[1].text + " is not a dropdown");
    shownField(f, t[1].text);
    const int n = intAt(2, "choose ADDRESS N");
    if (n < 0 || n >= static_cast<int>(f.element->options().size())) {
      fail(t[1].text + " has no option " + std::to_string(n));
    }
    view_.choose(*f.element, n);
  } else if (command == "expect") {
    need(3, "expect ADDRESS \"text\"");
    expectEqual(t[1].text, stringAt(2, "expect ADDRESS \"text\""), valueOf(resolve(t[1].text)));
  } else if (command == "expect-option") {
    need(4, "expect-option ADDRESS K \"text\"");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Dropdown) fail(t[1].text + " is not a dropdown");
    const int k = intAt(2, "expect-option ADDRESS K \"text\"");
    if (k < 0 || k >= static_cast<int>(f.element->options().size())) {
      fail(t[1].text + " has no option " + std::to_string(k));
    }
    expectEqual(t[1].text + " option " + std::to_string(k), stringAt(3, "expect-option"),
                f.element->options()[static_cast<std::size_t>(k)]);
  } else if (command == "expect-options") {
    need(3, "expect-options ADDRESS N");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Dropdown) fail(t[1].text + " is not a dropdown");
    expectEqual(t[1].text + " options", t[2].text, std::to_string(f.element->options().size()));
  } else if (command == "expect-rows") {
    need(3, "expect-rows PARENT N");
    Element* parent = gm_.scene().listParent(t[1].text);
    if (parent == nullptr) fail("no list parent named " + t[1].text);
    expectEqual(t[1].text + " rows", t[2].text, std::to_string(gm_.scene().rows(*parent).size()));
  } else if (command == "expect-row") {
    need(4, "expect-row PARENT K \"NAME\"");
    Element* parent = gm_.scene().listParent(t[1].text);
    if (parent == nullptr) fail("no list parent named " + t[1].text);
    const std::vector<Element*> rows = gm_.scene().rows(*parent);
    const int k = intAt(2, "expect-row PARENT K \"NAME\"");
    if (k < 0 || k >= static_cast<int>(rows.size())) {
      fail(t[1].text + " has no row " + std::to_string(k) + ": it holds " +
           std::to_string(rows.size()));
    }
    expectEqual(t[1].text + " row " + std::to_string(k), stringAt(3, "expect-row"),
                rows[static_cast<std::size_t>(k)]->name());
  } else if (command == "expect-shown" || command == "expect-hidden") {
    need(2, "expect-shown PANEL");
    const bool shown = panelNamed(t[1].text).shown();
    const bool wanted = command == "expect-shown";
    if (shown != wanted) {
      fail(t[1].text + ": expected " + (wanted ? "shown" : "hidden") + ", got " +
           (shown ? "shown" : "hidden"));
    }
  } else if (command == "expect-message") {
    need(2, "expect-message \"text\"");
    const std::string& wanted = stringAt(1, "expect-message \"text\"");
    Element& box = panelNamed("canvasMensaje");
    if (!box.shown()) fail("expected the message " + quoted(wanted) + ", got no message box");
    expectEqual("message", wanted, gm_.scene().fields(box).labels.front().text());
  } else if (command == "expect-enabled" || command == "expect-disabled") {
    need(2, "expect-enabled ADDRESS");
    Field f = resolve(t[1].text);
    if (f.kind != FieldKind::Button) fail(t[1].text + " is not a button");
    const bool wanted = command == "expect-enabled";
    if (f.element->interactable() != wanted) {
      fail(t[1].text + ": expected " + (wanted ? "enabled" : "disabled") + ", got " +
           (wanted ? "disabled" : "enabled"));
    }
  } else if (command == "dice") {
    if (t.size() < 2) unparsable("usage: dice N N ...");
    std::vector<int> results;
    for (std::size_t i = 1; i < t.size(); ++i) results.push_back(intAt(i, "dice N N ..."));
    random_.queue(results);
  } else if (command == "wait") {
    need(2, "wait SECONDS");
    bool ok = false;
    const double seconds = QString::fromStdString(t[1].text).toDouble(&ok);
    if (!ok || seconds < 0) unparsable("usage: wait SECONDS");
    waitFor(seconds);
  } else if (command == "count") {
    need(3, "count PANEL KIND");
    const engine::FieldLists& lists = gm_.scene().fields(panelNamed(t[1].text));
    const std::string& kind = t[2].text;
    std::size_t n = 0;
    if (kind == "input") {
      n = lists.inputs.size();
    } else if (kind == "text") {
      n = lists.labels.size();
    } else if (kind == "toggle") {
      n = lists.toggles.size();
    } else if (kind == "dropdown") {
      n = lists.dropdowns.size();
    } else if (kind == "button") {
      n = lists.buttons.size();
    } else {
      unparsable("unknown field kind " + kind);
    }
    out_ << t[1].text << " " << kind << " " << n << "\n";
  } else if (command == "print") {
    need(2, "print ADDRESS");
    out_ << valueOf(resolve(t[1].text)) << "\n";
  } else if (command == "shot") {
    need(2, "shot FILE.png");
    view_.refresh();
    QCoreApplication::processEvents();
    if (!window_->grab().save(QString::fromStdString(t[1].text), "PNG")) {
      fail("could not save " + t[1].text);
    }
  } else {
    unparsable("unknown command " + command);
  }
  out_.flush();
}

}  // namespace driftlog::ui
