#include "engine/content.h"

namespace driftlog::engine {

std::optional<std::string_view> contentFile(std::string_view path) {
  for (const ContentFile& file : embeddedContent()) {
    if (file.path == path) return file.text();
  }
  return std::nullopt;
}

std::vector<ContentFile> contentFiles(std::string_view prefix) {
  std::vector<ContentFile> found;
  for (const ContentFile& file : embeddedContent()) {
    if (file.path.starts_with(prefix)) found.push_back(file);
  }
  return found;
}

}  // namespace driftlog::engine
