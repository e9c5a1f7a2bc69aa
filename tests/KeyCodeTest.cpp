#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/KeyCode.h"

namespace vexo {
namespace {

std::string Printed(KeyCode key) {
  std::ostringstream out;
  out << key;
  return out.str();
}

TEST(KeyCode, PrintsAsAPersonReadsItAndKeepsItsTwoKindsApart) {
  EXPECT_EQ(Printed(KeyCode::Extended(72)), "Up");
  EXPECT_EQ(Printed(KeyCode::Extended(17)), "scan 17");
  EXPECT_EQ(Printed(KeyCode::Character('a')), "'a'");
  EXPECT_EQ(Printed(KeyCode::Character(13)), "byte 13");
  EXPECT_EQ(Printed(KeyCode::Character(' ')), "byte 32");
  EXPECT_NE(KeyCode::Character(72), KeyCode::Extended(72));
  EXPECT_EQ(KeyCode::Extended(72).character(), 0);
  EXPECT_EQ(KeyCode::Extended(72).Bytes(), std::string("\0H", 2));
  EXPECT_EQ(KeyCode::Character('H').Bytes(), "H");
}

}  // namespace
}  // namespace vexo
