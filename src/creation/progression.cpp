#include "creation/progression.h"

namespace driftlog {

int progressionValue(Progression progression, int level) {
  if (level <= 0) return 0;
  switch (progression) {
    case Progression::Full:
      return level;
    case Progression::ThreeQuarter:
      return 3 * level / 4;
    case Progression::Good:
      return 2 + level / 2;
    case Progression::Poor:
      return level / 3;
  }
  return 0;
}

std::string ordinal(int number) {
  const int lastTwo = number % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (number % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(number) + suffix;
}

}  // namespace driftlog
