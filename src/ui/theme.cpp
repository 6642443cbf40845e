#include "ui/theme.h"

#include <QApplication>
#include <QFont>

#include "engine/content.h"
#include "ui/theme_style.h"

namespace driftlog::ui {
namespace {

// The panels ThemeStyle knows every part of.
constexpr const char* kDrawnByStyle[] = {"canvasInicio"};

}  // namespace

void Theme::install() {
  QApplication::setStyle(new ThemeStyle());
  // Glyphs unhinted, as Qt draws them on high-density screens: hinting each glyph cost more
  // than rendering it, and at these sizes the text reads the same.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(font);
}

const QString& Theme::sheet() {
  static const QString text = [] {
    const std::optional<std::string_view> file = engine::contentFile("theme.qss");
    return file ? QString::fromUtf8(file->data(), static_cast<qsizetype>(file->size())) : QString();
  }();
  return text;
}

bool Theme::needsSheet(const engine::Element& panel) {
  for (const char* name : kDrawnByStyle) {
    if (panel.name() == name) return false;
  }
  return true;
}

}  // namespace driftlog::ui
