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
  const DrawnWindow corrected = CorrectedWindow(Valid());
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
    int DrawnWindow::*drawnField;
    float given;
    int drawn;
  };
  constexpr auto kTop = &WindowRequest::top, kBottom = &WindowRequest::bottom;
  constexpr auto kLeft = &WindowRequest::left, kRight = &WindowRequest::right;
  for (const Case& c :
       {Case{kTop, &DrawnWindow::top, 0, 1}, Case{kTop, &DrawnWindow::top, 30, 22},
        Case{kTop, &DrawnWindow::top, 22, 22}, Case{kBottom, &DrawnWindow::bottom, 2, 3},
        Case{kBottom, &DrawnWindow::bottom, 24, 23}, Case{kRight, &DrawnWindow::right, 90, 80},
        Case{kRight, &DrawnWindow::right, 2, 3}, Case{kLeft, &DrawnWindow::left, 0, 1},
        Case{kLeft, &DrawnWindow::left, 85, 80}, Case{kLeft, &DrawnWindow::left, -1e30f, 1},
        Case{kLeft, &DrawnWindow::left, std::nanf(""), 1}, Case{kLeft, &DrawnWindow::left, 12.5f, 12}}) {
    WindowRequest window = Valid();
    window.*c.field = c.given;
    EXPECT_EQ(CorrectedWindow(window).*c.drawnField, c.drawn) << c.given;
  }
}

TEST(WindowCorrection, OtherFieldsOutOfRangeTakeTheirReplacement) {
  struct Field {
    std::int16_t WindowRequest::*given;
    int DrawnWindow::*drawn;
  };
  const Field kForeground{&WindowRequest::foreground, &DrawnWindow::foreground};
  const Field kBackground{&WindowRequest::background, &DrawnWindow::background};
  const Field kLayout{&WindowRequest::layout, &DrawnWindow::layout};
  const Field kFrameStyle{&WindowRequest::frameStyle, &DrawnWindow::frameStyle};
  const Field kShadowColor{&WindowRequest::shadowColor, &DrawnWindow::shadowColor};
  const Field kExplodeStyle{&WindowRequest::explodeStyle, &DrawnWindow::explodeStyle};
  struct Case {
    Field field;
    std::int16_t given;
    int drawn;
  };
  for (const Case& c :
       {Case{kForeground, -1, 7}, Case{kForeground, 16, 7}, Case{kForeground, 40, 7}, Case{kForeground, 0, 0},
        Case{kBackground, 8, 0}, Case{kBackground, 7, 7}, Case{kLayout, 12, 0}, Case{kLayout, 9, 9},
        Case{kFrameStyle, 6, 0}, Case{kFrameStyle, -2, 0}, Case{kShadowColor, 16, 0},
        Case{kShadowColor, 14, 14}, Case{kShadowColor, -1, -1}, Case{kShadowColor, -5, -5},
        Case{kExplodeStyle, 7, 0}, Case{kExplodeStyle, 3, 3}}) {
    WindowRequest window = Valid();
    window.*c.field.given = c.given;
    EXPECT_EQ(CorrectedWindow(window).*c.field.drawn, c.drawn) << c.given;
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
