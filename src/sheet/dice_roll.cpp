#include "sheet/dice_roll.h"

#include <limits>

#include "engine/integer.h"

namespace driftlog {

void DiceRoll::dice(int count, int faces) {
  if (faces < 0) return;
  for (int i = 0; i < count; ++i) {
    if (thrown_ == kMaxDice) {
      capped_ = true;
      return;
    }
    ++thrown_;
    int result = 1;
    if (faces == std::numeric_limits<int>::max()) {
      // faces + 1 would overflow as the exclusive bound; 0 stands for the top face.
      result = random_.uniform(0, faces);
      if (result == 0) result = faces;
    } else if (faces > 0) {
      result = random_.uniform(1, faces + 1);
    }
    term(engine::formatInteger(result), result);
  }
}

void DiceRoll::modifier(std::string_view shown, int value) { term(shown, value); }

void DiceRoll::term(std::string_view shown, long long value) {
  terms_ += " + ";
  terms_ += shown;
  total_ += value;
}

std::string DiceRoll::text() const {
  std::string text = (terms_ + " = " + engine::formatInteger(total_)).substr(3);
  if (!capped_) return text;
  // First, so that it shows above a list of dice too long for the message box.
  return "Only " + engine::formatInteger(kMaxDice) +
         " dice are rolled at one time; they add up to " + engine::formatInteger(total_) + ".\n" +
         text;
}

}  // namespace driftlog
