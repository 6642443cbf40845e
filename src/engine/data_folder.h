#pragma once
// The per-user data folder that holds the rosters and sheets. Paths are relative to the
// folder, "/"-separated, and made of plain names only: no "..", no absolute paths, no
// backslashes or control characters, so no name a player types can reach outside it.
// Whole-file writes are atomic: a failed write leaves the old file as it was. Each write
// goes through a temporary file of its own, created exclusively and never through a
// symbolic link, so two writers never share one and a planted link is never followed.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/result.h"

namespace driftlog::engine {

// The hold one running app has on a data folder; released when it is destroyed or the
// process ends in any way, so a crash leaves nothing stuck.
class FolderLock {
 public:
  explicit FolderLock(int fd) : fd_(fd) {}
  FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  int fd_;
};

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // Creates the folder itself (and its parents) when missing.
  Status ensureExists() const;
  // Takes the folder for this run, then removes the temporary files an interrupted write
  // left behind. Fails, touching nothing, while another app holds the folder.
  Result<FolderLock> lock() const;
  static constexpr std::string_view kLockFile = "driftlog.lock";

  bool exists(std::string_view path) const;
  // Creates an empty file, replacing any file of that name.
  Status create(std::string_view path) const;
  // Creates an empty file that must not exist yet: an existing file (or a link) is left as
  // it is and reported, so no sheet is ever emptied by creating another of its name.
  Status createNew(std::string_view path) const;
  Status remove(std::string_view path) const;
  Status createFolder(std::string_view path) const;

  // The bytes of a file, as they are.
  Result<std::string> readFile(std::string_view path) const;
  // The lines of a text file, each without its LF (or CRLF). Bytes are kept as they are:
  // text that is not valid UTF-8 is the view's to show, and is written back unchanged.
  Result<std::vector<std::string>> readLines(std::string_view path) const;
  // The lines of a file's bytes as readLines reads them, pointing into `contents`.
  static std::vector<std::string_view> splitLines(std::string_view contents);
  // Writes each line followed by LF, replacing the file atomically. A line that itself
  // ends in CR is ended by CRLF, so reading the file gives back exactly these lines.
  Status writeLines(std::string_view path, const std::vector<std::string>& lines) const;
  Status writeFile(std::string_view path, std::string_view contents) const;

  // Whether `name` can be one path component: not empty, not "." or "..", no "/", "\",
  // control character or NUL.
  static bool isPlainName(std::string_view name);

 private:
  Result<std::filesystem::path> resolve(std::string_view path) const;

  std::filesystem::path root_;
};

}  // namespace driftlog::engine
