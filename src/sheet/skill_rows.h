#pragma once
// The abilities by index, and the one row layout that page 3 and the wizard's skills panel
// share: for skill row r, the positions of its fields in the panel's field lists. Rows 0 to
// 18 are the fixed skills, each tied to its key ability; the Profession rows follow.

#include <array>

namespace driftlog {

inline constexpr int kStrength = 0;
inline constexpr int kDexterity = 1;
inline constexpr int kConstitution = 2;
inline constexpr int kIntelligence = 3;
inline constexpr int kWisdom = 4;
inline constexpr int kCharisma = 5;

// input[0] is the skill-rank budget.
constexpr int skillRanks(int r) { return 1 + 2 * r; }
constexpr int skillMisc(int r) { return 2 + 2 * r; }
constexpr int skillName(int r) { return 13 + 12 * r; }
constexpr int skillTotal(int r) { return 14 + 12 * r; }
constexpr int skillClassBonus(int r) { return 19 + 12 * r; }
constexpr int skillModifier(int r) { return 21 + 12 * r; }

inline constexpr int kFixedSkills = 19;
// The key ability of rows 0 Acrobatics to 18 Survival.
inline constexpr std::array<int, kFixedSkills> kSkillAbility = {
    kDexterity,    kStrength, kCharisma,     kIntelligence, kIntelligence, kCharisma, kCharisma,
    kIntelligence, kCharisma, kIntelligence, kIntelligence, kWisdom,       kWisdom,   kIntelligence,
    kDexterity,    kWisdom,   kDexterity,    kDexterity,    kWisdom,
};

}  // namespace driftlog
