#pragma once
// A Harness is a GameManager on a temporary data folder, with a manual clock, a random
// source whose results a test queues, and an app control that records what was asked of
// it. Its helpers read and act on fields by address, so a test reads like the behaviour
// it checks.

#include <memory>
#include <string>
#include <vector>

#include "app/game_manager.h"
#include "engine/delayed_calls.h"
#include "engine/random_source.h"
#include "support/temp_dir.h"

namespace driftlog::testing {

class RecordingAppControl : public engine::AppControl {
 public:
  void capFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
  void keepScreenAwake() override { keptAwake = true; }
  void quit() override { ++quits; }

  int frameRate = 0;
  bool keptAwake = false;
  int quits = 0;
};

class Harness {
 public:
  // Builds the manager without running start-up, so a test can lay out files first.
  Harness();

  GameManager& gm() { return *gm_; }
  engine::Scene& scene() { return gm_->scene(); }
  TempDir& dir() { return dir_; }
  engine::DataFolder& data() { return data_; }
  engine::ManualDelayedCalls& clock() { return clock_; }
  engine::RandomSource& random() { return random_; }
  RecordingAppControl& app() { return app_; }

  void start() { gm_->start(); }
  // Delivers a message as a binding or relay would; fails the test when it is refused.
  void send(const std::string& message, const engine::Arg& arg = {});

  engine::Element& panel(const std::string& name);
  engine::Element& input(const std::string& panel, int index);
  engine::Element& dropdown(const std::string& panel, int index);
  engine::Element& button(const std::string& panel, int index);
  engine::Element& toggle(const std::string& panel, int index);
  std::string text(const std::string& panel, int index);
  bool shown(const std::string& panel);
  // The names of the rows of a list parent, in order.
  std::vector<std::string> rowNames(const std::string& listParent);

 private:
  TempDir dir_;
  engine::DataFolder data_;
  engine::ManualDelayedCalls clock_;
  engine::RandomSource random_{1234u};
  RecordingAppControl app_;
  std::unique_ptr<GameManager> gm_;
};

}  // namespace driftlog::testing
