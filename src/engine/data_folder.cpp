#include "engine/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace driftlog::engine {
namespace {

namespace fs = std::filesystem;

std::string describe(const fs::path& path, const std::string& what) {
  return what + " " + path.string();
}

std::string errnoText() { return std::strerror(errno); }

constexpr std::string_view kTempSuffix = ".tmp";

// Temporary files are ".NAME.<unique>.tmp" beside their target (NAME cut short when long); no sheet
// or roster file starts with "." and ends so, since those all end in ".data".
bool isTemporaryName(const std::string& name) {
  return name.size() > 1 + kTempSuffix.size() && name.front() == '.' && name.ends_with(kTempSuffix);
}

std::string uniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  return std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
         std::to_string(counter.fetch_add(1));
}

// Creates a fresh temporary file beside `target`: exclusively, so an existing file or a
// planted symbolic link at that name is never opened, only skipped.
int createTemporary(const fs::path& target, fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Cut so that the name stays within the 255 bytes a file name may have.
    const std::string base = target.filename().string().substr(0, 160);
    temp = target.parent_path() / ("." + base + "." + uniqueSuffix() + std::string(kTempSuffix));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes `contents` to `target` through a temporary file in the same folder that is
// flushed to disk and renamed over the old file.
Status writeAtomically(const fs::path& target, std::string_view contents) {
  fs::path temp;
  const int fd = createTemporary(target, temp);
  if (fd < 0) return Status::error(describe(target, "Could not write") + ": " + errnoText());
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string reason = errnoText();
      ::close(fd);
      ::unlink(temp.c_str());
      return Status::error(describe(target, "Could not write") + ": " + reason);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string reason = errnoText();
    ::unlink(temp.c_str());
    return Status::error(describe(target, "Could not write") + ": " + reason);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string reason = errnoText();
    ::unlink(temp.c_str());
    return Status::error(describe(target, "Could not write") + ": " + reason);
  }
  // The rename itself lives in the folder; flush it too, so it survives a power cut.
  const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Status::ok();
}

// Unlinks the temporary files directly in `folder`. unlink removes a symbolic link itself,
// never what it points to, and folders are left alone.
void removeTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isTemporaryName(name)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      ::unlink(it->path().c_str());
    }
  }
}

}  // namespace

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool DataFolder::isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

Result<fs::path> DataFolder::resolve(std::string_view path) const {
  fs::path out = root_;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash - start);
    if (!isPlainName(part)) {
      return Status::error("\"" + std::string(path) + "\" is not a plain name in the data folder");
    }
    out /= std::string(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

Status DataFolder::ensureExists() const {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec || !fs::is_directory(root_)) {
    return Status::error(describe(root_, "Could not create the data folder") + ": " +
                         (ec ? ec.message() : std::string("not a folder")));
  }
  return Status::ok();
}

Result<FolderLock> DataFolder::lock() const {
  const fs::path file = root_ / std::string(kLockFile);
  // The file stays in place; the hold is the flock, which dies with the process.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // No run can write to a folder it cannot create a file in: hold the lock file when
    // there is one, otherwise there is nothing to protect.
    fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return FolderLock(-1);
  }
  if (fd < 0) {
    return Status::error(describe(root_, "Could not take the data folder") + ": " + errnoText());
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    const std::string reason = errnoText();
    ::close(fd);
    if (held) {
      return Status::error("Another Driftlog is already using the data folder " + root_.string() +
                           ". Close it first; this one leaves the folder alone.");
    }
    return Status::error(describe(root_, "Could not take the data folder") + ": " + reason);
  }
  FolderLock held(fd);
  removeTemporaries(root_);
  std::error_code ec;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) removeTemporaries(it->path());
  }
  return held;
}

bool DataFolder::exists(std::string_view path) const {
  Result<fs::path> full = resolve(path);
  std::error_code ec;
  return full && fs::exists(full.value(), ec);
}

Status DataFolder::create(std::string_view path) const { return writeFile(path, {}); }

Status DataFolder::createNew(std::string_view path) const {
  Result<fs::path> full = resolve(path);
  if (!full) return full.status();
  const int fd =
      ::open(full.value().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const std::string reason = errno == EEXIST ? "it exists already" : errnoText();
    return Status::error(describe(full.value(), "Could not create") + ": " + reason);
  }
  if (::close(fd) != 0) {
    return Status::error(describe(full.value(), "Could not create") + ": " + errnoText());
  }
  return Status::ok();
}

Status DataFolder::remove(std::string_view path) const {
  Result<fs::path> full = resolve(path);
  if (!full) return full.status();
  std::error_code ec;
  fs::remove(full.value(), ec);
  if (ec) return Status::error(describe(full.value(), "Could not delete") + ": " + ec.message());
  return Status::ok();
}

Status DataFolder::createFolder(std::string_view path) const {
  Result<fs::path> full = resolve(path);
  if (!full) return full.status();
  std::error_code ec;
  fs::create_directories(full.value(), ec);
  if (ec) {
    return Status::error(describe(full.value(), "Could not create the folder") + ": " +
                         ec.message());
  }
  return Status::ok();
}

Result<std::string> DataFolder::readFile(std::string_view path) const {
  Result<fs::path> full = resolve(path);
  if (!full) return full.status();
  std::error_code ec;
  if (!fs::is_regular_file(full.value(), ec)) {
    return Status::error(describe(full.value(), "Could not read") + ": not a file");
  }
  const int fd = ::open(full.value().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::error(describe(full.value(), "Could not read") + ": " + errnoText());
  std::string contents;
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string reason = errnoText();
      ::close(fd);
      return Status::error(describe(full.value(), "Could not read") + ": " + reason);
    }
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return contents;
}

Result<std::vector<std::string>> DataFolder::readLines(std::string_view path) const {
  Result<std::string> read = readFile(path);
  if (!read) return read.status();
  const std::vector<std::string_view> split = splitLines(read.value());
  return std::vector<std::string>(split.begin(), split.end());
}

std::vector<std::string_view> DataFolder::splitLines(std::string_view contents) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

Status DataFolder::writeLines(std::string_view path, const std::vector<std::string>& lines) const {
  std::string contents;
  for (const std::string& line : lines) {
    contents += line;
    // The reader drops one CR before the LF; a line ending in CR keeps it that way.
    if (line.ends_with('\r')) contents += '\r';
    contents += '\n';
  }
  return writeFile(path, contents);
}

Status DataFolder::writeFile(std::string_view path, std::string_view contents) const {
  Result<fs::path> full = resolve(path);
  if (!full) return full.status();
  return writeAtomically(full.value(), contents);
}

}  // namespace driftlog::engine
