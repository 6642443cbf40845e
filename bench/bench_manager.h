#pragma once
// A BenchManager is a started GameManager on a fresh folder of its own (removed again at
// the end) whose character roster names one sheet, with an empty file for it: the common
// ground of the benchmarks that open a sheet.

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_manager.h"
#include "engine/data_folder.h"
#include "engine/delayed_calls.h"
#include "engine/random_source.h"

namespace driftlog::bench {

class NoAppControl : public engine::AppControl {
 public:
  void capFrameRate(int) override {}
  void keepScreenAwake() override {}
  void quit() override {}
};

class BenchManager {
 public:
  BenchManager(const std::string& folder, const std::string& sheet)
      : dir_(std::filesystem::temp_directory_path() / folder), data_(dir_) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    data_.writeLines("info.data", {"True", sheet});
    manager_ = std::move(GameManager::create({data_, delayed_, random_, app_})).value();
    manager_->start();
    data_.create(sheet + ".data");
  }
  BenchManager(const BenchManager&) = delete;
  BenchManager& operator=(const BenchManager&) = delete;
  ~BenchManager() { std::filesystem::remove_all(dir_); }

  GameManager& gm() { return *manager_; }
  engine::DataFolder& data() { return data_; }

 private:
  std::filesystem::path dir_;
  engine::DataFolder data_;
  engine::ManualDelayedCalls delayed_;
  engine::RandomSource random_{1u};
  NoAppControl app_;
  std::unique_ptr<GameManager> manager_;
};

}  // namespace driftlog::bench
