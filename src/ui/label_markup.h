#pragma once
// Labels may set words in italics with <i> and </i>; nothing else is markup. Every other
// character, "<" and "&" included, shows as typed, so a player's note can never load an
// image or a link.

#include <QString>
#include <string>

namespace driftlog::ui {

// Whether the text needs rich-text display (it holds an italics tag).
bool hasItalics(const std::string& text);
// The text as Qt rich text: escaped, italics tags kept, line breaks as <br>.
QString toRichText(const std::string& text);

}  // namespace driftlog::ui
