#include "support/harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace driftlog::testing {

Harness::Harness() : data_(dir_.path()) {
  engine::Result<std::unique_ptr<GameManager>> made =
      GameManager::create(Services{data_, clock_, random_, app_});
  if (!made) throw std::runtime_error("layouts do not load: " + made.message());
  gm_ = std::move(made).value();
}

void Harness::send(const std::string& message, const engine::Arg& arg) {
  engine::Status s = gm_->router().send(message, arg);
  EXPECT_TRUE(s.isOk()) << s.message();
}

engine::Element& Harness::panel(const std::string& name) {
  engine::Element* p = scene().panel(name);
  if (p == nullptr) throw std::out_of_range("no panel " + name);
  return *p;
}

engine::Element& Harness::input(const std::string& panel, int index) {
  return *scene().fields(panel).inputs.at(static_cast<std::size_t>(index));
}

engine::Element& Harness::dropdown(const std::string& panel, int index) {
  return *scene().fields(panel).dropdowns.at(static_cast<std::size_t>(index));
}

engine::Element& Harness::button(const std::string& panel, int index) {
  return *scene().fields(panel).buttons.at(static_cast<std::size_t>(index));
}

engine::Element& Harness::toggle(const std::string& panel, int index) {
  return *scene().fields(panel).toggles.at(static_cast<std::size_t>(index));
}

std::string Harness::text(const std::string& panel, int index) {
  return scene().fields(panel).labels.at(static_cast<std::size_t>(index)).text();
}

bool Harness::shown(const std::string& name) { return panel(name).shown(); }

std::vector<std::string> Harness::rowNames(const std::string& listParent) {
  std::vector<std::string> names;
  engine::Element* parent = scene().listParent(listParent);
  if (parent == nullptr) throw std::out_of_range("no list parent " + listParent);
  for (engine::Element* row : scene().rows(*parent)) names.push_back(row->name());
  return names;
}

}  // namespace driftlog::testing
