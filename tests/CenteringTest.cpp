#include <gtest/gtest.h>

#include "screen/Centering.h"
#include "screen/DisplayProbe.h"
#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

using Centering = ConsoleTest;

TEST_F(Centering, CenterOnRowStartsAtHalfTheRoomLeftRoundedDown) {
  struct Case {
    std::size_t length;
    int column;
  };
  for (const Case& c : {Case{14, 33}, Case{54, 13}, Case{15, 32}, Case{78, 1}, Case{47, 16}}) {
    console.ClearScreen();
    CenterOnRow(console, std::string(c.length, '#'), 4);
    EXPECT_EQ(Row(4).find('#') + 1, static_cast<std::size_t>(c.column)) << c.length;
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 1);
  }
}

TEST_F(Centering, CenterOnRowWithEmptyTextPlacesTheCursorAndEndsTheLine) {
  console.PlaceCursor(24, 40);
  console.WriteText("x");
  CenterOnRow(console, "", 9);
  EXPECT_EQ(console.cursorRow(), 10);
  EXPECT_EQ(Row(9), std::string(80, ' '));
}

TEST_F(Centering, CenterBetweenUsesTheColumnsAndSkipsTextsThatDoNotFit) {
  struct Case {
    std::size_t length;
    int column;  // 0: not written
  };
  for (const Case& c : {Case{36, 27}, Case{25, 32}, Case{50, 20}, Case{51, 0}}) {
    console.ClearScreen();
    console.PlaceCursor(3, 3);
    CenterBetween(console, std::string(c.length, '#'), 9, 20, 70);
    if (c.column == 0) {
      EXPECT_EQ(Row(9), std::string(80, ' '));
      EXPECT_EQ(console.cursorRow(), 3) << "the cursor does not move";
      EXPECT_EQ(console.cursorColumn(), 3);
    } else {
      EXPECT_EQ(Row(9).find('#') + 1, static_cast<std::size_t>(c.column)) << c.length;
    }
  }
}

TEST_F(Centering, BothWritersKeepTheCurrentColours) {
  console.SetColors(14, 4);
  CenterOnRow(console, "title", 2);
  CenterBetween(console, "inner", 3, 10, 40);
  EXPECT_EQ(console.foreground(), 14);
  EXPECT_EQ(console.background(), 4);
  EXPECT_EQ(AttributeAt(2, 38), 0x4E);
}

TEST_F(Centering, DisplayProbeIsMonochromeOnlyForTheMonochromePort) {
  EXPECT_TRUE(IsColorDisplay(console));
  display.color = false;
  EXPECT_FALSE(IsColorDisplay(console));
}

}  // namespace
}  // namespace vexo::testing
