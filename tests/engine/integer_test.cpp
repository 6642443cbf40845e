// How the sheets read a whole number from a field: decimal digits with optional blanks
// and one sign, in the 32-bit range; anything else is not an integer.

#include "engine/integer.h"

#include <gtest/gtest.h>

#include <string>

namespace driftlog::engine {
namespace {

TEST(ParseInteger, AcceptsDecimalWithBlanksAndOneSign) {
  struct Case {
    std::string text;
    int value;
  };
  const Case cases[] = {
      {"0", 0},
      {"12", 12},
      {" 12 ", 12},
      {"+7", 7},
      {"-0", 0},
      {"-15", -15},
      {"007", 7},
      {"\t5\n", 5},
      {"\r\n 3 \r\n", 3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"00000000002147483647", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    std::optional<int> parsed = parseInteger(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.value);
  }
}

TEST(ParseInteger, RefusesEverythingElse) {
  const std::string cases[] = {
      "",
      " ",
      "\t\n",
      "+",
      "-",
      "1.5",
      "1,5",
      "1e3",
      "0x10",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "--1",
      "+-1",
      "- 1",
      "1 2",
      "12a",
      "a12",
      "\xd9\xa3",      // ARABIC-INDIC DIGIT THREE
      "\xef\xbc\x95",  // FULLWIDTH DIGIT FIVE
      "\xc2\xa0"
      "5",  // no-break space is not a blank
      std::string("5\0", 2),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_FALSE(parseInteger(text).has_value());
  }
}

TEST(FormatInteger, PlainDecimal) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-7), "-7");
  EXPECT_EQ(formatInteger(2147483648LL), "2147483648");
  for (const char* text : {"12", "-3", "0"}) {
    EXPECT_EQ(formatInteger(*parseInteger(text)), text);
  }
}

}  // namespace
}  // namespace driftlog::engine
