#pragma once
// How the sheets read a whole number from text: invariant decimal digits, optional
// surrounding blanks and one leading sign, within the 32-bit signed range. Anything else
// is "not an integer", which stops the computation that asked.

#include <optional>
#include <string>
#include <string_view>

namespace driftlog::engine {

std::optional<int> parseInteger(std::string_view text);

// The text form of an integer in the files and fields: plain decimal, "-" when negative.
std::string formatInteger(long long value);

}  // namespace driftlog::engine
