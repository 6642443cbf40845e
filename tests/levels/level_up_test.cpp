// Experience to character level, the multiclass panel and what one class level adds.

#include "levels/level_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "creation/progression.h"
#include "creation/rule_tables.h"
#include "sheet/character_file.h"
#include "support/harness.h"

namespace driftlog {
namespace {

using testing::Harness;

// The panel's buttons 0 to 11 stand for classes 1 to 12, so class c is button c - 1, and the close
// button follows them at 12.
constexpr const char* kPanel = "canvasMulticlase";
constexpr int kCloseButton = 12;
constexpr int kCharacterLevelNote = 40;
// The spells page is read as field 0 for known level-0 spells, then three fields for each higher
// level s: 3s - 2 known, 3s - 1 per day, 3s used today. Level 6 stops at field 17, its per-day
// count, which makes 18 fields.
constexpr int kSpellFields = 18;
constexpr const char* kChoice = "canvasElegirFeat";
constexpr int kStealth = 17;
// Lines of the character file, from 0: the twelve class levels, then the integer record
// (class-skill bonus, ancestry, hit points, stamina, creation class, BAB, Fort, Ref, Will)
// and the page-1 inputs, experience second.
constexpr int kFirstLevelLine = 1;
constexpr int kFirstRecordLine = 13;
constexpr int kExperienceLine = 23;

// Each class takes three labels, the level first and the creation-class mark right after it. Class
// 1 has its level at label 5 and class 12 at 5 + 3 * 11 = 38, with its mark at 39, just below the
// note at 40.
constexpr int classLevelLabel(int classNumber) { return 5 + 3 * (classNumber - 1); }

// The experience that reaches character levels 2 to 20.
constexpr int kThresholds[] = {1300,   3300,   6000,    10000,   15000,  23000,  34000,
                               50000,  71000,  105000,  145000,  210000, 295000, 425000,
                               600000, 850000, 1200000, 1700000, 2400000};

// Splits a text so that element i is line i, counted from 0 as in the line constants above. Empty
// lines in the middle stay as empty strings, so a blank field still holds its place, while a final
// newline adds no element.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A character of one class at a given class level, saved and opened as a player would find it.
struct Start {
  // The default start is a level-1 soldier with Intelligence 10, whose modifier is 0. Tests
  // override just the values that matter to them.
  int classNumber = 7;
  int classLevel = 1;
  int intelligence = 10;
};

class LevelUpTest : public ::testing::Test {
 protected:
  // Builds the record in memory, saves it under the name Ann and opens it again, so tests work on
  // a character that has passed through the file. The harness has to be started before its rules
  // and state are used, and whatever a test adds to the record or pages must come after this call.
  void open(const Start& start) {
    h().dir().write("info.data", "True\nAnn\n");
    h().start();
    const ClassInfo& info = *h().gm().rules().classInfo(start.classNumber);
    CharacterRecord& r = h().gm().state().record;
    r = CharacterRecord{};
    r.nombreArchivo = "Ann";
    r.clase = start.classNumber;
    r.level[static_cast<std::size_t>(start.classNumber - 1)] = start.classLevel;
    // Strength 16, Dexterity 12 and Constitution 14 give the modifiers +3, +1 and +2 that later
    // expectations add to attacks, initiative, saves and stamina. Intelligence is the fourth
    // score, at index 3.
    r.habilidades = {16, 12, 14, start.intelligence, 10, 10};
    // Hit points and stamina both start as the class's points times its level, without
    // Constitution. A stamina gain that includes the +2 therefore comes from a level taken during
    // the test, not from the start.
    r.vida = info.hp * start.classLevel;
    r.estamina = info.hp * start.classLevel;
    // The base attack and saves come from the same progressions the class uses, so the difference
    // after one more level is that level's step alone.
    r.bab = progressionValue(info.bab, start.classLevel);
    r.fs = progressionValue(info.fort, start.classLevel);
    r.rs = progressionValue(info.ref, start.classLevel);
    r.ws = progressionValue(info.will, start.classLevel);
    // A caster gets the page of a first-level caster whatever classLevel says: four level-0 and
    // two first-level spells known, two first-level spells per day. A test that needs the true
    // counts of a higher level types them itself.
    if (info.caster) {
      h().input("canvasFicha43", 0).setText("4");
      h().input("canvasFicha43", 1).setText("2");
      h().input("canvasFicha43", 2).setText("2");
    }
    h().gm().characterFile().guardar();
    h().send("abrirFicha", std::string("Ann"));
    ASSERT_FALSE(h().gm().state().editar);
  }

  // Sets the text and then sends the edit message by hand, the two steps of a player's edit.
  // Sending the same total again counts as a new edit, which several tests use to be offered a
  // further level.
  void typeExperience(const std::string& text) {
    h().input("canvasFicha1", 1).setText(text);
    h().send("cambioLevel");
  }

  std::string message() { return h().text("canvasMensaje", 0); }
  // Reads the file from disk on each call, so a test can tell what has been saved from what is
  // still only in the pages or the record.
  std::vector<std::string> file() { return lines(h().dir().read("Ann.data")); }
  const CharacterRecord& record() { return h().gm().state().record; }

  // The class buttons interactable and close not, or the other way round.
  void expectOffering(bool offering) {
    // The two groups are opposites: while a choice is pending the panel can't be closed, and once
    // a class is taken no second class can be chosen before closing.
    for (int b = 0; b < kCloseButton; ++b) {
      EXPECT_EQ(h().button(kPanel, b).interactable(), offering) << "class button " << b;
    }
    EXPECT_EQ(h().button(kPanel, kCloseButton).interactable(), !offering);
  }

  // A fresh manager on a fresh folder, for the next case of a table.
  void restart() { harness_ = std::make_unique<Harness>(); }
  // The reference holds until restart() replaces the harness. Records, rules or controls fetched
  // through the old one must not be used after that, which is why table tests fetch them anew
  // inside the loop.
  Harness& h() { return *harness_; }

  std::unique_ptr<Harness> harness_ = std::make_unique<Harness>();
};

// Pairs such as 1299 and 1300, or 2399999 and 2400000, pin the exact step from one level to the
// next. The ends of the int range show the clamping: negative totals are level 1 and totals past
// 2400000 stay at 20.
TEST(ExperienceThresholds, EachLevelStartsAtItsThreshold) {
  const std::pair<int, int> cases[] = {
      {INT_MIN, 1},  {-1, 1},       {0, 1},        {1299, 1},     {1300, 2},      {3299, 2},
      {3300, 3},     {5999, 3},     {6000, 4},     {10000, 5},    {14999, 5},     {15000, 6},
      {23000, 7},    {34000, 8},    {50000, 9},    {71000, 10},   {104999, 10},   {105000, 11},
      {145000, 12},  {210000, 13},  {295000, 14},  {425000, 15},  {600000, 16},   {850000, 17},
      {1200000, 18}, {1700000, 19}, {2399999, 19}, {2400000, 20}, {99999999, 20}, {INT_MAX, 20}};
  for (const auto& [experience, level] : cases) {
    EXPECT_EQ(LevelUp::levelForExperience(experience), level) << experience;
  }
}

struct ExperienceCase {
  const char* typed;
  const char* label;  // "7" is what the label held before: an unreadable total leaves it
  bool offers;
};

// No case chooses a class, so the record stays at level 1 and every readable total from 1300 up
// offers a level. An empty field counts as level 1 and outer spaces are accepted. Letters, a
// decimal point or a number outside the 32-bit int range leave the label alone and offer nothing.
TEST_F(LevelUpTest, ExperienceSetsTheLevelLabelAndOffersALevelTheClassesDoNotCover) {
  const ExperienceCase cases[] = {
      {"1299", "1", false},        {"1300", "2", true},        {"2399999", "19", true},
      {"2400000", "20", true},     {"99999999", "20", true},   {"", "1", false},
      {"-5000", "1", false},       {" 1300 ", "2", true},      {"13OO", "7", false},
      {"1300.5", "7", false},      {"2147483647", "20", true}, {"2147483648", "7", false},
      {"-2147483649", "7", false}, {"99999999999", "7", false}};
  open({});
  for (const ExperienceCase& c : cases) {
    SCOPED_TRACE(std::string("experience \"") + c.typed + "\"");
    // Both pop-ups are hidden first so that one opened by the previous case can't pass for this
    // one's.
    h().panel(kPanel).setVisible(false);
    h().panel("canvasMensaje").setVisible(false);
    // 7 is a level that no readable case here produces, so finding it afterwards proves the label
    // was left untouched.
    h().scene().fields("canvasFicha1").labels[4].setText("7");
    typeExperience(c.typed);
    EXPECT_EQ(h().text("canvasFicha1", 4), c.label);
    EXPECT_EQ(h().shown(kPanel), c.offers);
    if (c.offers) {
      EXPECT_EQ(message(), "Congratulations!!\nYou have leveled up.");
    }
    // The label follows the experience, but the character level is the sum of the class levels and
    // moves only when a class is chosen. After "2400000" the label reads 20 while the record is
    // still at 1.
    EXPECT_EQ(record().characterLevel(), 1);
    // Every edit of the field keeps what was typed, read or not.
    EXPECT_EQ(file().at(kExperienceLine), c.typed);
  }
}

TEST_F(LevelUpTest, OfferingShowsTheLevelsTheCreationClassAndTheLevelTheChoiceGives) {
  open({.classNumber = 4, .classLevel = 2});
  // Index 6 is class 7. With two levels of class 4 this makes character level 3, and 6000 reaches
  // level 4, so exactly one level is open. The creation class remains 4, which is why the mark is
  // expected beside that class alone.
  h().gm().state().record.level[6] = 1;
  typeExperience("6000");
  ASSERT_TRUE(h().shown(kPanel));
  for (int c = 1; c <= 12; ++c) {
    EXPECT_EQ(h().text(kPanel, classLevelLabel(c)), c == 4 ? "2" : c == 7 ? "1" : "0") << c;
    EXPECT_EQ(h().text(kPanel, classLevelLabel(c) + 1), c == 4 ? "creation class" : "") << c;
    EXPECT_EQ(h().button(kPanel, c - 1).onActivate().name, "subirNivelClase");
    EXPECT_EQ(std::get<int>(h().button(kPanel, c - 1).onActivate().arg), c);
  }
  EXPECT_EQ(h().button(kPanel, kCloseButton).onActivate().name, "cerrarSubirNivel");
  EXPECT_EQ(h().text(kPanel, kCharacterLevelNote),
            "Choose the class that gains a level; the numbers are your levels in each. "
            "Character level after the choice: 4.");
  expectOffering(true);

  // Class 9 goes from 0 to 1, and 2 + 1 + 1 makes character level 4. That is all the experience
  // reaches, so the note has no remainder to mention. The panel stays up until it is closed.
  h().send("subirNivelClase", 9);
  expectOffering(false);
  EXPECT_EQ(h().text(kPanel, classLevelLabel(9)), "1");
  EXPECT_EQ(h().text(kPanel, kCharacterLevelNote), "Character level 4.");
  EXPECT_TRUE(h().shown(kPanel));

  h().send("cerrarSubirNivel");
  EXPECT_FALSE(h().shown(kPanel));
}

TEST_F(LevelUpTest, AfterALevelTheNoteSaysHowToTakeTheLevelsExperienceStillHolds) {
  open({.classNumber = 7, .classLevel = 1});
  typeExperience("10000");  // level 5: four levels ahead, one offered per edit
  h().send("subirNivelClase", 7);
  // One level taken from level 1 gives 2, and 5 - 2 leaves three. The remainder is counted from
  // the character level, not from the level of the class just taken.
  EXPECT_EQ(h().text(kPanel, kCharacterLevelNote),
            "Character level 2. Your experience reaches level 5: 3 levels still to take. Close, "
            "then enter your experience points again for the next one.");
  h().send("cerrarSubirNivel");
  // The remaining levels go to class 5 and still count down from the same total: 3, 4, then 5. The
  // texts also pin the singular "1 level" and the short form once nothing is left.
  for (const char* said :
       {"Character level 3. Your experience reaches level 5: 2 levels still to take. Close, then "
        "enter your experience points again for the next one.",
        "Character level 4. Your experience reaches level 5: 1 level still to take. Close, then "
        "enter your experience points again for the next one.",
        "Character level 5."}) {
    typeExperience("10000");
    ASSERT_TRUE(h().shown(kPanel));
    h().send("subirNivelClase", 5);
    EXPECT_EQ(h().text(kPanel, kCharacterLevelNote), said);
    h().send("cerrarSubirNivel");
  }
}

// The attack, save, spell and skill figures are gains over the state before the level, while
// budget is the whole text expected in page 3's first field. A case whose takes differs from the
// starting class covers multiclassing.
struct LevelCase {
  const char* name;
  Start start;
  int takes;
  int points;  // hit points; stamina adds the Constitution modifier, +2 here
  const char* budget;
  int bab, fs, rs, ws;
  std::vector<std::pair<int, int>> spells;  // spells-page field and what it gains
  std::vector<std::pair<int, int>> skills;  // page-3 field and what a class feature adds
};

TEST_F(LevelUpTest, AClassLevelAddsItsPointsBudgetAttackSavesAndSpells) {
  const LevelCase cases[] = {
      {"soldier 1 to 2", {7, 1, 14}, 7, 7, "6", 1, 1, 0, 1, {}, {}},
      // Bypass +4 becomes +5: Computers' and Engineering's misc fields gain 1.
      {"mechanic 16 to 17", {3, 16, 10}, 3, 6, "4", 0, 0, 0, 0, {}, {{8, 1}, {16, 1}}},
      {"technomancer 2 to 3", {8, 2, 16}, 8, 5, "7", 1, 1, 1, 0, {{0, 1}, {1, 1}, {2, 1}}, {}},
      {"soldier takes mystic", {7, 1, 8}, 4, 6, "5", 0, 0, 0, 2, {{0, 4}, {1, 2}, {2, 2}}, {}},
      {"witchwarper 1 to 2", {10, 1, 12}, 10, 5, "5", 1, 0, 1, 0, {{0, 1}, {1, 1}}, {}},
      // The precog keys on Dexterity, 12 here: one bonus first-level spell a day.
      {"mystic takes precog", {4, 1, 10}, 12, 5, "4", 0, 0, 2, 0, {{0, 4}, {1, 2}, {2, 3}}, {}},
      {"envoy takes nanocyte", {2, 1, 10}, 11, 6, "6", 1, 2, 0, 0, {}, {}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    open(c.start);
    // Fills the fields with known numbers so that a class feature has to add to what is there
    // rather than replace it. Field 8 holds 3 and must become 4 for the mechanic, field 16 goes
    // from 1 to 2, and a stray change elsewhere shows up. Field 0 is left out because it takes the
    // budget.
    for (int k = 1; k < 49; ++k) h().input("canvasFicha3", k).setText(std::to_string(k % 5));
    // This must be a copy: record() returns a reference to the live state, and a reference would
    // make every difference below zero.
    const CharacterRecord before = record();
    std::array<std::string, kSpellFields> spells;
    for (int f = 0; f < kSpellFields; ++f) spells[f] = h().input("canvasFicha43", f).text();
    // This is the Fortitude bonus of 1 that the total at label 88 must include beside the base
    // save and Constitution's +2.
    h().input("canvasFicha2", 14).setText("1");

    // The total for level 20 leaves a level open for every start in the table, the highest being
    // level 16, so one value serves them all.
    typeExperience("2400000");
    h().send("subirNivelClase", c.takes);

    const CharacterRecord& after = record();
    const int level = after.level[static_cast<std::size_t>(c.takes - 1)];
    EXPECT_EQ(level, before.level[static_cast<std::size_t>(c.takes - 1)] + 1);
    EXPECT_EQ(after.vida - before.vida, c.points);
    EXPECT_EQ(after.estamina - before.estamina, c.points + 2);
    EXPECT_EQ(h().input("canvasFicha3", 0).text(), c.budget);
    for (int k = 1; k < 49; ++k) {
      int gain = 0;
      for (auto [field, added] : c.skills) gain += field == k ? added : 0;
      EXPECT_EQ(h().input("canvasFicha3", k).text(), std::to_string(k % 5 + gain)) << "field " << k;
    }
    EXPECT_EQ(after.bab - before.bab, c.bab);
    EXPECT_EQ(after.fs - before.fs, c.fs);
    EXPECT_EQ(after.rs - before.rs, c.rs);
    EXPECT_EQ(after.ws - before.ws, c.ws);
    // A blank field counts as 0 when a gain lands on it, as when a soldier takes a first mystic
    // level and field 0 becomes "4". Fields without a gain keep their text, so a blank one must
    // stay blank and not turn into "0".
    for (auto [field, gain] : c.spells) {
      const int held = spells[field].empty() ? 0 : std::stoi(spells[field]);
      spells[field] = std::to_string(held + gain);
    }
    for (int f = 0; f < kSpellFields; ++f) {
      EXPECT_EQ(h().input("canvasFicha43", f).text(), spells[f]) << "spell field " << f;
    }
    EXPECT_EQ(h().text(kPanel, classLevelLabel(c.takes)), std::to_string(level));
    // The message is looked up by the level in the class taken, not by the character level: the
    // soldier who takes mystic gets the mystic's level 1 text.
    EXPECT_EQ(message(), h().gm().rules().classInfo(c.takes)->levelMessage(level).value());

    // The base values reach their labels and the totals follow: Constitution 14 and the
    // Fortitude bonus 1, Strength 16 on the melee and thrown lines, Dexterity 12 ranged.
    EXPECT_EQ(h().text("canvasFicha2", 90), std::to_string(after.fs));
    EXPECT_EQ(h().text("canvasFicha2", 99), std::to_string(after.rs));
    EXPECT_EQ(h().text("canvasFicha2", 108), std::to_string(after.ws));
    EXPECT_EQ(h().text("canvasFicha2", 88), std::to_string(after.fs + 2 + 1));
    EXPECT_EQ(h().text("canvasFicha2", 97), std::to_string(after.rs + 1));
    EXPECT_EQ(h().text("canvasFicha2", 106), std::to_string(after.ws));
    // The three attack lines lie 16 labels apart, with the total two labels before the base
    // attack: 9 and 11, 25 and 27, 41 and 43.
    for (int p : {11, 27, 43}) EXPECT_EQ(h().text("canvasFicha42", p), std::to_string(after.bab));
    EXPECT_EQ(h().text("canvasFicha42", 9), std::to_string(after.bab + 3));
    EXPECT_EQ(h().text("canvasFicha42", 25), std::to_string(after.bab + 1));
    EXPECT_EQ(h().text("canvasFicha42", 41), std::to_string(after.bab + 3));
  }
}

// The message is the one for the level after fromLevel, since the test takes one more level of the
// same class.
struct FeatureMessageCase {
  int classNumber;
  int fromLevel;
  const char* message;
};

// Features the published tables place at these levels, as the player reads them.
TEST_F(LevelUpTest, TheLevelMessageNamesTheFeaturesOfThePublishedTable) {
  const FeatureMessageCase cases[] = {
      {2, 8,
       "Expertise (1d6+2), skill expertise.\nMore information in: Source Starfinder Core "
       "Rulebook pg. 60"},
      {3, 6,
       "Expert rig, miracle worker 1/day.\nMore information in: Source Starfinder Core Rulebook "
       "pg. 68"},
      {5, 7,
       "Operative exploit, triple attack.\nMore information in: Source Starfinder Core Rulebook "
       "pg. 92"},
      {5, 12,
       "Quad attack, trick attack +7d8.\nMore information in: Source Starfinder Core Rulebook "
       "pg. 92"},
      {6, 19,
       "Stellar paragon, stellar revelation.\nStellar revelations known: 12\nMore information "
       "in: Source Starfinder Core Rulebook pg. 100"},
      {7, 10,
       "Gear boost, soldier’s onslaught.\nMore information in: Source Starfinder Core Rulebook "
       "pg. 110"},
      {10, 19,
       "Paradigm shift, reality stutter.\nMore information in: Source Character Operations "
       "Manual pg. 60"},
  };
  for (const FeatureMessageCase& c : cases) {
    SCOPED_TRACE("class " + std::to_string(c.classNumber) + " from level " +
                 std::to_string(c.fromLevel));
    restart();
    open({.classNumber = c.classNumber, .classLevel = c.fromLevel});
    // Entry n - 1 of the thresholds leads from level n to n + 1. From level 8 it is entry 7,
    // 50000, which reaches level 9.
    typeExperience(std::to_string(kThresholds[c.fromLevel - 1]));
    h().send("cerrarMensaje");
    h().send("subirNivelClase", c.classNumber);
    EXPECT_EQ(message(), c.message);
  }
}

TEST_F(LevelUpTest, AFirstLevelInANewClassMarksItsClassSkillsAndTheMaximaGrow) {
  open({.classNumber = 7});
  // Inputs 0, 1 and 2 of page 2 are the stamina, hit point and resolve maxima. The mystic level
  // brings stamina from 9 to 9 + 6 + 2 = 17 and hit points from 17 to 23, while "worn" is no
  // number and is kept.
  h().input("canvasFicha2", 0).setText("9");
  h().input("canvasFicha2", 1).setText("17");
  h().input("canvasFicha2", 2).setText("worn");
  const int mysticism = 11;
  ASSERT_FALSE(h().toggle("canvasFicha3", mysticism).checked());
  typeExperience("1300");
  h().send("subirNivelClase", 4);
  EXPECT_TRUE(h().toggle("canvasFicha3", mysticism).checked());
  // The class's skill list holds row numbers that serve directly as toggle indexes on page 3.
  for (int row : h().gm().rules().classInfo(4)->classSkills) {
    EXPECT_TRUE(h().toggle("canvasFicha3", row).checked()) << row;
  }
  // A mystic level: stamina 6 + Constitution 2, hit points 6; a maximum holding words keeps
  // them.
  EXPECT_EQ(h().input("canvasFicha2", 0).text(), "17");
  EXPECT_EQ(h().input("canvasFicha2", 1).text(), "23");
  EXPECT_EQ(h().input("canvasFicha2", 2).text(), "worn");

  // A second soldier level marks nothing new.
  h().toggle("canvasFicha3", mysticism).setChecked(false);
  // The mystic skill was unticked by hand just before, so a later level that marked the skills of
  // all classes held would tick it again. The soldier already has a level, so its second one must
  // leave the player's change alone.
  h().send("cerrarSubirNivel");
  typeExperience("3300");
  h().send("subirNivelClase", 7);
  EXPECT_FALSE(h().toggle("canvasFicha3", mysticism).checked());
}

TEST_F(LevelUpTest, ResolveGrowsWithEveryEvenCharacterLevel) {
  open({.classNumber = 7});
  h().input("canvasFicha2", 2).setText("4");
  // Resolve counts half the character level, rounded down but at least 1. Levels 1 to 3 thus count
  // 1 and levels 4 and 5 count 2, so the maximum stays at 4 through levels 2 and 3 and steps to 5
  // at level 4.
  const char* resolve[] = {"4", "4", "5", "5"};
  for (int i = 0; i < 4; ++i) {
    typeExperience(std::to_string(kThresholds[i]));
    h().send("subirNivelClase", 7);
    h().send("cerrarSubirNivel");
    EXPECT_EQ(h().input("canvasFicha2", 2).text(), resolve[i]) << "level " << i + 2;
  }
}

struct TwentyCase {
  int classNumber;
  int bab, fs, rs, ws;
  bool caster;
};

// Casters end with the published counts of level 20: known 6 6 6 6 6 5 5 of spell levels 0 to
// 6, and 5 per day of each level 1 to 6; the used-today fields stay empty.
const std::array<const char*, kSpellFields> kCasterAt20{"6", "6", "5", "", "6", "5", "", "6", "5",
                                                        "",  "6", "5", "", "5", "5", "", "5", "5"};

// Spells known (levels 0 to 6) and per day (levels 1 to 6) of the spellcasting classes, as
// the published tables give them.
TEST_F(LevelUpTest, SpellCountsFollowThePublishedTablesLevelByLevel) {
  // known is indexed by spell level from 0, but perDay starts at spell level 1, so its entry for
  // level s is s - 1. An empty string means the field must still be blank.
  struct Row {
    int level;
    std::array<const char*, 7> known;
    std::array<const char*, 6> perDay;
  };
  // The rows have to stay in ascending order, because one character climbs through them and can't
  // go back down. The first row takes no level and checks the page as it was opened.
  const Row rows[] = {
      {1, {"4", "2", "", "", "", "", ""}, {"2", "", "", "", "", ""}},
      {7, {"6", "5", "4", "2", "", "", ""}, {"4", "3", "2", "", "", ""}},
      {10, {"6", "5", "5", "4", "2", "", ""}, {"5", "4", "3", "2", "", ""}},
      {12, {"6", "6", "5", "4", "4", "", ""}, {"5", "5", "4", "3", "", ""}},
      {16, {"6", "6", "6", "5", "5", "4", "2"}, {"5", "5", "5", "4", "3", "2"}},
      {19, {"6", "6", "6", "6", "5", "5", "4"}, {"5", "5", "5", "5", "5", "4"}},
  };
  for (int caster : {4, 8, 10, 12}) {
    SCOPED_TRACE("class " + std::to_string(caster));
    restart();
    // Levels add what they change to the page they find. The precog, class 12, would get a third
    // first-level spell a day from Dexterity 12 when the class is newly taken, but here it starts
    // from the typed 2 and so follows the same rows as the others.
    open({.classNumber = caster});
    int level = 1;
    for (const Row& row : rows) {
      while (level < row.level) {
        typeExperience(std::to_string(kThresholds[level - 1]));
        h().send("subirNivelClase", caster);
        h().send("cerrarSubirNivel");
        ++level;
      }
      SCOPED_TRACE("level " + std::to_string(level));
      EXPECT_EQ(h().input("canvasFicha43", 0).text(), row.known[0]);
      for (int s = 1; s <= 6; ++s) {
        // Spell level 1 lands on fields 1 and 2, and spell level 6 on fields 16 and 17, the last
        // two of the page.
        EXPECT_EQ(h().input("canvasFicha43", 3 * s - 2).text(), row.known[s]) << "known " << s;
        EXPECT_EQ(h().input("canvasFicha43", 3 * s - 1).text(), row.perDay[s - 1])
            << "per day " << s;
      }
    }
  }
}

TEST_F(LevelUpTest, ASingleClassRaisedToTwentyThroughThePanel) {
  const TwentyCase cases[] = {
      {1, 15, 12, 6, 6, false},  {2, 15, 6, 12, 12, false}, {3, 15, 12, 12, 6, false},
      {4, 15, 6, 6, 12, true},   {5, 15, 6, 12, 12, false}, {6, 20, 12, 6, 12, false},
      {7, 20, 12, 6, 12, false}, {8, 15, 6, 6, 12, true},   {9, 20, 12, 12, 6, false},
      {10, 15, 6, 12, 6, true},  {11, 20, 12, 6, 6, false}, {12, 15, 6, 12, 6, true}};
  for (const TwentyCase& c : cases) {
    SCOPED_TRACE("class " + std::to_string(c.classNumber));
    restart();
    open({.classNumber = c.classNumber});
    const ClassInfo& info = *h().gm().rules().classInfo(c.classNumber);
    int level = 1;
    // The 19 thresholds raise the class from 1 to 20 one level at a time. The panel must be closed
    // after each level before the next edit, as expectOffering then checks that the class buttons
    // are open again.
    for (int experience : kThresholds) {
      typeExperience(std::to_string(experience));
      ASSERT_TRUE(h().shown(kPanel)) << experience;
      expectOffering(true);
      h().send("subirNivelClase", c.classNumber);
      ++level;
      EXPECT_EQ(message(), info.levelMessage(level).value()) << "level " << level;
      h().send("cerrarSubirNivel");
      EXPECT_FALSE(h().shown(kPanel));
    }
    EXPECT_EQ(h().text("canvasFicha1", 4), "20");
    EXPECT_EQ(record().level[static_cast<std::size_t>(c.classNumber - 1)], 20);
    EXPECT_EQ(record().characterLevel(), 20);
    EXPECT_EQ(record().bab, c.bab);
    EXPECT_EQ(record().fs, c.fs);
    EXPECT_EQ(record().rs, c.rs);
    EXPECT_EQ(record().ws, c.ws);
    EXPECT_EQ(record().vida, 20 * info.hp);
    // Stamina of the levels gained adds the Constitution modifier, +2.
    EXPECT_EQ(record().estamina, 20 * info.hp + 19 * 2);
    for (int f = 0; f < kSpellFields; ++f) {
      EXPECT_EQ(h().input("canvasFicha43", f).text(), c.caster ? kCasterAt20[f] : "") << f;
    }
    // No level is left to offer.
    typeExperience("2400000");
    EXPECT_FALSE(h().shown(kPanel));
  }
}

// The theme number only supplies the expected texts. The character itself carries the theme as
// page 1's text, and an empty themeText stands for the text the rules produce for that theme.
struct ThemeLevelCase {
  const char* what;
  int theme;              // the theme whose benefits are expected
  std::string themeText;  // page 1's theme text
  std::vector<int> benefitLevels;
};

TEST_F(LevelUpTest, ThemeBenefitsFollowTheClassMessageAtTheirLevels) {
  const ThemeLevelCase cases[] = {
      {"every recorded benefit", 1, "Ace Pilot (+1 Dex): a pilot.", {6, 12}},
      {"a core theme's text as the wizard wrote it", 29, "", {6, 12}},
      {"only a 1st-level benefit recorded", 3, "Battle Medic (+1 Int): a medic.", {}},
      {"a theme without benefits", 6, "Bounty Hunter (+1 Con): a hunter.", {}},
      {"a rewritten theme text", 1, "Flies a lot (+1 Dex): a pilot.", {}},
  };
  for (const ThemeLevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    open({});
    const Theme& theme = *h().gm().rules().theme(c.theme);
    // Label 24 is the sole trace of the theme that this test gives the character. The rewritten
    // text in the last case therefore brings no benefit, although the expected theme is the same
    // as in the first case.
    h().scene()
        .fields("canvasFicha1")
        .labels[24]
        .setText(c.themeText.empty() ? theme.pageText() : c.themeText);
    const ClassInfo& soldier = *h().gm().rules().classInfo(7);
    for (int level = 2; level <= 20; ++level) {
      typeExperience(std::to_string(kThresholds[level - 2]));
      // With the congratulation closed first, the loop below collects just the messages that
      // taking the level brings up.
      h().send("cerrarMensaje");
      h().send("subirNivelClase", 7);
      std::vector<std::string> shown;
      // Messages wait in a queue: closing one shows the next, and the loop ends when the pop-up
      // stays hidden. It also leaves no message behind for the next level.
      while (h().shown("canvasMensaje")) {
        shown.push_back(message());
        h().send("cerrarMensaje");
      }
      ASSERT_FALSE(shown.empty()) << "level " << level;
      EXPECT_EQ(shown[0], soldier.levelMessage(level).value()) << "level " << level;
      const bool benefit =
          std::find(c.benefitLevels.begin(), c.benefitLevels.end(), level) != c.benefitLevels.end();
      // Benefit 0 belongs to 1st level, so level 6 reads entry 1 and level 12 entry 2.
      const std::string expected = benefit
                                       ? theme.name() + " theme, " + ordinal(level) + " level — " +
                                             theme.benefits[level == 6    ? 1
                                                            : level == 12 ? 2
                                                                          : 3]
                                       : "";
      // The search covers all messages shown, so at a level without a benefit a theme message in
      // any position fails the test, not just one in second place.
      const auto themed = std::find_if(shown.begin(), shown.end(), [](const std::string& m) {
        return m.find(" theme, ") != std::string::npos;
      });
      if (benefit) {
        ASSERT_GE(shown.size(), 2u) << "level " << level;
        EXPECT_EQ(shown[1], expected) << "level " << level;
      } else {
        // The text after the check is built only when the check fails, and then themed points at a
        // real message. On success it equals end() and is not dereferenced.
        EXPECT_EQ(themed, shown.end()) << "level " << level << ": " << *themed;
      }
      h().send("cerrarSubirNivel");
    }
  }
}

TEST_F(LevelUpTest, AJumpOfSeveralLevelsIsOfferedOneLevelPerEdit) {
  open({});
  for (int edit = 1; edit <= 4; ++edit) {
    SCOPED_TRACE("edit " + std::to_string(edit));
    typeExperience("10000");
    EXPECT_EQ(h().text("canvasFicha1", 4), "5");
    ASSERT_TRUE(h().shown(kPanel));
    // Odd edits take class 5 and even ones class 7. Four edits give two levels each, which with
    // the starting soldier level makes 3 and 2, character level 5. The fifth edit of the same
    // total then finds nothing to offer.
    h().send("subirNivelClase", edit % 2 == 0 ? 7 : 5);
    h().send("cerrarSubirNivel");
    // Closing does not offer the next level by itself.
    EXPECT_FALSE(h().shown(kPanel));
    EXPECT_EQ(record().characterLevel(), 1 + edit);
  }
  typeExperience("10000");
  EXPECT_FALSE(h().shown(kPanel));
  EXPECT_EQ(record().level[6], 3);
  EXPECT_EQ(record().level[4], 2);
}

TEST_F(LevelUpTest, LoweringTheExperienceOnlyChangesTheLevelLabel) {
  open({.classNumber = 6, .classLevel = 4});
  // Class 6 already has four levels and 6000 reaches exactly level 4, so there is nothing to
  // offer. Lowering the total to 0 sets the label back to 1 but takes away no class level, points
  // or attack, in memory or in the file.
  typeExperience("6000");
  ASSERT_FALSE(h().shown(kPanel));
  const CharacterRecord before = record();
  typeExperience("0");
  EXPECT_EQ(h().text("canvasFicha1", 4), "1");
  EXPECT_FALSE(h().shown(kPanel));
  EXPECT_EQ(record().level, before.level);
  EXPECT_EQ(record().bab, before.bab);
  EXPECT_EQ(record().vida, before.vida);
  EXPECT_EQ(file().at(kFirstLevelLine + 5), "4");
  typeExperience("");
  EXPECT_EQ(h().text("canvasFicha1", 4), "1");
  EXPECT_FALSE(h().shown(kPanel));
}

TEST_F(LevelUpTest, TheFileIsWrittenWhenTheAttacksAreRecomputedAndAgainOnClose) {
  open({.classNumber = 7});
  typeExperience("1300");
  h().send("subirNivelClase", 7);
  // The file is read while the panel is still open, which proves that taking the level saves by
  // itself and does not wait for the close.
  std::vector<std::string> saved = file();
  EXPECT_EQ(saved.at(kFirstLevelLine + 6), "2");
  // Stamina 7 + 7 + 2: the second level adds the Constitution modifier.
  const std::array<const char*, 9> recordLines{"3", "0", "14", "16", "7", "2", "3", "0", "3"};
  for (std::size_t i = 0; i < recordLines.size(); ++i) {
    EXPECT_EQ(saved.at(kFirstRecordLine + i), recordLines[i]) << "record line " << i;
  }

  // A value set while the panel is open reaches the file only with the close.
  h().input("canvasFicha1", 0).setText("Ria");
  EXPECT_NE(file().at(kExperienceLine - 1), "Ria");
  h().send("cerrarSubirNivel");
  EXPECT_EQ(file().at(kExperienceLine - 1), "Ria");
}

TEST_F(LevelUpTest, AClassLevelBeyondTwentyAddsPointsButNoAttackSavesOrMessage) {
  open({.classNumber = 7, .classLevel = 20});
  // A known text is put up first, so finding it afterwards shows that a level past the table
  // brings no message of its own.
  h().gm().mostrarMensaje("before");
  // Sent directly, without experience or an open offer. The level is still taken and the points
  // grow to 21 * 7, while attack and saves stay at their level-20 values.
  h().send("subirNivelClase", 7);
  EXPECT_EQ(record().level[6], 21);
  EXPECT_EQ(record().vida, 21 * 7);
  EXPECT_EQ(record().bab, 20);
  EXPECT_EQ(record().fs, 12);
  EXPECT_EQ(message(), "before");
  EXPECT_EQ(h().text(kPanel, classLevelLabel(7)), "21");
  EXPECT_EQ(h().text("canvasFicha42", 11), "20");
}

TEST_F(LevelUpTest, AClassNumberOutsideTheTableTakesNoLevel) {
  open({});
  // Opens the offer first, so that the check after each bad number can show the class buttons
  // still usable and the player free to choose again. The numbers tried include 0 and 13, the
  // neighbours of the valid range 1 to 12.
  typeExperience("1300");
  const CharacterRecord before = record();
  for (int x : {0, 13, -1}) {
    h().send("subirNivelClase", x);
    EXPECT_EQ(message(), "There is no class " + std::to_string(x) + ".");
    EXPECT_EQ(record().level, before.level);
    EXPECT_EQ(record().vida, before.vida);
    expectOffering(true);
  }
}

TEST_F(LevelUpTest, ASpellFieldHoldingWordsKeepsThemWhileTheOthersGrow) {
  open({.classNumber = 10});
  // Words in one field must not stop the level. Known first-level spells still go from 2 to 3, and
  // the Reflex save and attack at the end show that the steps after the spells ran too.
  h().input("canvasFicha43", 0).setText("many");
  typeExperience("1300");
  h().send("subirNivelClase", 10);
  EXPECT_EQ(h().input("canvasFicha43", 0).text(), "many");
  EXPECT_EQ(h().input("canvasFicha43", 1).text(), "3");
  // The level is still fully taken: the saves and attacks follow.
  EXPECT_EQ(h().text("canvasFicha2", 99), "3");
  EXPECT_EQ(h().text("canvasFicha42", 11), "1");
}

}  // namespace
}  // namespace driftlog

namespace driftlog {
namespace {

// Reopening the unnamed namespace in the same source file continues the earlier one, so the
// LevelUpTest fixture and the constants above remain usable here.
constexpr const char* kIncrease = "canvasIncrementoHabilidades";
constexpr const char* kScoreEditor = "canvasEditarHabilidades";
constexpr const char* kLevelFeat = "canvasSeleccionarFeatNivel";

TEST_F(LevelUpTest, LevelsFiveTenFifteenAndTwentyRaiseFourAbilities) {
  // Intelligence 17 is chosen because a score that high gains 1 instead of 2. It ends at 18, the
  // same as Strength, which starts at 16 and gains the full 2.
  open({.classNumber = 7, .classLevel = 4, .intelligence = 17});
  typeExperience("10000");
  h().send("subirNivelClase", 7);
  ASSERT_TRUE(h().shown(kIncrease));
  EXPECT_EQ(h().text(kIncrease, 3), "16") << "Strength beside its toggle";

  // Three ticked is not an increase: nothing changes and the pop-up stays.
  for (int k = 0; k < 3; ++k) h().toggle(kIncrease, k).setChecked(true);
  // Confirming and closing are the same message. With a wrong number of ticks it reports the rule
  // and keeps the pop-up and its ticks, so one more toggle is enough to finish below.
  h().send("cerrarIncrementoHabilidades");
  EXPECT_NE(message().find("four different abilities"), std::string::npos) << message();
  EXPECT_TRUE(h().shown(kIncrease));
  EXPECT_EQ(record().habilidades[0], 16);

  h().send("cerrarMensaje");
  h().toggle(kIncrease, 3).setChecked(true);
  h().send("cerrarIncrementoHabilidades");
  EXPECT_FALSE(h().shown(kIncrease));
  // +2 each, but Intelligence 17 gains 1.
  EXPECT_EQ(record().habilidades, (std::array<int, 6>{18, 14, 16, 18, 10, 10}));
  EXPECT_EQ(h().text("canvasFicha2", 43), "18");
  EXPECT_EQ(h().text("canvasFicha2", 44), "4");
  EXPECT_EQ(h().text("canvasFicha2", 31), "2") << "initiative follows Dexterity 14";

  // Closing, leaving and opening the character again shows that the raised scores are saved and
  // that loading does not apply the increase a second time.
  h().send("cerrarSubirNivel");
  h().send("salirFicha");
  h().send("abrirFicha", std::string("Ann"));
  EXPECT_EQ(record().habilidades, (std::array<int, 6>{18, 14, 16, 18, 10, 10}));
}

// Stamina counts the Constitution modifier at every level taken and resolve the key ability,
// so a raised score raises both maxima at once; a maximum in words keeps them.
TEST_F(LevelUpTest, AnIncreaseCountsTheNewModifiersAtEveryLevelTaken) {
  for (const char* held : {"40", "plenty"}) {
    SCOPED_TRACE(held);
    restart();
    open({.classNumber = 7, .classLevel = 4});  // Str 16, Con 14
    typeExperience("10000");
    h().send("subirNivelClase", 7);
    // The maxima are typed after the level is taken, so the level's own growth is not in them and
    // the changes below come from the increase alone.
    h().input("canvasFicha2", 0).setText(held);
    h().input("canvasFicha2", 2).setText("6");
    const int staminaBefore = record().estamina;
    // Four toggles are required, so Dexterity and Wisdom are raised along with the two scores
    // under test. Intelligence is skipped.
    for (int k : {0, 1, 2, 4}) h().toggle(kIncrease, k).setChecked(true);
    h().send("cerrarIncrementoHabilidades");
    // Con 14 to 16 adds 1 at each of 5 levels; Str 16 to 18 adds 1 to resolve.
    EXPECT_EQ(record().estamina, staminaBefore + 5);
    // The record's stamina grows by 5 either way, but the field follows only when it holds a
    // number: 40 becomes 45 and "plenty" stays.
    EXPECT_EQ(h().input("canvasFicha2", 0).text(), held == std::string("40") ? "45" : held);
    EXPECT_EQ(h().input("canvasFicha2", 2).text(), "7");
    h().send("cerrarSubirNivel");
    h().send("salirFicha");
    h().send("abrirFicha", std::string("Ann"));
    EXPECT_EQ(record().estamina, staminaBefore + 5);
  }
}

// Bonus spells follow the key ability: Intelligence 13 to 15 (+1 to +2) brings one more
// second-level spell a day and nothing more of the first level; a correction takes it back.
TEST_F(LevelUpTest, ACastersBonusSpellsFollowItsKeyAbility) {
  open({.classNumber = 8, .classLevel = 4, .intelligence = 13});
  // A fourth-level technomancer's page, its +1 first-level bonus spell included.
  for (auto [field, count] : {std::pair{0, "6"}, {1, "4"}, {2, "4"}, {4, "2"}, {5, "2"}})
    h().input("canvasFicha43", field).setText(count);
  typeExperience("10000");
  h().send("subirNivelClase", 8);
  // Taken after the fifth level and before the increase, so the comparison leaves out what the
  // level itself added to the page.
  std::array<std::string, kSpellFields> before;
  for (int f = 0; f < kSpellFields; ++f) before[f] = h().input("canvasFicha43", f).text();
  for (int k : {0, 1, 2, 3}) h().toggle(kIncrease, k).setChecked(true);
  h().send("cerrarIncrementoHabilidades");
  ASSERT_EQ(record().habilidades[3], 15);
  ASSERT_EQ(before[5], "2");
  // Comparing the whole page shows that the single change is field 5, second-level spells per day,
  // from 2 to 3. The first-level bonus was already there at modifier +1 and must not be added
  // twice.
  for (int f = 0; f < kSpellFields; ++f) {
    const std::string expected = f == 5 ? std::to_string(std::stoi(before[f]) + 1) : before[f];
    EXPECT_EQ(h().input("canvasFicha43", f).text(), expected) << "spell field " << f;
  }

  // Setting Intelligence back to 13 lowers the modifier to +1 again, and the page must return
  // exactly to the snapshot. Corrections have to subtract what increases add.
  h().send("abrirEditarHabilidades");
  h().input(kScoreEditor, 3).setText("13");
  h().send("cerrarEditarHabilidades");
  for (int f = 0; f < kSpellFields; ++f) {
    EXPECT_EQ(h().input("canvasFicha43", f).text(), before[f]) << "spell field " << f;
  }
}

TEST_F(LevelUpTest, OnlyEveryFifthLevelBringsAnIncreaseAndEveryOddOneAFeat) {
  struct Offer {
    int level;
    bool increase;
    bool feat;
  };
  const Offer offers[] = {{2, false, false}, {3, false, true},  {4, false, false},
                          {5, true, true},   {6, false, false}, {10, true, false},
                          {15, true, true},  {19, false, true}, {20, true, false}};
  for (const Offer& o : offers) {
    SCOPED_TRACE("level " + std::to_string(o.level));
    restart();
    // Each case starts one level below the one it checks, and entry level - 2 of the thresholds
    // reaches it: for level 5 that is entry 3, 10000. At 5 and 15 both pop-ups are open at once.
    open({.classNumber = 7, .classLevel = o.level - 1});
    typeExperience(std::to_string(kThresholds[o.level - 2]));
    h().send("subirNivelClase", 7);
    EXPECT_EQ(h().shown(kIncrease), o.increase);
    EXPECT_EQ(h().shown(kLevelFeat), o.feat);
  }
}

TEST_F(LevelUpTest, AnOddLevelsFeatJoinsTheTraitsFromTheSearchableList) {
  open({.classNumber = 7, .classLevel = 2});
  const std::string traits = h().text("canvasFicha1", 160);
  typeExperience("3300");
  h().send("subirNivelClase", 7);
  ASSERT_TRUE(h().shown(kLevelFeat));
  EXPECT_EQ(h().rowNames("padreFeatNivel").size(), RuleTables::kFeatCount);

  // Confirming with nothing ticked is refused with the same message as a wrong number of ticks,
  // and the list stays for the choice that follows.
  h().send("siguienteFeatNivel");
  EXPECT_EQ(message(), "Please select only one.");
  h().send("cerrarMensaje");

  const Feat& skillFocus = *h().gm().rules().feat(200);
  h().input(kLevelFeat, 0).setText(skillFocus.name);
  h().send("buscarFeat", 3);
  // Row names join the list number 3 and the feat number, so feat 200 is "ObjetoFeat3200" and feat
  // 0 is "ObjetoFeat30". The search hides rows without removing them, so toggle 200 still belongs
  // to feat 200 after filtering.
  EXPECT_TRUE(h().scene().findRow(h().panel(kLevelFeat), "ObjetoFeat3200")->visible());
  EXPECT_FALSE(h().scene().findRow(h().panel(kLevelFeat), "ObjetoFeat30")->visible());
  h().toggle(kLevelFeat, 200).setChecked(true);
  h().send("siguienteFeatNivel");
  // Skill Focus asks for its skill first; the feat list waits under the pop-up.
  ASSERT_TRUE(h().shown(kChoice));
  EXPECT_TRUE(h().shown(kLevelFeat));
  // The skills start at entry 1 of the dropdown, which puts Stealth, skill 17, at entry 18.
  h().dropdown(kChoice, 0).setSelected(kStealth + 1);
  h().send("cerrarEleccionFeat");
  EXPECT_FALSE(h().shown(kChoice));
  EXPECT_FALSE(h().shown(kLevelFeat));
  EXPECT_TRUE(h().rowNames("padreFeatNivel").empty());
  const std::string taken = traits + skillFocus.textWith({"Stealth"});
  EXPECT_EQ(h().text("canvasFicha1", 160), taken);
  // +3 insight on Stealth's misc field and in its total (no rank, Dex 1).
  EXPECT_EQ(h().input("canvasFicha3", 2 + 2 * kStealth).text(), "3");
  EXPECT_EQ(h().text("canvasFicha3", 14 + 12 * kStealth), "4");

  h().send("cerrarSubirNivel");
  h().send("salirFicha");
  h().send("abrirFicha", std::string("Ann"));
  EXPECT_EQ(h().text("canvasFicha1", 160), taken);
  EXPECT_EQ(h().text("canvasFicha3", 14 + 12 * kStealth), "4");
}

TEST_F(LevelUpTest, SkippingAnAbilityIncreaseSaysWhereAScoreCanStillBeRaised) {
  open({.classNumber = 7, .classLevel = 4});
  typeExperience("10000");
  h().send("subirNivelClase", 7);
  ASSERT_TRUE(h().shown(kIncrease));
  // Copied by value, so the comparison after the skip is against the old scores and not the live
  // record.
  const std::array<int, 6> before = record().habilidades;
  h().send("cancelarIncrementoHabilidades");
  EXPECT_FALSE(h().shown(kIncrease));
  EXPECT_EQ(message(),
            "No ability was raised for this level. To raise one later, use Correct scores on the "
            "Stats page.");
  EXPECT_EQ(record().habilidades, before);
}

TEST_F(LevelUpTest, SkippingALevelsFeatSaysWhereItCanStillBeWritten) {
  open({.classNumber = 7, .classLevel = 2});
  const std::string traits = h().text("canvasFicha1", 160);
  typeExperience("3300");
  h().send("subirNivelClase", 7);
  h().send("cerrarMensaje");
  ASSERT_TRUE(h().shown(kLevelFeat));
  h().send("cancelarFeatNivel");
  EXPECT_FALSE(h().shown(kLevelFeat));
  // Skipping clears the list's rows just as taking a feat does, so the next offer starts from an
  // empty list.
  EXPECT_TRUE(h().rowNames("padreFeatNivel").empty());
  EXPECT_EQ(message(),
            "No feat was added for this level. To take it later, write it into your traits with "
            "Edit traits on the Profile page.");
  EXPECT_EQ(h().text("canvasFicha1", 160), traits);
}

// The operative's edge rises at operative 3 on initiative and every skill, on top of what the
// fields hold; Toughness taken at 3rd adds 3 stamina at once and 1 at each later level.
TEST_F(LevelUpTest, RisingFeaturesAndPerLevelFeatsAddWhatEachLevelChanges) {
  open({.classNumber = 5, .classLevel = 2});
  // These are starting values of mixed kinds: initiative 1 and Acrobatics 2 must each grow by 1,
  // the step of the edge from +1 to +2. The blank field 16 becomes "1", and the notes in field 8
  // are kept.
  h().input("canvasFicha2", 7).setText("1");
  h().input("canvasFicha3", 2).setText("2");
  h().input("canvasFicha3", 8).setText("my notes");
  h().input("canvasFicha2", 0).setText("20");
  h().input("canvasFicha2", 3).setText("11");
  typeExperience("3300");
  h().send("subirNivelClase", 5);
  // Stamina 6 + Con 2 for the level; the edge +1 to +2.
  EXPECT_EQ(h().input("canvasFicha2", 0).text(), "28");
  EXPECT_EQ(h().input("canvasFicha2", 7).text(), "2");
  EXPECT_EQ(h().text("canvasFicha2", 29), "3");
  EXPECT_EQ(h().input("canvasFicha3", 2).text(), "3");
  EXPECT_EQ(h().input("canvasFicha3", 8).text(), "my notes");
  EXPECT_EQ(h().input("canvasFicha3", 16).text(), "1");
  // Acrobatics: misc 3 + Dex 1, untrained.
  EXPECT_EQ(h().text("canvasFicha3", 14), "4");

  ASSERT_TRUE(h().shown(kLevelFeat));
  h().toggle(kLevelFeat, 247).setChecked(true);
  h().send("siguienteFeatNivel");
  EXPECT_EQ(h().input("canvasFicha2", 0).text(), "31");
  // Input 3 keeps its 11 while the stamina maximum beside it rises by 3, so the feat changes the
  // maximum alone.
  EXPECT_EQ(h().input("canvasFicha2", 3).text(), "11");
  h().send("cerrarSubirNivel");

  typeExperience("6000");
  h().send("subirNivelClase", 5);
  h().send("cerrarSubirNivel");
  // The fourth level adds 6 + 2 for class and Constitution and 1 for Toughness: 31 + 9 = 40. The
  // edge does not rise at this level, so initiative stays at 2.
  EXPECT_EQ(h().input("canvasFicha2", 0).text(), "40");
  EXPECT_EQ(h().input("canvasFicha2", 7).text(), "2");

  h().send("salirFicha");
  h().send("abrirFicha", std::string("Ann"));
  EXPECT_EQ(h().input("canvasFicha2", 0).text(), "40");
  EXPECT_EQ(h().text("canvasFicha2", 29), "3");
}

TEST_F(LevelUpTest, PageTwoCorrectsAScoreAndRefusesOneThatIsNoScore) {
  open({.classNumber = 7});
  h().send("abrirEditarHabilidades");
  ASSERT_TRUE(h().shown(kScoreEditor));
  EXPECT_EQ(h().input(kScoreEditor, 1).text(), "12");

  // The refused texts cover an inner space, an empty field, the numbers 0 and 31, and a word. Each
  // refusal names the ability, keeps the editor open and leaves the record at 12.
  const char* refused[] = {"1 4", "", "0", "31", "ten"};
  for (const char* typed : refused) {
    SCOPED_TRACE(typed);
    h().input(kScoreEditor, 1).setText(typed);
    h().send("cerrarEditarHabilidades");
    EXPECT_NE(message().find("Dexterity"), std::string::npos) << message();
    EXPECT_TRUE(h().shown(kScoreEditor));
    EXPECT_EQ(record().habilidades[1], 12);
    h().send("cerrarMensaje");
  }

  h().input(kScoreEditor, 1).setText("8");
  h().send("cerrarEditarHabilidades");
  EXPECT_FALSE(h().shown(kScoreEditor));
  EXPECT_EQ(record().habilidades[1], 8);
  EXPECT_EQ(h().text("canvasFicha2", 31), "-1") << "initiative follows Dexterity 8";

  h().send("abrirEditarHabilidades");
  // Cancelling discards what was typed: Strength stays at 16, and the Dexterity confirmed earlier
  // is the change that survives reopening the character.
  h().input(kScoreEditor, 0).setText("20");
  h().send("cancelarEditarHabilidades");
  EXPECT_EQ(record().habilidades[0], 16);
  h().send("salirFicha");
  h().send("abrirFicha", std::string("Ann"));
  EXPECT_EQ(record().habilidades[1], 8);
}

}  // namespace
}  // namespace driftlog
