#include <gtest/gtest.h>

#include "console/LineItem.h"

namespace vexo {
namespace {

TEST(LineItem, TakesOneItemByTheBlankCommaAndQuoteRules) {
  struct Case {
    const char* line;
    const char* item;
    bool redo;
  };
  const Case cases[] = {
      {"  word  ", "word", false},
      {"\"  word  \"", "  word  ", false},
      {"  \"a, b\"  ", "a, b", false},
      {"1\" abc", "1\" abc", false},
      {"", "", false},
      {"     ", "", false},
      {"\t \tx", "x", false},
      {"\"open to the end  ", "open to the end  ", false},
      {"\"\"", "", false},
      {"a,b", "a", true},
      {"a ,", "a", true},
      {",", "", true},
      {"\"quoted\" more", "quoted", true},
      {"\"quoted\",", "quoted", true},
      {"Springfield IL", "Springfield IL", false},
      {"x\t", "x\t", false},
  };
  for (const Case& c : cases) {
    const LineItem taken = TakeItem(c.line);
    EXPECT_EQ(taken.item, c.item) << '[' << c.line << ']';
    EXPECT_EQ(taken.redo, c.redo) << '[' << c.line << ']';
  }
}

}  // namespace
}  // namespace vexo
