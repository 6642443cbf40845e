#pragma once
// The content files (layouts, rule tables, the style sheet) compiled into the binary.
// Paths are relative to the content folder and use "/" ("layouts/home.json").

#include <optional>
#include <string_view>
#include <vector>

namespace driftlog::engine {

struct ContentFile {
  std::string_view path;
  const char* data;
  std::size_t size;

  std::string_view text() const { return {data, size}; }
};

// Every embedded file, sorted by path.
const std::vector<ContentFile>& embeddedContent();

// The embedded file at `path`, if there is one.
std::optional<std::string_view> contentFile(std::string_view path);

// The embedded files whose path starts with `prefix`, in path order.
std::vector<ContentFile> contentFiles(std::string_view prefix);

}  // namespace driftlog::engine
