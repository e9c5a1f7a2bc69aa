#include <gtest/gtest.h>

#include <cmath>

#include "screen/MenuLayout.h"

namespace vexo {
namespace {

TEST(MenuLayout, BarColumnIsTheBaseLessOneRoundedHalfToEven) {
  struct Case {
    int left, right;
    std::size_t widest;
    float base;
    int column;
  };
  for (const Case& c : {Case{32, 76, 36, 35.5f, 34}, Case{6, 56, 44, 8.5f, 8}, Case{6, 40, 5, 20, 19},
                        Case{27, 66, 3, 44.5f, 44}, Case{20, 59, 9, 34.5f, 34}, Case{8, 58, 49, 8, 7},
                        Case{4, 75, 65, 6.5f, 6}, Case{1, 10, 30, -10, -11}, Case{1, 10, 29, -9.5f, -10}}) {
    const MenuBar bar = PlaceBar(c.left, c.right, c.widest);
    EXPECT_EQ(bar.column, c.column) << c.left << "/" << c.right << ": base " << c.base;
    EXPECT_EQ(bar.width, static_cast<int>(c.widest) + 2);
  }
}

TEST(MenuLayout, WidestLooksOnlyAtTheEntriesShown) {
  const std::vector<std::string> choices = {"300", "2400", "", "14400 and more"};
  EXPECT_EQ(WidestEntry(choices, 3), 4u);
  EXPECT_EQ(WidestEntry(choices, 4), 14u);
  EXPECT_EQ(WidestEntry({"", ""}, 2), 0u);
  EXPECT_EQ(WidestEntry({"abc"}, 3), 3u) << "entries the list lacks count as empty";
}

TEST(MenuLayout, JustifiedEntriesStartAtTheRoundedColumn) {
  EXPECT_EQ(ScreenPosition(6), 6);
  EXPECT_EQ(ScreenPosition(6.5f), 6);
  EXPECT_EQ(ScreenPosition(7.5f), 8);
  EXPECT_EQ(ScreenPosition(80.6f), 81);
  EXPECT_EQ(RightEntryColumn(40, 4), 36) << "\"1200\" ends in column 39";
  EXPECT_EQ(RightEntryColumn(40, 0), 40);
}

TEST(MenuLayout, ScreenPositionKeepsFarValuesOffTheScreen) {
  EXPECT_EQ(ScreenPosition(34), 34);
  EXPECT_EQ(ScreenPosition(-11), -11);
  EXPECT_GT(ScreenPosition(1e30f), 80);
  EXPECT_LT(ScreenPosition(-1e30f), 1);
  EXPECT_LT(ScreenPosition(std::nanf("")), 1);
}

}  // namespace
}  // namespace vexo
