#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "platform/charsets/CodePage437.h"
#include "screen/Window.h"
#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

constexpr std::uint8_t kDots = 0x07;

// Corners and lines of a box drawn with the outer members only.
struct BoxGlyphs {
  const char* topLeft;
  const char* horizontal;
  const char* topRight;
  const char* vertical;
  const char* bottomLeft;
  const char* bottomRight;
};
constexpr BoxGlyphs kDouble{"╔", "═", "╗", "║", "╚", "╝"};

std::string Repeat(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// The screen a test expects, one glyph (UTF-8) and attribute per cell; it
// starts as the dots the fixture fills the screen with.
class Picture {
 public:
  Picture() {
    for (auto& row : cells_) row.fill({".", kDots});
  }

  Picture& Put(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++column) {
      std::size_t length = 1;
      while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
      cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1)) = {
          std::string(text.substr(i, length)), attribute};
      i += length;
    }
    return *this;
  }

  Picture& Box(int top, int left, int bottom, int right, const BoxGlyphs& glyphs, std::uint8_t attribute) {
    const int inside = right - left - 1;
    Put(top, left, std::string(glyphs.topLeft) + Repeat(glyphs.horizontal, inside) + glyphs.topRight,
        attribute);
    for (int row = top + 1; row < bottom; ++row)
      Put(row, left,
          std::string(glyphs.vertical) + std::string(static_cast<std::size_t>(inside), ' ') + glyphs.vertical,
          attribute);
    Put(bottom, left, std::string(glyphs.bottomLeft) + Repeat(glyphs.horizontal, inside) + glyphs.bottomRight,
        attribute);
    return *this;
  }

  std::string Row(int row) const {
    std::string text;
    for (const Cell& cell : cells_.at(static_cast<std::size_t>(row - 1))) text += cell.glyph;
    return text;
  }
  std::uint8_t Attribute(int row, int column) const {
    return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1)).attribute;
  }

 private:
  struct Cell {
    std::string glyph;
    std::uint8_t attribute;
  };
  std::array<std::array<Cell, 80>, 25> cells_;
};

std::string GridRow(const ScreenGrid& grid, int row) {
  std::string text;
  for (const vexo::Cell& cell : grid.at(static_cast<std::size_t>(row - 1)))
    AppendCp437AsUtf8(text, cell.character);
  return text;
}

// Every cell, glyph and attribute; a failure names the row that differs.
void ExpectScreen(const ScreenGrid& grid, const Picture& picture, const std::string& what) {
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(GridRow(grid, row), picture.Row(row)) << what << ", row " << row;
    for (int column = 1; column <= 80; ++column) {
      const std::uint8_t attribute =
          grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].attribute;
      if (attribute == picture.Attribute(row, column)) continue;
      ADD_FAILURE() << what << ", attribute at row " << row << " column " << column;
      break;
    }
  }
}

class WindowDrawing : public ConsoleTest {
 protected:
  // Each recorded animation frame shows the double-lined box at its place.
  template <std::size_t N>
  void ExpectExplosionFrames(const std::array<std::array<int, 4>, N>& frames, std::uint8_t attribute) {
    ASSERT_EQ(display.animationFrames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto& [top, left, bottom, right] = frames[i];
      ExpectScreen(display.animationFrames[i], Picture().Box(top, left, bottom, right, kDouble, attribute),
                   "frame " + std::to_string(i + 1));
    }
  }
};

TEST_F(WindowDrawing, AWideWindowGrowsInEightFramesThenIsWrittenWithItsLabel) {
  FillWithDots();
  DrawWindow(console, {.top = 5,
                       .left = 7,
                       .bottom = 21,
                       .right = 72,
                       .foreground = 0,
                       .background = 3,
                       .layout = 0,
                       .frameStyle = 1,
                       .shadowColor = -1,
                       .explodeStyle = 1,
                       .label = " What it Does? "});
  const std::uint8_t window = MakeAttribute(0, 3);

  const std::array<std::array<int, 4>, 8> frames{{{12, 35, 14, 43},
                                                  {11, 31, 15, 47},
                                                  {10, 27, 16, 51},
                                                  {9, 23, 17, 55},
                                                  {8, 19, 18, 59},
                                                  {7, 15, 19, 63},
                                                  {6, 11, 20, 67},
                                                  {5, 7, 21, 71}}};
  ExpectExplosionFrames(frames, window);

  Picture expected;
  expected.Box(5, 7, 21, 72, kDouble, window).Put(5, 8, "╡ What it Does? ╞", window);
  ExpectScreen(console.grid(), expected, "window");
  EXPECT_EQ(Row(5, 8, 24), "╡ What it Does? ╞");
  EXPECT_EQ(console.foreground(), 0);
  EXPECT_EQ(console.background(), 3);
  EXPECT_EQ(console.scrollCount(), 0u);
}

TEST_F(WindowDrawing, AFooterWindowHasItsSeparatorShadowAndFourFrames) {
  FillWithDots();
  DrawWindow(console, {.top = 7,
                       .left = 20,
                       .bottom = 15,
                       .right = 70,
                       .foreground = 15,
                       .background = 1,
                       .layout = 3,
                       .frameStyle = 4,
                       .shadowColor = 0,
                       .explodeStyle = 1,
                       .label = " What you need to Do "});
  const std::uint8_t window = MakeAttribute(15, 1);
  const std::uint8_t shadow = MakeAttribute(0, 0);

  const std::array<std::array<int, 4>, 4> frames{
      {{10, 39, 12, 51}, {9, 33, 13, 57}, {8, 27, 14, 63}, {7, 21, 15, 69}}};
  ExpectExplosionFrames(frames, window);

  Picture expected;
  expected.Box(7, 20, 15, 70, kDouble, window)
      .Put(13, 20, "╟" + Repeat("─", 49) + "╢", window)
      .Put(7, 21, "╡ What you need to Do ╞", window);
  for (int row = 8; row <= 16; ++row) expected.Put(row, 71, "██", shadow);
  expected.Put(16, 22, Repeat("█", 50), shadow);
  ExpectScreen(console.grid(), expected, "window");
  EXPECT_EQ(console.foreground(), 15);
  EXPECT_EQ(console.background(), 1);
}

TEST_F(WindowDrawing, LabelFillingTheRoomIsWrittenAndOneCharacterMoreIsLeftOut) {
  // The label has right - left - 4 = 16 columns of room.
  WindowRequest window{.top = 3,
                       .left = 10,
                       .bottom = 6,
                       .right = 30,
                       .foreground = 7,
                       .background = 0,
                       .layout = 0,
                       .frameStyle = 1,
                       .shadowColor = -1,
                       .explodeStyle = 0,
                       .label = std::string(16, 'x')};
  DrawWindow(console, window);
  EXPECT_EQ(Row(3, 10, 30), "╔╡" + std::string(16, 'x') + "╞═╗");
  EXPECT_EQ(CharacterAt(3, 28), 198) << "labelClose in column right - 2";
  window.label += 'x';
  DrawWindow(console, window);
  EXPECT_EQ(Row(3, 10, 30), "╔" + Repeat("═", 19) + "╗");
}

TEST_F(WindowDrawing, WindowAtOnceShowsNoFramesAndEndsInItsOwnColoursAfterShadowAndLabel) {
  FillWithDots();
  DrawWindow(console, {10, 4, 18, 75, 0, 7, 0, 0, 14, 0, "Files"});
  EXPECT_TRUE(display.animationFrames.empty());
  EXPECT_EQ(Row(10, 4, 12), "┌┤Files├─");
  EXPECT_EQ(AttributeAt(10, 5), MakeAttribute(0, 7));
  EXPECT_EQ(Row(19, 5, 78), "." + Repeat("█", 72) + ".");
  EXPECT_EQ(AttributeAt(19, 6), MakeAttribute(14, 0)) << "a yellow shadow";
  EXPECT_EQ(console.foreground(), 0);
  EXPECT_EQ(console.background(), 7);
}

TEST_F(WindowDrawing, LayoutRowsAreWrittenFromTheTopLeftCorner) {
  FillWithDots();
  DrawWindow(console, {3, 10, 10, 21, 7, 0, 9, 5, -1, 0, ""});
  const std::array<const char*, 8> rows = {"┌──────────┐", "│          │", "╞═════╦════╡", "│     ║    │",
                                           "│     ║    │", "╞═════╩════╡", "│          │", "└──────────┘"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = 3 + static_cast<int>(i);
    std::string framed = ".";
    framed += rows[i];
    framed += '.';
    EXPECT_EQ(Row(row, 9, 22), framed) << row;
  }
  EXPECT_EQ(Line(2), std::string(80, '.'));
  EXPECT_EQ(Line(11), std::string(80, '.'));
}

TEST_F(WindowDrawing, CorrectedFieldsAreTheOnesDrawn) {
  FillWithDots();
  // top 0, bottom 2, foreground 16, background 8, layout 12, frame style 6,
  // shadow colour 16 and explosion style 7 are all out of range.
  DrawWindow(console, {0, 5, 2, 20, 16, 8, 12, 6, 16, 7, ""});
  EXPECT_TRUE(display.animationFrames.empty());
  EXPECT_EQ(Row(1, 5, 22), "┌" + Repeat("─", 14) + "┐..");
  EXPECT_EQ(Row(2, 5, 22), "│" + std::string(14, ' ') + "│██");
  EXPECT_EQ(Row(3, 5, 22), "└" + Repeat("─", 14) + "┘██");
  EXPECT_EQ(Row(4, 5, 22), ".." + Repeat("█", 16));
  EXPECT_EQ(AttributeAt(2, 5), MakeAttribute(7, 0));
  EXPECT_EQ(AttributeAt(4, 7), MakeAttribute(0, 0));
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.background(), 0);
}

// Windows whose proportions the program's own never break: each stays inside
// the screen, never scrolls it, covers its box and writes nowhere else but its
// shadow, cut at the screen's edges.
TEST_F(WindowDrawing, OddWindowsStayOnTheScreenAndNeverScroll) {
  // Each row: top, left, bottom, right, layout, frame style, explode style, label,
  // and whether the window is drawn at all. White on blue, black shadow.
  struct Case {
    const char* what;
    float top, left, bottom, right;
    std::int16_t layout, frameStyle, explodeStyle;
    const char* label;
    bool drawn;
    WindowRequest Window() const {
      return {.top = top,
              .left = left,
              .bottom = bottom,
              .right = right,
              .foreground = 15,
              .background = 1,
              .layout = layout,
              .frameStyle = frameStyle,
              .shadowColor = 0,
              .explodeStyle = explodeStyle,
              .label = label};
    }
  };
  // clang-format off
  const Case cases[] = {
      {"upside down",                    15, 10,  8, 40, 0, 1, 1, "x",      false},
      {"inside out",                      5, 50, 12, 40, 0, 1, 1, "x",      false},
      {"no width",                        5, 40, 12, 40, 4, 1, 1, "",       false},
      {"two rows of layout 9",           10, 10, 11, 30, 9, 4, 1, "x",      true},
      {"no room for the divider",         5, 30, 12, 31, 6, 0, 2, "",       true},
      {"taller than wide, style 1",       3, 10, 23, 15, 0, 1, 1, "",       true},
      {"style 2 against the right edge",  5, 73, 15, 80, 0, 1, 2, "",       true},
      {"shadow on row 24",               12,  2, 23, 60, 3, 4, 1, "x",      true},
      {"shadow in column 80 only",        5, 40, 10, 79, 0, 1, 3, "",       true},
      {"border in column 80, no shadow",  5, 40, 10, 80, 0, 1, 0, "",       true},
      {"whole screen with shadow",        1,  1, 23, 80, 1, 2, 1, " Full ", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    display.animationFrames.clear();
    FillWithDots();
    const std::uint64_t scrolls = console.scrollCount();
    ASSERT_FALSE(Ends([&] { DrawWindow(console, c.Window()); })) << c.what;
    EXPECT_EQ(console.scrollCount(), scrolls) << c.what;
    EXPECT_EQ(console.foreground(), 15) << c.what;
    EXPECT_EQ(console.background(), 1) << c.what;

    const int top = static_cast<int>(c.top), left = static_cast<int>(c.left);
    const int bottom = static_cast<int>(c.bottom), right = static_cast<int>(c.right);
    const auto inWindow = [&](int row, int column) {
      return c.drawn && row >= top && row <= bottom && column >= left && column <= right;
    };
    const auto inShadow = [&](int row, int column) {
      const bool side = row > top && row <= bottom + 1 && column > right && column <= right + 2;
      return c.drawn && (side || (row == bottom + 1 && column >= left + 2 && column <= right + 1));
    };
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        if (inWindow(row, column)) {
          // No frame set draws with the full block: a block here is the shadow.
          EXPECT_NE(CharacterAt(row, column), '.')
              << c.what << " left out at row " << row << " column " << column;
          EXPECT_NE(CharacterAt(row, column), 219)
              << c.what << " shadow at row " << row << " column " << column;
          continue;
        }
        EXPECT_EQ(CharacterAt(row, column), inShadow(row, column) ? 219 : '.')
            << c.what << " at row " << row << " column " << column;
      }
    for (const ScreenGrid& frame : display.animationFrames)
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
          if (inWindow(row, column)) continue;
          EXPECT_EQ(frame[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character,
                    '.')
              << c.what << " frame at row " << row << " column " << column;
        }
  }
}

}  // namespace
}  // namespace vexo::testing
