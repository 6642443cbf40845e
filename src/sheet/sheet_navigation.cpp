#include "sheet/sheet_navigation.h"

#include <array>
#include <string>

#include "app/game_manager.h"

namespace driftlog {
namespace {

constexpr std::array<std::string_view, 5> kPages = {"canvasFicha1", "canvasFicha2", "canvasFicha3",
                                                    "canvasFicha4", "canvasFicha5"};
constexpr std::array<std::string_view, 3> kPage4Tabs = {"canvasFicha41", "canvasFicha42",
                                                        "canvasFicha43"};
constexpr std::array<std::string_view, 3> kPage5Tabs = {"canvasFicha51", "canvasFicha52",
                                                        "canvasFicha53"};

}  // namespace

SheetNavigation::SheetNavigation(GameManager& manager) : gm_(manager) {
  engine::Router& r = gm_.router();
  r.reg("menuInferior", [this](int x) { menuInferior(x); });
  r.reg("menuFicha4", [this](int x) { menuFicha4(x); });
  r.reg("menuFicha5", [this](int x) { menuFicha5(x); });
}

engine::Status SheetNavigation::checkLayout() const {
  for (std::span<const std::string_view> pages :
       {std::span<const std::string_view>(kPages), std::span<const std::string_view>(kPage4Tabs),
        std::span<const std::string_view>(kPage5Tabs)}) {
    for (std::string_view page : pages) {
      if (gm_.scene().panel(page) == nullptr) {
        return engine::Status::error("no panel " + std::string(page));
      }
    }
  }
  return engine::Status::ok();
}

void SheetNavigation::menuInferior(int x) { showOnly(kPages, x); }

void SheetNavigation::menuFicha4(int x) { showOnly(kPage4Tabs, x); }

void SheetNavigation::menuFicha5(int x) { showOnly(kPage5Tabs, x); }

void SheetNavigation::showOnly(std::span<const std::string_view> pages, int x) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    gm_.scene().panel(pages[i])->setVisible(static_cast<int>(i) + 1 == x);
  }
}

}  // namespace driftlog
