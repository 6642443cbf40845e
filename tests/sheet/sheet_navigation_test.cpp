// The bottom menu and the tabs of pages 4 and 5.

#include "sheet/sheet_navigation.h"

#include <gtest/gtest.h>

#include "sample_sheet.h"
#include "support/harness.h"

namespace driftlog {
namespace {

using testing::Harness;

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override { testing::openSampleAnn(h); }

  // The visible ones among `pages`, by number from 1.
  std::vector<int> visible(const std::vector<std::string>& pages) {
    std::vector<int> out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (h.panel(pages[i]).visible()) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
  }

  Harness h;
};

const std::vector<std::string> kPages = {"canvasFicha1", "canvasFicha2", "canvasFicha3",
                                         "canvasFicha4", "canvasFicha5"};
const std::vector<std::string> kTabs4 = {"canvasFicha41", "canvasFicha42", "canvasFicha43"};
const std::vector<std::string> kTabs5 = {"canvasFicha51", "canvasFicha52", "canvasFicha53"};

TEST_F(Navigation, EachMenuShowsExactlyTheChosenPage) {
  struct Case {
    const char* handler;
    const std::vector<std::string>* pages;
  };
  for (const Case& c :
       {Case{"menuInferior", &kPages}, Case{"menuFicha4", &kTabs4}, Case{"menuFicha5", &kTabs5}}) {
    const int count = static_cast<int>(c.pages->size());
    for (int x = 1; x <= count; ++x) {
      h.send(c.handler, x);
      EXPECT_EQ(visible(*c.pages), std::vector<int>{x}) << c.handler << "(" << x << ")";
    }
    for (int x : {0, count + 1, -3}) {
      h.send(c.handler, x);
      EXPECT_TRUE(visible(*c.pages).empty()) << c.handler << "(" << x << ")";
    }
  }
}

TEST_F(Navigation, APageKeepsTheTabItShowedLast) {
  EXPECT_EQ(visible(kTabs4), std::vector<int>{1}) << "an opened sheet starts on the first tab";
  EXPECT_EQ(visible(kTabs5), std::vector<int>{1});
  h.send("menuInferior", 4);
  h.send("menuFicha4", 3);
  h.send("menuInferior", 5);
  h.send("menuFicha5", 2);
  h.send("menuInferior", 1);
  h.send("menuInferior", 4);
  EXPECT_TRUE(h.shown("canvasFicha43"));
  EXPECT_FALSE(h.shown("canvasFicha41"));
  h.send("menuInferior", 5);
  EXPECT_TRUE(h.shown("canvasFicha52"));

  h.send("salirFicha");
  h.send("abrirFicha", std::string("Ann"));
  h.send("menuInferior", 4);
  EXPECT_TRUE(h.shown("canvasFicha41")) << "leaving resets the tabs";
  h.send("menuInferior", 5);
  EXPECT_TRUE(h.shown("canvasFicha51"));
}

}  // namespace
}  // namespace driftlog
