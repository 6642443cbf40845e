#pragma once
// The progressions of the class table: how base attack bonus and base saves grow with class
// level. Every progression is 0 at level 0, so the difference between two levels is what one
// level-up adds, a first level in a new class included.

#include <string>

namespace driftlog {

enum class Progression { Full, ThreeQuarter, Good, Poor };

// Full and ThreeQuarter are attack progressions, Good and Poor save progressions.
int progressionValue(Progression progression, int level);

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "21st".
std::string ordinal(int number);

}  // namespace driftlog
