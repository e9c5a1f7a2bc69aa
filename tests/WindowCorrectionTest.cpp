#include <gtest/gtest.h>

#include <cmath>

#include "screen/WindowCorrection.h"

namespace vexo {
namespace {

// A window every range accepts.
WindowRequest Valid() {
  return {.top = 7,
          .left = 20,
          .bottom = 15,
          .right = 70,
          .foreground = 15,
          .background = 1,
          .layout = 3,
          .frameStyle = 4,
          .shadowColor = 0,
          .explodeStyle = 1,
          .label = " What you need to Do "};
}

TEST(WindowCorrection, ValuesInTheirRangesStayAsGiven) {
  const WindowRequest corrected = CorrectedWindow(Valid());
  const WindowRequest valid = Valid();
  EXPECT_EQ(corrected.top, valid.top);
  EXPECT_EQ(corrected.left, valid.left);
  EXPECT_EQ(corrected.bottom, valid.bottom);
  EXPECT_EQ(corrected.right, valid.right);
  EXPECT_EQ(corrected.foreground, valid.foreground);
  EXPECT_EQ(corrected.background, valid.background);
  EXPECT_EQ(corrected.layout, valid.layout);
  EXPECT_EQ(corrected.frameStyle, valid.frameStyle);
  EXPECT_EQ(corrected.shadowColor, valid.shadowColor);
  EXPECT_EQ(corrected.explodeStyle, valid.explodeStyle);
  EXPECT_EQ(corrected.label, valid.label);
}

TEST(WindowCorrection, CoordinatesOutOfRangeTakeTheNearerEnd) {
  struct Case {
    float WindowRequest::*field;
    float given;
    float drawn;
  };
  for (const Case& c :
       {Case{&WindowRequest::top, 0, 1}, Case{&WindowRequest::top, 30, 22}, Case{&WindowRequest::top, 22, 22},
        Case{&WindowRequest::bottom, 2, 3}, Case{&WindowRequest::bottom, 24, 23},
        Case{&WindowRequest::right, 90, 80}, Case{&WindowRequest::right, 2, 3},
        Case{&WindowRequest::left, 0, 1}, Case{&WindowRequest::left, 85, 80},
        Case{&WindowRequest::left, -1e30f, 1}, Case{&WindowRequest::left, std::nanf(""), 1},
        Case{&WindowRequest::left, 12.5f, 12}}) {
    WindowRequest window = Valid();
    window.*c.field = c.given;
    EXPECT_EQ(CorrectedWindow(window).*c.field, c.drawn) << c.given;
  }
}

TEST(WindowCorrection, OtherFieldsOutOfRangeTakeTheirReplacement) {
  struct Case {
    std::int16_t WindowRequest::*field;
    std::int16_t given;
    std::int16_t drawn;
  };
  for (const Case& c : {Case{&WindowRequest::foreground, -1, 7}, Case{&WindowRequest::foreground, 16, 7},
                        Case{&WindowRequest::foreground, 40, 7}, Case{&WindowRequest::foreground, 0, 0},
                        Case{&WindowRequest::background, 8, 0}, Case{&WindowRequest::background, 7, 7},
                        Case{&WindowRequest::layout, 12, 0}, Case{&WindowRequest::layout, 9, 9},
                        Case{&WindowRequest::frameStyle, 6, 0}, Case{&WindowRequest::frameStyle, -2, 0},
                        Case{&WindowRequest::shadowColor, 16, 0}, Case{&WindowRequest::shadowColor, 14, 14},
                        Case{&WindowRequest::shadowColor, -1, -1}, Case{&WindowRequest::shadowColor, -5, -5},
                        Case{&WindowRequest::explodeStyle, 7, 0}, Case{&WindowRequest::explodeStyle, 3, 3}}) {
    WindowRequest window = Valid();
    window.*c.field = c.given;
    EXPECT_EQ(CorrectedWindow(window).*c.field, c.drawn) << c.given;
  }
}

TEST(WindowCorrection, LabelLongerThanTheWidthLessFourIsDroppedWhole) {
  WindowRequest window = Valid();  // right - left - 4 = 46
  window.label = std::string(46, 'x');
  EXPECT_EQ(CorrectedWindow(window).label, window.label);
  window.label = std::string(47, 'x');
  EXPECT_EQ(CorrectedWindow(window).label, "");
}

TEST(WindowCorrection, LabelIsMeasuredAgainstTheCorrectedColumns) {
  WindowRequest window = Valid();
  window.left = 70;
  window.right = 95;  // drawn to 80: room for 6 characters, not 21
  window.label = std::string(6, 'x');
  EXPECT_EQ(CorrectedWindow(window).label, window.label);
  window.label = std::string(7, 'x');
  EXPECT_EQ(CorrectedWindow(window).label, "");
}

}  // namespace
}  // namespace vexo
