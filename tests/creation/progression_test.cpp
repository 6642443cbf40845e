// Base attack and save progressions, and the ordinals of the class progression table.

#include "creation/progression.h"

#include <gtest/gtest.h>

#include <array>

namespace driftlog {
namespace {

TEST(Progression, ValuesAtEveryClassLevel) {
  struct Case {
    Progression progression;
    std::array<int, 20> values;  // levels 1 to 20
  };
  const Case cases[] = {
      {Progression::Full, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {Progression::ThreeQuarter,
       {0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12, 12, 13, 14, 15}},
      {Progression::Good, {2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12}},
      {Progression::Poor, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}},
  };
  for (const Case& c : cases) {
    for (int level = 1; level <= 20; ++level) {
      EXPECT_EQ(progressionValue(c.progression, level), c.values[level - 1])
          << "progression " << static_cast<int>(c.progression) << " level " << level;
    }
    // A first level in a new class adds the whole level-1 value.
    EXPECT_EQ(progressionValue(c.progression, 0), 0);
    EXPECT_EQ(progressionValue(c.progression, -3), 0);
  }
}

// What one level-up adds is the difference between the new level and the one before.
TEST(Progression, GainsOfOneLevel) {
  struct Case {
    const char* what;
    int newLevel;
    Progression bab, fort, ref, will;
    std::array<int, 4> gains;
  };
  const Case cases[] = {
      {"soldier to 2",
       2,
       Progression::Full,
       Progression::Good,
       Progression::Poor,
       Progression::Good,
       {1, 1, 0, 1}},
      {"mechanic to 17",
       17,
       Progression::ThreeQuarter,
       Progression::Good,
       Progression::Good,
       Progression::Poor,
       {0, 0, 0, 0}},
      {"technomancer to 3",
       3,
       Progression::ThreeQuarter,
       Progression::Poor,
       Progression::Poor,
       Progression::Good,
       {1, 1, 1, 0}},
      {"first mystic level",
       1,
       Progression::ThreeQuarter,
       Progression::Poor,
       Progression::Poor,
       Progression::Good,
       {0, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    const std::array<Progression, 4> progressions = {c.bab, c.fort, c.ref, c.will};
    for (std::size_t i = 0; i < progressions.size(); ++i) {
      EXPECT_EQ(progressionValue(progressions[i], c.newLevel) -
                    progressionValue(progressions[i], c.newLevel - 1),
                c.gains[i])
          << c.what << ", column " << i;
    }
  }
}

TEST(Progression, Ordinals) {
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {10, "10th"},
      {11, "11th"}, {12, "12th"}, {13, "13th"}, {17, "17th"},   {20, "20th"},
      {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111th"}, {112, "112th"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(ordinal(number), text);
}

}  // namespace
}  // namespace driftlog
