#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the TempDir goes away. Tests never touch the user's data folder.

#include <filesystem>
#include <string>

namespace driftlog::testing {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Whole-file helpers for setting up and checking files byte for byte.
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace driftlog::testing
