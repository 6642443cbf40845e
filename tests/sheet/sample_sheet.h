#pragma once
// A character file in the current format built from the layout's own field counts, with a
// different value on every line, so that a line that is dropped, doubled or moved shows in
// a round trip and in the field it lands in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace driftlog::testing {

struct SampleSheet {
  // Rows in each of the twelve lists.
  std::size_t rows = 2;
  // "0.1" writes the older form, with 10 level lines.
  std::string version = "0.2";

  std::vector<std::string> lines(Harness& h) const;
};

// The value a sample stores for the input field `index` of `panel`.
std::string sampleInput(std::string_view panel, std::size_t index);
// The value a sample stores at `position` of row `row` of a list.
std::string sampleValue(std::string_view prefix, std::size_t row, std::size_t position);

// Starts `h` with Ann as the one saved character, her file a default sample, and opens it.
void openSampleAnn(Harness& h);

// Lines joined as a file: each followed by a line feed.
std::string fileText(const std::vector<std::string>& lines);
std::vector<std::string> fileLines(const std::string& text);

}  // namespace driftlog::testing
