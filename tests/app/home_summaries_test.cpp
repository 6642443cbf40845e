// Home rows show a character's ancestry, classes and level from the file kept beside the
// rosters, and the file follows the open character.

#include "app/home_summaries.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace driftlog {
namespace {

using testing::Harness;

std::string kindLabel(Harness& h, const std::string& name, std::string_view tag = "personaje") {
  engine::Element* row = h.scene().findRow(*h.scene().listParent("padrePersonaje"), name, tag);
  return row == nullptr ? "no row" : h.scene().fields(*row).labels.at(1).text();
}

TEST(HomeSummaries, StartUpShowsWhatTheFileKeepsForSavedCharactersOnly) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\nBob\nCy\n");
  h.dir().write("infoDrone.data", "True\nAnn\n");
  h.dir().write(std::string(HomeSummaries::kFile),
                "Cy\tYsoki · Mechanic · Level 2\nAnn\tVesk · Soldier · Level 3\n"
                "Ghost\tHuman · Envoy · Level 1\nbroken line\n");
  h.start();
  EXPECT_EQ(kindLabel(h, "Ann"), "Character · Vesk · Soldier · Level 3");
  EXPECT_EQ(kindLabel(h, "Bob"), "Character");
  EXPECT_EQ(kindLabel(h, "Cy"), "Character · Ysoki · Mechanic · Level 2");
  EXPECT_EQ(kindLabel(h, "Ghost"), "no row");
  // A drone that shares a character's name keeps its own row's text.
  EXPECT_EQ(kindLabel(h, "Ann", "drone"), "Drone");
}

TEST(HomeSummaries, TheOpenCharactersTextReachesItsRowAndTheFile) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\n");
  h.dir().write("Ann.data", "");
  h.start();
  EXPECT_FALSE(h.dir().exists(std::string(HomeSummaries::kFile)));
  h.send("abrirFicha", std::string("Ann"));
  h.gm().state().record.ancestro = 7;
  h.gm().state().record.level[6] = 2;
  h.send("menuInferior", 1);
  EXPECT_EQ(kindLabel(h, "Ann"), "Character · Vesk · Soldier · Level 2");
  EXPECT_EQ(h.dir().read(std::string(HomeSummaries::kFile)), "Ann\tVesk · Soldier · Level 2\n");
}

// Lines end in LF or CRLF, the last one maybe in neither; the text is all after the first
// tab; a later line for a name replaces an earlier one; a line without a tab says nothing.
TEST(HomeSummaries, TheFilesLinesAreReadWhateverTheirEndingsAndTheLastOneForANameHolds) {
  Harness h;
  h.dir().write("info.data", "True\nAnn\nBob\nCy\nDee\nEve\n");
  h.dir().write(std::string(HomeSummaries::kFile),
                "Ann\tOld\r\nBob\t\nAnn\tVesk · Soldier · Level 3\r\nno tab here\n\n"
                "Eve\r\nCy\tYsoki\tMechanic\nDee\tHuman · Envoy · Level 1");
  h.start();
  EXPECT_EQ(kindLabel(h, "Ann"), "Character · Vesk · Soldier · Level 3");
  EXPECT_EQ(kindLabel(h, "Bob"), "Character");
  EXPECT_EQ(kindLabel(h, "Cy"), "Character · Ysoki\tMechanic");
  EXPECT_EQ(kindLabel(h, "Dee"), "Character · Human · Envoy · Level 1");
  EXPECT_EQ(kindLabel(h, "Eve"), "Character");
}

TEST(HomeSummaries, TheFileIsWrittenInTheOrderOfTheNamesWithSavedCharactersOnly) {
  Harness h;
  h.dir().write("info.data", std::string("True\nZed\nAnn\x01\nBob\nAnn\n"));
  h.dir().write("Bob.data", "");
  h.dir().write(std::string(HomeSummaries::kFile),
                std::string("Zed\tZ\nGone\tG\nAnn\x01\tA1\nBob\tB\nAnn\tA\n"));
  h.start();
  h.send("abrirFicha", std::string("Bob"));
  h.gm().state().record.ancestro = 7;
  h.gm().state().record.level[6] = 2;
  h.send("menuInferior", 1);
  EXPECT_EQ(kindLabel(h, "Bob"), "Character · Vesk · Soldier · Level 2");
  EXPECT_EQ(h.dir().read(std::string(HomeSummaries::kFile)),
            std::string("Ann\tA\nAnn\x01\tA1\nBob\tVesk · Soldier · Level 2\nZed\tZ\n"));
}

}  // namespace
}  // namespace driftlog
