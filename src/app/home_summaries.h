#pragma once
// What a home row shows under a character's name (ancestry, classes and level), kept in a
// small file beside the rosters so that start-up reads one file instead of every sheet. A
// line is the name, a tab and the text; a name the roster no longer holds is dropped at the
// next write. The file ends in ".txt", so no sheet's file can take its name.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/element.h"

namespace driftlog {

class GameManager;

class HomeSummaries {
 public:
  static constexpr std::string_view kFile = "homeRows.txt";

  explicit HomeSummaries(GameManager& manager);

  // Reads the file and writes each saved character's text into its home row.
  void load();
  // Keeps the open character's text when it changed, in its row and in the file.
  void follow();

 private:
  void show(const std::string& name, const std::string& text);
  void show(engine::Element& row, const std::string& text);
  void write();

  GameManager& gm_;
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace driftlog
