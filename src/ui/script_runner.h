#pragma once
// Script mode: runs a file of commands through the real widgets, as a user would, and
// tells whether every line held. Exit codes: 0 all held, 1 a line did not hold
// ("FILE:LINE: expected …, got …"), 2 a line could not be parsed or the file not read.
// The command set is listed in README.md.

#include <QString>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/game_manager.h"
#include "engine/random_source.h"
#include "engine/scene.h"

class QWidget;

namespace driftlog::ui {

class SceneView;

class ScriptRunner {
 public:
  ScriptRunner(GameManager& manager, SceneView& view, engine::RandomSource& random, QWidget* window,
               std::function<bool()> quitRequested, std::ostream& out, std::ostream& err);

  int run(const QString& path);

 private:
  struct Token {
    enum class Type { Word, String, Integer };
    Type type;
    std::string text;
    int number = 0;
  };
  // A field named by an address: the element, and for "text" the label entry.
  struct Field {
    engine::FieldKind kind;
    engine::Element* element = nullptr;
    engine::LabelRef label;
  };
  struct Failure {
    int code;
    std::string message;
  };

  static bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error);
  void execute(const std::vector<Token>& tokens);
  Field resolve(const std::string& address) const;
  engine::Element& panelNamed(const std::string& name) const;
  static std::string valueOf(const Field& field);
  engine::Element& findPressable(const std::string& handler, const Token* arg) const;
  void expectEqual(const std::string& what, const std::string& expected,
                   const std::string& actual) const;
  void waitFor(double seconds);

  [[noreturn]] static void fail(const std::string& message);
  [[noreturn]] static void unparsable(const std::string& message);

  GameManager& gm_;
  SceneView& view_;
  engine::RandomSource& random_;
  QWidget* window_;
  std::function<bool()> quitRequested_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<std::string> reported_;
};

}  // namespace driftlog::ui
