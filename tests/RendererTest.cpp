#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/charsets/CodePage437.h"
#include "platform/drawing/Renderer.h"
#include "support/ExpectedScreen.h"
#include "support/TestCharsets.h"
#include "support/VirtualTerminal.h"

namespace vexo {
namespace {

using testing::ExpectedCell;
using testing::ScreenDifference;
using testing::TerminalCell;
using testing::TerminalColour;
using testing::VirtualTerminal;

::testing::AssertionResult Shows(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode) {
  const std::string difference = ScreenDifference(terminal, grid, mode);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

// A cell in the terminal's own colours.
TerminalCell Plain(char32_t glyph) {
  TerminalCell cell;
  cell.glyph = glyph;
  return cell;
}

ScreenGrid Filled(std::uint8_t character, std::uint8_t attribute) {
  ScreenGrid grid;
  for (auto& line : grid) line.fill(Cell{character, attribute});
  return grid;
}

// Every byte and every attribute somewhere on the screen.
ScreenGrid Sampler() {
  ScreenGrid grid;
  for (std::size_t row = 0; row < grid.size(); ++row)
    for (std::size_t column = 0; column < grid[row].size(); ++column) {
      const std::size_t index = row * kScreenColumns + column;
      grid[row][column] =
          Cell{static_cast<std::uint8_t>(index % 256), static_cast<std::uint8_t>((index * 7) % 256)};
    }
  return grid;
}

constexpr CursorState kHidden{25, 1, CursorShape::Hidden};
constexpr ColorMode kModes[] = {ColorMode::TrueColor, ColorMode::Palette256, ColorMode::Sixteen,
                                ColorMode::Monochrome};

Renderer MakeRenderer(ColorMode mode, CursorStyle cursor = CursorStyle::ShapeSequence) {
  return Renderer(TerminalCapabilities{mode, cursor});
}

// Begin and the first frame, in that order.
std::string Start(Renderer& renderer, const ScreenGrid& grid, const CursorState& cursor = kHidden) {
  std::string bytes = renderer.Begin();
  bytes += renderer.Frame(grid, cursor);
  return bytes;
}

// Begin, the question whether the terminal repeats and its answer, then the
// first frame.
void StartAsking(Renderer& renderer, VirtualTerminal& terminal, const ScreenGrid& grid) {
  terminal.Feed(renderer.Begin());
  terminal.Feed(renderer.AskWhetherRepeats());
  int row = 0, column = 0;
  if (std::sscanf(terminal.TakeAnswers().c_str(), "\x1b[%d;%dR", &row, &column) == 2)
    renderer.CursorReported(row, column);
  terminal.Feed(renderer.Frame(grid, kHidden));
}

TEST(Renderer, FirstFrameShowsEveryGlyphAndAttributeInEachColourMode) {
  const ScreenGrid grid = Sampler();
  for (const ColorMode mode : kModes) {
    Renderer renderer = MakeRenderer(mode);
    VirtualTerminal terminal;
    terminal.Feed(Start(renderer, grid));
    EXPECT_TRUE(Shows(terminal, grid, mode)) << "mode " << static_cast<int>(mode);
  }
}

TEST(Renderer, ControlBytesShowAsTheirGlyphsAndNeverReachTheTerminal) {
  ScreenGrid grid = Filled(' ', 0x07);
  for (int byte = 0; byte < 32; ++byte)
    grid[0][static_cast<std::size_t>(byte)].character = static_cast<std::uint8_t>(byte);
  grid[0][32].character = 127;
  Renderer renderer = MakeRenderer(ColorMode::Sixteen);
  const std::string bytes = Start(renderer, grid);
  VirtualTerminal terminal;
  terminal.Feed(bytes);
  ASSERT_TRUE(terminal.errors().empty()) << terminal.errors()[0];
  struct Glyph {
    int column;
    char32_t shown;
  };
  for (const Glyph& glyph : {Glyph{1, U' '}, Glyph{2, U'☺'}, Glyph{3, U'☻'}, Glyph{8, U'•'}, Glyph{11, U'◙'},
                             Glyph{14, U'♪'}, Glyph{17, U'►'}, Glyph{25, U'↑'}, Glyph{26, U'↓'},
                             Glyph{27, U'→'}, Glyph{28, U'←'}, Glyph{32, U'▼'}, Glyph{33, U'⌂'}})
    EXPECT_EQ(terminal.At(1, glyph.column).glyph, glyph.shown) << "column " << glyph.column;
  // Besides the ESC of a sequence, only CR, LF and BS (cursor moves) are control bytes.
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    EXPECT_TRUE(value >= 0x20 || value == 0x1B || value == '\r' || value == '\n' || value == '\b')
        << int{value};
    EXPECT_NE(value, 0x7F);
  }
}

TEST(Renderer, ColourCodesFollowTheModeTables) {
  struct Case {
    ColorMode mode;
    std::uint8_t attribute;
    const char* foreground;
    const char* background;
    bool blink;
  };
  const Case cases[] = {
      {ColorMode::TrueColor, 0x16, "rgb:170,85,0", "rgb:0,0,170", false},
      {ColorMode::TrueColor, 0xCE, "rgb:255,255,85", "rgb:170,0,0", true},
      {ColorMode::Palette256, 0x16, "256:130", "256:19", false},
      {ColorMode::Palette256, 0x78, "256:240", "256:248", false},
      {ColorMode::Sixteen, 0x16, "ansi:3", "ansi:4", false},
      {ColorMode::Sixteen, 0x4C, "ansi:9", "ansi:1", false},
      {ColorMode::Sixteen, 0x9F, "ansi:15", "ansi:4", true},
      {ColorMode::Sixteen, 0x35, "ansi:5", "ansi:6", false},
  };
  for (const Case& c : cases) {
    Renderer renderer = MakeRenderer(c.mode);
    VirtualTerminal terminal;
    terminal.Feed(Start(renderer, Filled('x', c.attribute)));
    const TerminalCell& cell = terminal.At(12, 40);
    EXPECT_EQ(cell.foreground.Name(), c.foreground) << int{c.attribute};
    EXPECT_EQ(cell.background.Name(), c.background) << int{c.attribute};
    EXPECT_EQ(cell.blink, c.blink) << int{c.attribute};
  }
}

TEST(Renderer, MonochromeShowsThreeLooksKeepingBrightnessAndBlink) {
  struct Case {
    std::uint8_t attribute;
    bool reverse, bold, blink;
    bool shown = true;  // dark on dark shows nothing, whatever its brightness and blink
  };
  const Case cases[] = {
      {0x07, false, false, false},        {0x70, true, false, false},
      {0x0F, false, true, false},         {0x78, true, true, false},
      {0x1E, false, true, false},         {0xF0, true, false, true},
      {0x8F, false, true, true},          {0x74, false, false, false},
      {0x40, false, false, false},        {0x00, false, false, false, false},
      {0x08, false, false, false, false}, {0x80, false, false, false, false},
      {0x88, false, false, false, false}, {0x01, false, false, false},
      {0x10, false, false, false},
  };
  for (const Case& c : cases) {
    Renderer renderer = MakeRenderer(ColorMode::Monochrome);
    VirtualTerminal terminal;
    terminal.Feed(Start(renderer, Filled('x', c.attribute)));
    const TerminalCell& cell = terminal.At(3, 3);
    EXPECT_EQ(cell.glyph, c.shown ? U'x' : U' ') << int{c.attribute};
    EXPECT_EQ(cell.reverse, c.reverse) << int{c.attribute};
    EXPECT_EQ(cell.bold, c.bold) << int{c.attribute};
    EXPECT_EQ(cell.blink, c.blink) << int{c.attribute};
    EXPECT_EQ(cell.foreground.Name(), "default");
    EXPECT_EQ(cell.background.Name(), "default");
  }
}

TEST(Renderer, LaterFramesWriteOnlyTheCellsThatChanged) {
  for (const ColorMode mode : kModes) {
    Renderer renderer = MakeRenderer(mode);
    VirtualTerminal terminal;
    ScreenGrid grid = Sampler();
    terminal.Feed(Start(renderer, grid));
    terminal.TakeWrittenCells();

    EXPECT_EQ(renderer.Frame(grid, kHidden).size(), 0u) << "an unchanged frame sends nothing";

    const std::set<std::pair<int, int>> changed = {{1, 1}, {1, 80}, {7, 33}, {12, 1}, {12, 60}, {25, 80}};
    for (const auto& [row, column] : changed) {
      Cell& cell = grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      cell = Cell{static_cast<std::uint8_t>(cell.character ^ 0x55),
                  static_cast<std::uint8_t>(cell.attribute ^ 0x21)};
    }
    terminal.Feed(renderer.Frame(grid, kHidden));
    EXPECT_EQ(terminal.TakeWrittenCells(), changed) << "mode " << static_cast<int>(mode);
    EXPECT_TRUE(Shows(terminal, grid, mode));
  }
}

TEST(Renderer, ColourCodesGoOutOnlyWhereTheColoursChange) {
  ScreenGrid grid = Filled(' ', 0x1F);
  for (auto& cell : grid[4]) cell.attribute = 0x4E;
  grid[9][10].attribute = 0x4E;
  Renderer renderer = MakeRenderer(ColorMode::TrueColor);
  const std::string bytes = Start(renderer, grid);
  std::size_t colourCodes = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_of("ABCDGHJKdhlmq", at + 2);
    if (end != std::string::npos && bytes[end] == 'm') ++colourCodes;
  }
  // The reset of Begin; the 0x1F run; row 5 in 0x4E; back; the one cell; back.
  EXPECT_EQ(colourCodes, 6u);
}

TEST(Renderer, CursorMovesAreTheShortestAtHand) {
  struct Case {
    std::pair<int, int> first, second;
    const char* between;  // what goes out between the two cells' glyphs
  };
  const Case cases[] = {
      {{3, 10}, {3, 30}, "\x1b[19C"},  // along the row
      {{3, 10}, {3, 12}, " "},         // one cell is shorter written again than skipped
      {{3, 10}, {3, 19}, "\x1b[8C"},
      {{3, 10}, {4, 1}, "\r\n"},      // to the start of the next row
      {{3, 80}, {4, 1}, "\r\n"},      // also from the pending wrap
      {{3, 10}, {6, 11}, "\x1b[3B"},  // straight down
      {{3, 10}, {20, 40}, "\x1b[20;40H"},
      {{3, 80}, {9, 80}, "\x1b[9;80H"},  // the column is not known after column 80
  };
  for (const Case& c : cases) {
    Renderer renderer = MakeRenderer(ColorMode::Monochrome);
    const ScreenGrid blank = Filled(' ', 0x07);
    renderer.Begin();
    renderer.Frame(blank, kHidden);
    ScreenGrid grid = blank;
    for (const auto& [row, column] : {c.first, c.second})
      grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character = 'x';
    const std::string bytes = renderer.Frame(grid, kHidden);
    const std::size_t first = bytes.find('x'), last = bytes.rfind('x');
    ASSERT_NE(first, last);
    EXPECT_EQ(bytes.substr(first + 1, last - first - 1), c.between)
        << c.first.first << "," << c.first.second << " to " << c.second.first << "," << c.second.second;
  }
}

TEST(Renderer, TheVisibleCursorTakesItsShapeAndPlace) {
  struct Case {
    CursorStyle style;
    CursorShape shape;
    int decscusr;   // -1: none sent
    int linuxSize;  // -1: none sent
  };
  const Case cases[] = {
      {CursorStyle::ShapeSequence, CursorShape::Underline, 3, -1},
      {CursorStyle::ShapeSequence, CursorShape::HalfBlock, 1, -1},
      {CursorStyle::LinuxConsole, CursorShape::Underline, -1, 2},
      {CursorStyle::LinuxConsole, CursorShape::HalfBlock, -1, 4},
      {CursorStyle::VisibilityOnly, CursorShape::Underline, -1, -1},
  };
  for (const Case& c : cases) {
    Renderer renderer = MakeRenderer(ColorMode::Sixteen, c.style);
    VirtualTerminal terminal;
    const ScreenGrid grid = Sampler();
    terminal.Feed(Start(renderer, grid));
    EXPECT_FALSE(terminal.cursorVisible());
    terminal.Feed(renderer.Frame(grid, CursorState{14, 37, c.shape}));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorRow(), 14);
    EXPECT_EQ(terminal.cursorColumn(), 37);
    EXPECT_EQ(terminal.cursorShape(), c.decscusr);
    EXPECT_EQ(terminal.linuxCursorSize(), c.linuxSize);
    // The same shape again sends nothing; hiding it sends only that.
    EXPECT_EQ(renderer.Frame(grid, CursorState{14, 37, c.shape}), "");
    EXPECT_EQ(renderer.Frame(grid, kHidden), "\x1b[?25l");
    EXPECT_TRUE(Shows(terminal, grid, ColorMode::Sixteen));
  }
}

TEST(Renderer, EndLeavesTheScreenResetsColoursAndShowsTheDefaultCursorWhereTheProgramPutIt) {
  for (const CursorStyle style : {CursorStyle::ShapeSequence, CursorStyle::LinuxConsole}) {
    Renderer renderer = MakeRenderer(ColorMode::TrueColor, style);
    VirtualTerminal terminal;
    const ScreenGrid grid = Sampler();
    terminal.Feed(renderer.Begin());
    EXPECT_TRUE(terminal.altSendsEscape());
    terminal.Feed(renderer.Frame(grid, CursorState{5, 5, CursorShape::HalfBlock}));
    terminal.Feed(renderer.End(CursorState{25, 1, CursorShape::Hidden}));
    EXPECT_TRUE(Shows(terminal, grid, ColorMode::TrueColor));
    EXPECT_EQ(terminal.cursorRow(), 25);
    EXPECT_EQ(terminal.cursorColumn(), 1);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_FALSE(terminal.altSendsEscape());
    if (style == CursorStyle::ShapeSequence) {
      EXPECT_EQ(terminal.cursorShape(), 0);
    } else {
      EXPECT_EQ(terminal.linuxCursorSize(), 0);
    }
    // What the shell writes next has the terminal's own colours.
    terminal.Feed("$");
    EXPECT_EQ(terminal.At(25, 1), Plain(U'$'));
  }
}

// Every way out gives back the style the terminal answered, and touches the
// style only where the program changed it.
TEST(Renderer, TheCursorStyleComesBackOnlyWhereTheProgramChangedIt) {
  enum class Way { End, Suspend, Crash };
  struct Case {
    const char* what;
    CursorStyle style;
    bool changed;
    std::optional<int> answered;
    int decscusr;   // the last DECSCUSR the terminal saw; -1 none
    int linuxSize;  // -1 none
  };
  const Case cases[] = {
      {"never changed", CursorStyle::ShapeSequence, false, std::nullopt, -1, -1},
      {"never changed, answered", CursorStyle::ShapeSequence, false, 2, -1, -1},
      {"changed, not answered", CursorStyle::ShapeSequence, true, std::nullopt, 0, -1},
      {"changed, answered steady block", CursorStyle::ShapeSequence, true, 2, 2, -1},
      {"changed, answered steady bar", CursorStyle::ShapeSequence, true, 6, 6, -1},
      {"Linux console, never changed", CursorStyle::LinuxConsole, false, std::nullopt, -1, -1},
      {"Linux console, changed", CursorStyle::LinuxConsole, true, std::nullopt, -1, 0},
  };
  const ScreenGrid grid = Sampler();
  for (const Case& c : cases) {
    for (const Way way : {Way::End, Way::Suspend, Way::Crash}) {
      SCOPED_TRACE(std::string(c.what) + ", way out " + std::to_string(static_cast<int>(way)));
      Renderer renderer = MakeRenderer(ColorMode::Sixteen, c.style);
      VirtualTerminal terminal;
      terminal.Feed(Start(renderer, grid));
      if (c.changed) terminal.Feed(renderer.Frame(grid, CursorState{5, 5, CursorShape::Underline}));
      if (c.answered) renderer.GiveBackCursorStyle(*c.answered);
      if (c.changed && c.style == CursorStyle::ShapeSequence) {
        ASSERT_EQ(terminal.cursorShape(), 3);
      }
      switch (way) {
        case Way::End: terminal.Feed(renderer.End(CursorState{25, 1, CursorShape::Hidden})); break;
        case Way::Suspend: terminal.Feed(renderer.Suspend()); break;
        case Way::Crash: terminal.Feed(renderer.EmergencyReset()); break;
      }
      EXPECT_EQ(terminal.cursorShape(), c.decscusr);
      EXPECT_EQ(terminal.linuxCursorSize(), c.linuxSize);
      EXPECT_TRUE(terminal.cursorVisible());
      EXPECT_TRUE(terminal.errors().empty());
    }
  }
}

TEST(Renderer, AfterTheSizeNoticeOrAStopTheNextBeginRedrawsEverything) {
  const ScreenGrid grid = Sampler();
  for (const bool stopped : {false, true}) {
    Renderer renderer = MakeRenderer(ColorMode::Palette256);
    VirtualTerminal terminal;
    terminal.Feed(Start(renderer, grid));
    if (stopped) {
      terminal.Feed(renderer.Suspend());
      EXPECT_TRUE(terminal.cursorVisible());
      EXPECT_FALSE(terminal.altSendsEscape());
    } else {
      terminal.Feed(renderer.SizeNotice(60, 20, "Ctrl+C"));
      EXPECT_EQ(terminal.At(1, 1).glyph, U'P');
      EXPECT_EQ(terminal.At(2, 1).glyph, U'8');
      EXPECT_FALSE(terminal.cursorVisible());
    }
    terminal.Feed(Start(renderer, grid));
    EXPECT_TRUE(Shows(terminal, grid, ColorMode::Palette256));
  }
}

// A terminal of 24 rows is never written below its last row: a move there would
// land on row 24 and overwrite it.
TEST(Renderer, OnTwentyFourRowsNothingIsDrawnBelowTheLastRow) {
  ScreenGrid grid;
  for (std::size_t row = 0; row < grid.size(); ++row)
    grid[row].fill(Cell{static_cast<std::uint8_t>('A' + row), 0x1E});
  Renderer renderer = MakeRenderer(ColorMode::Sixteen);
  renderer.SetTerminalRows(24);
  VirtualTerminal terminal(24, 80);
  terminal.Feed(Start(renderer, grid));
  ScreenGrid changed = grid;
  changed[24].fill(Cell{'z', 0x4F});
  EXPECT_EQ(renderer.Frame(changed, kHidden), "") << "row 25 is not on the terminal";
  changed[23][79] = Cell{'y', 0x4F};
  terminal.Feed(renderer.Frame(changed, kHidden));
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(
          terminal.At(row, column).glyph,
          static_cast<char32_t>(
              changed[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character))
          << "row " << row << ", column " << column;
  terminal.Feed(renderer.Suspend());
  EXPECT_EQ(terminal.cursorRow(), 24);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  EXPECT_TRUE(terminal.errors().empty());
}

TEST(Renderer, TheSizeNoticeTellsTheSizeNeededTheSizeThereAndTheKeyThatLeaves) {
  for (const bool leaveKey : {true, false}) {
    Renderer renderer = MakeRenderer(ColorMode::Sixteen);
    VirtualTerminal terminal(20, 60);
    terminal.Feed(renderer.SizeNotice(60, 20, leaveKey ? "Ctrl+C" : ""));
    std::string text;
    for (int row = 1; row <= 5; ++row) {
      for (int column = 1; column <= 60; ++column) text += static_cast<char>(terminal.At(row, column).glyph);
      text.erase(text.find_last_not_of(' ') + 1);
      text += '\n';
    }
    EXPECT_EQ(text, std::string("Please make the terminal at least\n80 columns wide and 24 rows high.\n"
                                "It is now 60 columns by 20 rows.\n") +
                        (leaveKey ? "Press Ctrl+C to leave.\n" : "\n") + "\n");
    EXPECT_FALSE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.errors().empty());
  }
}

TEST(Renderer, EmergencyResetNeedsNoStateAndLeavesTheCursorOnRow25) {
  const Renderer renderer = MakeRenderer(ColorMode::TrueColor);
  VirtualTerminal terminal(30, 80);
  terminal.Feed("\x1b[5;31m");
  terminal.Feed(renderer.EmergencyReset());
  EXPECT_TRUE(terminal.errors().empty());
  EXPECT_TRUE(terminal.cursorVisible());
  // The program has not changed the cursor style, so it leaves it alone.
  EXPECT_EQ(terminal.cursorShape(), -1);
  EXPECT_EQ(terminal.cursorRow(), 25);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  terminal.Feed("$");
  EXPECT_EQ(terminal.At(25, 1), Plain(U'$'));
}

TEST(Renderer, FirstScreenAndOneKeysChangeStaySmall) {
  // A typical screen: a few texts on a coloured background.
  ScreenGrid grid = Filled(' ', 0x17);
  const std::string title = "VEXO-NODE";
  for (std::size_t at = 0; at < title.size(); ++at)
    grid[0][35 + at] = Cell{static_cast<std::uint8_t>(title[at]), 0x1E};
  Renderer renderer = MakeRenderer(ColorMode::TrueColor);
  VirtualTerminal terminal;
  const std::string first = Start(renderer, grid);
  terminal.Feed(first);
  terminal.TakeWrittenCells();
  EXPECT_LT(first.size(), 2000u + 25u * 4u + 200u);
  // One letter: the move, at most one colour code and the letter itself.
  grid[10][20].character = 'a';
  const std::string key = renderer.Frame(grid, kHidden);
  terminal.Feed(key);
  EXPECT_EQ(terminal.TakeWrittenCells(), (std::set<std::pair<int, int>>{{11, 21}}));
  EXPECT_TRUE(Shows(terminal, grid, ColorMode::TrueColor));
  EXPECT_LE(key.size(), std::string("\x1b[11;21H\x1b[38;2;170;170;170ma").size());
}

TEST(Renderer, EveryCharsetShowsEveryGlyphWithoutAControlOrAC1Byte) {
  const ScreenGrid grid = Sampler();
  ScreenGrid changed = grid;
  for (auto& cell : changed[6]) cell.character = static_cast<std::uint8_t>(cell.character + 77);
  for (const testing::TestCharset& test : testing::TestCharsets()) {
    const testing::ShownGlyphs glyphs = testing::GlyphsShown(test.charset, test.terminal);
    for (const ColorMode mode : kModes) {
      Renderer renderer(TerminalCapabilities{mode, CursorStyle::ShapeSequence, true, true},
                        std::make_shared<const OutputCharset>(test.charset));
      VirtualTerminal terminal(25, 80, test.terminal);
      terminal.Feed(Start(renderer, grid));
      EXPECT_EQ(ScreenDifference(terminal, grid, mode, glyphs), "") << test.name;
      terminal.Feed(renderer.Frame(changed, kHidden));
      terminal.Feed(renderer.Suspend());
      EXPECT_FALSE(terminal.lineDrawing()) << test.name << ": the shell gets plain text";
      terminal.Feed(Start(renderer, grid));
      terminal.Feed(renderer.SizeNotice(60, 20, "Ctrl+C"));
      EXPECT_EQ(terminal.At(1, 1).glyph, U'P') << test.name;
      terminal.Feed(Start(renderer, changed));
      terminal.Feed(renderer.End(kHidden));
      EXPECT_EQ(ScreenDifference(terminal, changed, mode, glyphs), "") << test.name;
      EXPECT_FALSE(terminal.lineDrawing()) << test.name;
    }
  }
}

TEST(Renderer, FramesAndLettersShowAsTheirNearestFormsOutsideUtf8) {
  struct Case {
    std::uint8_t byte;
    char32_t cp437, latin1, ascii;
  };
  const Case cases[] = {
      {0xC9, U'╔', U'┌', U'+'}, {0xCD, U'═', U'─', U'='}, {0xB3, U'│', U'│', U'|'}, {0xD9, U'┘', U'┘', U'+'},
      {0x82, U'é', U'é', U'e'}, {0x9B, U'¢', U'¢', U'c'}, {0x02, U'o', U'o', U'o'}, {0xB1, U'▒', U'▒', U'#'},
  };
  const auto charsets = testing::TestCharsets();
  for (const Case& c : cases) {
    const char32_t expected[] = {Cp437ToUnicode(c.byte), c.cp437, c.latin1, c.ascii};
    for (std::size_t at = 0; at < charsets.size(); ++at) {
      if (at == 1 && c.byte < 32) continue;  // a PC font's glyph, sent as its stand-in below
      Renderer renderer(TerminalCapabilities{ColorMode::Sixteen, CursorStyle::ShapeSequence},
                        std::make_shared<const OutputCharset>(charsets[at].charset));
      VirtualTerminal terminal(25, 80, charsets[at].terminal);
      ScreenGrid grid = Filled(' ', 0x1F);
      grid[4][9].character = c.byte;
      grid[4][10].character = 'k';  // a letter of the line-drawing set, sent as text
      terminal.Feed(Start(renderer, grid));
      EXPECT_TRUE(terminal.errors().empty()) << charsets[at].name;
      EXPECT_EQ(terminal.At(5, 10).glyph, expected[at]) << charsets[at].name << " " << int{c.byte};
      EXPECT_EQ(terminal.At(5, 11).glyph, U'k') << charsets[at].name;
    }
  }
  // A full block is a blank in the block's colour where there are colours, in any
  // charset; without colours each charset has its own form.
  for (std::size_t at = 0; at < charsets.size(); ++at) {
    for (const ColorMode mode : {ColorMode::Sixteen, ColorMode::Monochrome}) {
      Renderer renderer(TerminalCapabilities{mode, CursorStyle::ShapeSequence},
                        std::make_shared<const OutputCharset>(charsets[at].charset));
      VirtualTerminal terminal(25, 80, charsets[at].terminal);
      ScreenGrid grid = Filled(' ', 0x1F);
      grid[4][9] = Cell{0xDB, 0x14};
      grid[4][10] = Cell{0xDB, 0x1C};  // bright: sixteen colours may have no such background
      terminal.Feed(Start(renderer, grid));
      const TerminalCell& cell = terminal.At(5, 10);
      const char32_t ownForm = at < 2 ? U'█' : U'#';
      if (mode == ColorMode::Monochrome) {
        EXPECT_EQ(cell.glyph, ownForm) << charsets[at].name;
      } else {
        EXPECT_EQ(cell.glyph, U' ') << charsets[at].name;
        EXPECT_EQ(cell.background.Name(), "ansi:1") << charsets[at].name;
      }
      EXPECT_EQ(terminal.At(5, 11).glyph, ownForm) << charsets[at].name;
    }
  }
  // A PC font shows the glyphs of 1 to 31 as controls: their stand-ins go out.
  Renderer renderer(TerminalCapabilities{}, std::make_shared<const OutputCharset>(Cp437Charset()));
  VirtualTerminal terminal(25, 80, testing::TerminalCharset::Cp437);
  ScreenGrid grid = Filled(' ', 0x07);
  grid[0][0].character = 0x02;
  terminal.Feed(Start(renderer, grid));
  EXPECT_EQ(terminal.At(1, 1).glyph, U'o');
}

TEST(Renderer, BackspaceAtTheEndOfAnAnswerCostsThreeBytes) {
  // The answer's field goes on in blanks an erase could clear; only one changed.
  for (const bool erases : {false, true}) {
    Renderer renderer(TerminalCapabilities{ColorMode::Sixteen, CursorStyle::ShapeSequence, erases, erases});
    ScreenGrid grid = Filled(' ', 0x07);
    for (std::size_t at = 20; at < 50; ++at) grid[9][at].attribute = 0x1F;
    for (std::size_t at = 0; at < 2; ++at) grid[9][20 + at].character = static_cast<std::uint8_t>('a' + at);
    VirtualTerminal terminal;
    terminal.Feed(Start(renderer, grid, CursorState{10, 23, CursorShape::Underline}));
    grid[9][22].character = 'c';
    terminal.Feed(renderer.Frame(grid, CursorState{10, 24, CursorShape::Underline}));
    grid[9][22].character = ' ';
    const std::string bytes = renderer.Frame(grid, CursorState{10, 23, CursorShape::Underline});
    EXPECT_EQ(bytes, "\b \b") << erases;
    terminal.Feed(bytes);
    EXPECT_TRUE(Shows(terminal, grid, ColorMode::Sixteen));
    EXPECT_EQ(terminal.cursorColumn(), 23);
  }
}

TEST(Renderer, EachRunOfEqualCellsGoesOutTheShortestWayTheTerminalHas) {
  struct Case {
    const char* what;
    bool repeats, erases;
    int column, count;  // the run, 1-based, on row 5 in place of dots
    std::uint8_t character;
    const char* sent;  // what the bytes hold for the run
    bool present;
  };
  const Case cases[] = {
      {"repeated", true, true, 11, 30, '-', "-\x1b[29b", true},
      {"written without REP", false, true, 11, 30, '-', "------------------------------", true},
      {"a UTF-8 glyph is not repeated", true, true, 11, 30, 0xCD, "\x1b[29b", false},
      {"repeated up to the right margin", true, true, 71, 10, '-', "-\x1b[9b", true},
      {"a short run is written", true, true, 11, 3, '-', "---", true},
      {"erased", true, true, 11, 30, ' ', "\x1b[30X", true},
      {"written without ECH", true, false, 11, 30, ' ', "\x1b[29b", true},
  };
  for (const Case& c : cases) {
    Renderer renderer(TerminalCapabilities{.colors = ColorMode::Palette256,
                                           .cursor = CursorStyle::ShapeSequence,
                                           .backgroundErase = c.erases,
                                           .eraseCharacters = c.erases,
                                           .repeatCharacter = c.repeats});
    VirtualTerminal terminal;
    // Text all round, so that erasing the whole screen would not be shorter.
    ScreenGrid grid = Filled('x', 0x1F);
    for (int at = 0; at < c.count; ++at) grid[4][static_cast<std::size_t>(c.column - 1 + at)].character = '.';
    StartAsking(renderer, terminal, grid);
    for (int at = 0; at < c.count; ++at)
      grid[4][static_cast<std::size_t>(c.column - 1 + at)].character = c.character;
    const std::string bytes = renderer.Frame(grid, kHidden);
    terminal.Feed(bytes);
    EXPECT_TRUE(Shows(terminal, grid, ColorMode::Palette256)) << c.what;
    EXPECT_EQ(bytes.find(c.sent) != std::string::npos, c.present) << c.what;
  }
}

TEST(Renderer, RepeatsOnlyOnceTheTerminalHasShownThatItDoes) {
  struct Case {
    const char* what;
    bool terminfo;
    std::optional<std::pair<int, int>> report;  // none: the virtual terminal's own
    bool repeats;
  };
  const Case cases[] = {
      {"a terminal that repeats", true, std::nullopt, true},
      {"one that takes REP for nothing", true, std::pair{25, 2}, false},
      {"one that does not answer", true, std::pair{0, 0}, false},
      {"terminfo without rep", false, std::nullopt, false},
  };
  for (const ColorMode mode : {ColorMode::Palette256, ColorMode::Monochrome}) {
    for (const Case& c : cases) {
      Renderer renderer(TerminalCapabilities{.colors = mode,
                                             .cursor = CursorStyle::ShapeSequence,
                                             .backgroundErase = true,
                                             .eraseCharacters = true,
                                             .repeatCharacter = c.terminfo});
      VirtualTerminal terminal;
      terminal.Feed(renderer.Begin());
      const std::string question = renderer.AskWhetherRepeats();
      EXPECT_EQ(question.empty(), !c.terminfo) << c.what;
      terminal.Feed(question);
      int row = 0, column = 0;
      if (c.report) {
        std::tie(row, column) = *c.report;
      } else if (c.terminfo) {
        ASSERT_EQ(std::sscanf(terminal.TakeAnswers().c_str(), "\x1b[%d;%dR", &row, &column), 2) << c.what;
      }
      if (row != 0) renderer.CursorReported(row, column);
      // The question leaves the cleared screen as it was.
      ScreenGrid grid = Filled(' ', 0x07);
      for (std::size_t at = 10; at < 40; ++at) grid[5][at].character = '-';
      const std::string bytes = renderer.Frame(grid, kHidden);
      terminal.Feed(bytes);
      EXPECT_TRUE(Shows(terminal, grid, mode)) << c.what;
      EXPECT_EQ(bytes.find("-\x1b[29b") != std::string::npos, c.repeats) << c.what;
    }
  }
}

TEST(Renderer, TheWholeScreenIsErasedOnlyWhereThatTakesFewerBytes) {
  // Text that stays on the top rows, and the rows below it changing to blanks:
  // most cells change, but an erase would have the text drawn again.
  ScreenGrid before = Filled('.', 0x1F);
  for (std::size_t row = 0; row < 10; ++row)
    for (std::size_t column = 0; column < kScreenColumns; ++column)
      before[row][column].character = static_cast<std::uint8_t>('a' + (row + column) % 26);
  ScreenGrid after = before;
  for (std::size_t row = 10; row < kScreenRows; ++row) after[row].fill(Cell{' ', 0x1F});
  // And every row going blank: then the erase is shorter.
  ScreenGrid blank = Filled(' ', 0x1F);
  for (const auto& [target, erased] : {std::pair{&after, false}, std::pair{&blank, true}}) {
    Renderer renderer(TerminalCapabilities{ColorMode::Palette256, CursorStyle::ShapeSequence, true, true});
    VirtualTerminal terminal;
    terminal.Feed(Start(renderer, before));
    const std::string bytes = renderer.Frame(*target, kHidden);
    terminal.Feed(bytes);
    EXPECT_TRUE(Shows(terminal, *target, ColorMode::Palette256));
    EXPECT_EQ(bytes.find("\x1b[2J") != std::string::npos, erased) << bytes.size() << " bytes";
    EXPECT_LT(bytes.size(), 200u);
  }
}

TEST(Renderer, TheUsersAltSettingIsTheSameAfterEveryEnd) {
  enum class Way { End, StopAndEnd, SizeNoticeAndEnd, EndAfterAStopOnly };
  for (const bool users : {false, true}) {
    for (const Way way : {Way::End, Way::StopAndEnd, Way::SizeNoticeAndEnd, Way::EndAfterAStopOnly}) {
      Renderer renderer = MakeRenderer(ColorMode::Sixteen);
      VirtualTerminal terminal;
      terminal.Feed(users ? "\x1b[?1036h" : "\x1b[?1036l");
      const ScreenGrid grid = Sampler();
      terminal.Feed(Start(renderer, grid));
      EXPECT_TRUE(terminal.altSendsEscape());
      if (way == Way::StopAndEnd || way == Way::EndAfterAStopOnly) {
        terminal.Feed(renderer.Suspend());
        EXPECT_EQ(terminal.altSendsEscape(), users) << "while stopped";
        // The shell may change it meanwhile; the later end gives back that.
        if (way == Way::EndAfterAStopOnly) terminal.Feed(users ? "\x1b[?1036l" : "\x1b[?1036h");
        terminal.Feed(Start(renderer, grid));
      }
      if (way == Way::SizeNoticeAndEnd) {
        terminal.Feed(renderer.SizeNotice(60, 20, "Ctrl+C"));
        terminal.Feed(Start(renderer, grid));
      }
      terminal.Feed(renderer.End(kHidden));
      const bool expected = way == Way::EndAfterAStopOnly ? !users : users;
      EXPECT_EQ(terminal.altSendsEscape(), expected) << users << " " << static_cast<int>(way);
      EXPECT_TRUE(terminal.errors().empty());
    }
  }
}

// The crash path's bytes are made once, at start; they must give the setting back
// whether the screen or the size notice was up when the crash came.
TEST(Renderer, TheUsersAltSettingSurvivesACrash) {
  for (const bool users : {false, true}) {
    for (const bool tooSmallAtStart : {false, true}) {
      Renderer renderer = MakeRenderer(ColorMode::Sixteen);
      VirtualTerminal terminal;
      terminal.Feed(users ? "\x1b[?1036h" : "\x1b[?1036l");
      const std::string crash = renderer.EmergencyReset();
      terminal.Feed(tooSmallAtStart ? renderer.SizeNotice(60, 20, "Ctrl+C") : Start(renderer, Sampler()));
      EXPECT_TRUE(terminal.altSendsEscape());
      terminal.Feed(crash);
      EXPECT_EQ(terminal.altSendsEscape(), users) << users << " " << tooSmallAtStart;
      EXPECT_FALSE(terminal.altModeRestoredUnsaved()) << users << " " << tooSmallAtStart;
      EXPECT_TRUE(terminal.errors().empty());
    }
  }
}

// A caller's screen taller than the rows drawn on (a pty the BBS made at 24
// rows, a caller of 25 or more): the rows below keep the terminal's own
// background whatever the screens are erased to, and the drawn rows are right.
TEST(Renderer, RowsBelowTheOnesDrawnOnKeepTheTerminalsOwnBackground) {
  for (const bool rowsBelow : {false, true}) {
    SCOPED_TRACE(rowsBelow ? "rows below" : "no rows below");
    Renderer renderer(TerminalCapabilities{ColorMode::Sixteen, CursorStyle::ShapeSequence, true});
    renderer.SetTerminalRows(24);
    renderer.SetEdgeErase(rowsBelow ? EdgeErase::OwnColours : EdgeErase::AnyColour);
    VirtualTerminal terminal(25, 80);
    terminal.Feed(Start(renderer, Sampler()));
    for (const int blank : {0x17, 0x40, 0x1E}) {
      ScreenGrid grid = Filled(' ', static_cast<std::uint8_t>(blank));
      for (std::size_t at = 0; at < 9; ++at)
        grid[0][35 + at] = Cell{static_cast<std::uint8_t>("VEXO-NODE"[at]), 0x1E};
      terminal.Feed(renderer.Frame(grid, kHidden));
      for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column) {
          const Cell& cell = grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
          ASSERT_EQ(terminal.At(row, column).glyph, static_cast<char32_t>(cell.character))
              << row << "," << column;
          // Every blank of these screens has a colour of its own.
          ASSERT_NE(terminal.At(row, column).background.kind, TerminalColour::Kind::Default)
              << row << "," << column;
        }
      bool ownBackground = true;
      for (int column = 1; column <= 80; ++column)
        ownBackground =
            ownBackground && terminal.At(25, column).background.kind == TerminalColour::Kind::Default;
      // Without rows below, the cheapest erase may well paint the 25th row.
      if (rowsBelow) {
        EXPECT_TRUE(ownBackground) << blank;
      }
    }
    EXPECT_TRUE(terminal.errors().empty());
  }
}

TEST(Renderer, AScreenMostlyOfOneBlankIsErasedWhereTheTerminalFillsWithItsBackground) {
  struct Case {
    ColorMode mode;
    bool backgroundErase;
    std::uint8_t blank;
    bool erased;
  };
  const Case cases[] = {
      {ColorMode::TrueColor, true, 0x17, true},    {ColorMode::TrueColor, false, 0x17, false},
      {ColorMode::Sixteen, true, 0x40, true},      {ColorMode::Monochrome, false, 0x07, true},
      {ColorMode::Monochrome, false, 0x70, false}, {ColorMode::Sixteen, true, 0x97, false},  // blinking
  };
  for (const Case& c : cases) {
    Renderer renderer(TerminalCapabilities{c.mode, CursorStyle::ShapeSequence, c.backgroundErase});
    VirtualTerminal terminal;
    // Another screen first, so that every cell changes.
    terminal.Feed(Start(renderer, Sampler()));
    ScreenGrid grid = Filled(' ', c.blank);
    for (std::size_t at = 0; at < 9; ++at)
      grid[0][35 + at] = Cell{static_cast<std::uint8_t>("VEXO-NODE"[at]), 0x1E};
    const std::string bytes = renderer.Frame(grid, kHidden);
    terminal.Feed(bytes);
    EXPECT_TRUE(Shows(terminal, grid, c.mode)) << int{c.blank};
    EXPECT_EQ(bytes.find("\x1b[2J") != std::string::npos, c.erased) << int{c.blank};
    EXPECT_EQ(bytes.size() < 200, c.erased) << int{c.blank} << ": " << bytes.size() << " bytes";
  }
}

TEST(Renderer, LongRunsOfBlanksAreErasedInPlaceWhereTheTerminalCan) {
  struct Case {
    ColorMode mode;
    bool backgroundErase, eraseCharacters;
    std::uint8_t inside;
    bool erased;
  };
  const Case cases[] = {
      {ColorMode::Palette256, true, true, 0x1F, true},   {ColorMode::Palette256, true, false, 0x1F, false},
      {ColorMode::Palette256, false, true, 0x1F, false}, {ColorMode::Monochrome, false, true, 0x07, true},
      {ColorMode::Monochrome, false, true, 0x70, false},
  };
  for (const Case& c : cases) {
    Renderer renderer(
        TerminalCapabilities{c.mode, CursorStyle::ShapeSequence, c.backgroundErase, c.eraseCharacters});
    VirtualTerminal terminal;
    ScreenGrid grid = Filled('.', 0x30);
    terminal.Feed(Start(renderer, grid));
    // A window: a frame, a blank inside, a shadow of full blocks.
    for (std::size_t row = 5; row < 12; ++row) {
      for (std::size_t column = 10; column < 60; ++column)
        grid[row][column] =
            Cell{static_cast<std::uint8_t>(column == 10 || column == 59 ? 0xBA : ' '), c.inside};
      grid[row][60] = grid[row][61] = Cell{0xDB, 0x00};
    }
    const std::string bytes = renderer.Frame(grid, kHidden);
    terminal.Feed(bytes);
    EXPECT_TRUE(Shows(terminal, grid, c.mode)) << int{c.inside};
    EXPECT_EQ(bytes.find("48X") != std::string::npos, c.erased) << int{c.inside};
  }
}

// An ANSI-BBS client: code page 437, its own sequences only, and the
// terminal's answer whether it repeats.
Renderer AnsiBbsRenderer(ColorMode mode) {
  TerminalCapabilities capabilities = AnsiBbsCapabilities();
  capabilities.colors = mode;
  return Renderer(capabilities, std::make_shared<const OutputCharset>(Cp437Charset()));
}

VirtualTerminal AnsiBbsTerminal(int rows = kScreenRows) {
  return VirtualTerminal(rows, kScreenColumns, testing::TerminalCharset::Cp437, testing::Emulation::AnsiBbs);
}

::testing::AssertionResult ShowsOnAnsiBbs(const VirtualTerminal& terminal, const ScreenGrid& grid,
                                          ColorMode mode) {
  const std::string difference = testing::AnsiBbsScreenDifference(terminal, grid, mode);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

// The final bytes of the control sequences in the bytes, each once.
std::set<char> SequencesSent(const std::string& bytes) {
  std::set<char> finals;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;?", at + 2);
    if (end != std::string::npos) finals.insert(bytes[end]);
  }
  return finals;
}

// Every glyph and attribute, most cells changed, a few (the last row's last cell
// among them), a screen erased whole, runs that REP or ECH would draw, cursor
// moves that CHA, VPA or ESC M would make, and every way out: all drawn with what
// every ANSI-BBS client reads alike, whether or not it repeats. The client fails
// on anything else.
TEST(Renderer, AnAnsiBbsClientIsDrawnOnlyWithWhatItsKindAllRead) {
  const ScreenGrid sampler = Sampler();
  ScreenGrid changed = sampler;
  for (auto& line : changed)
    for (Cell& cell : line) cell.character = static_cast<std::uint8_t>(cell.character ^ 0x55);
  ScreenGrid few = changed;
  for (const auto& [row, column] : {std::pair{0, 0}, {0, 79}, {11, 40}, {24, 0}, {24, 78}, {24, 79}})
    few[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = Cell{'#', 0x4E};
  // Blanks with a mark at each row's end, which no EL can draw: erased whole.
  ScreenGrid window = Filled(' ', 0x17);
  for (std::size_t row = 0; row + 1 < kScreenRows; ++row) window[row][79].character = '|';
  for (std::size_t row = 5; row < 12; ++row)
    for (std::size_t column = 10; column < 60; ++column) window[row][column] = Cell{'-', 0x9F};
  ScreenGrid cleared = Filled(' ', 0x17);
  for (std::size_t row = 0; row + 1 < kScreenRows; ++row) cleared[row][79].character = '|';
  ScreenGrid back = cleared, up = cleared, farUp = cleared;
  back[11][59].character = 'b';
  up[11][59].character = 'u';
  farUp[19][9].character = 'f';
  struct Step {
    const ScreenGrid* grid;
    CursorState cursor;
  };
  const Step steps[] = {
      {&sampler, {25, 80, CursorShape::Underline}},
      {&changed, {25, 80, CursorShape::Underline}},
      {&few, {25, 80, CursorShape::Underline}},
      {&window, {25, 80, CursorShape::Underline}},
      {&cleared, {25, 80, CursorShape::Underline}},
      {&back, {12, 3, CursorShape::Underline}},   // far back along the row
      {&up, {11, 2, CursorShape::Underline}},     // a row up, then back
      {&farUp, {2, 11, CursorShape::Underline}},  // far up the same column
      {&sampler, {25, 80, CursorShape::Underline}},
  };
  for (const ColorMode mode : {ColorMode::Sixteen, ColorMode::Monochrome}) {
    for (const bool repeats : {true, false}) {
      SCOPED_TRACE(std::string(mode == ColorMode::Sixteen ? "colours" : "monochrome") +
                   (repeats ? ", a client that repeats" : ", a client that does not"));
      Renderer renderer = AnsiBbsRenderer(mode);
      VirtualTerminal terminal = AnsiBbsTerminal();
      terminal.Feed(renderer.EmergencyReset());
      terminal.Feed(renderer.Begin());
      terminal.Feed(renderer.AskWhetherRepeats());
      ASSERT_EQ(terminal.TakeAnswers(), "\x1b[25;4R");
      // One that takes REP for nothing has the cursor after the first blank.
      renderer.CursorReported(kScreenRows, repeats ? 4 : 2);
      std::set<char> sent;
      bool erasedWhole = false;
      for (const Step& step : steps) {
        const std::string bytes = renderer.Frame(*step.grid, step.cursor);
        terminal.Feed(bytes);
        EXPECT_TRUE(ShowsOnAnsiBbs(terminal, *step.grid, mode));
        EXPECT_EQ(terminal.cursorRow(), step.cursor.row);
        EXPECT_EQ(terminal.cursorColumn(), step.cursor.column);
        const std::set<char> finals = SequencesSent(bytes);
        sent.insert(finals.begin(), finals.end());
        erasedWhole = erasedWhole || bytes.find("\x1b[2J") != std::string::npos;
      }
      EXPECT_EQ(sent.contains('b'), repeats);
      EXPECT_TRUE(erasedWhole);
      EXPECT_TRUE(terminal.cursorVisible());
      terminal.Feed(renderer.Suspend());
      terminal.Feed(Start(renderer, few));
      terminal.Feed(renderer.SizeNotice(60, 20, "Ctrl+C"));
      terminal.Feed(Start(renderer, changed, steps[0].cursor));
      terminal.Feed(renderer.End(CursorState{25, 1, CursorShape::Hidden}));
      EXPECT_TRUE(ShowsOnAnsiBbs(terminal, changed, mode));
      EXPECT_TRUE(terminal.cursorVisible());
    }
  }
}

// Bold is the bright foreground, and nothing is turned off but by a reset.
TEST(Renderer, AnAnsiBbsClientsColoursAreChangedInAnsiSysWords) {
  struct Case {
    ColorMode mode;
    std::uint8_t from, to;
    const char* sgr;
  };
  const Case cases[] = {
      {ColorMode::Sixteen, 0x07, 0x0F, "\x1b[1m"},
      {ColorMode::Sixteen, 0x17, 0x1F, "\x1b[1m"},
      {ColorMode::Sixteen, 0x1E, 0x1F, "\x1b[37m"},
      {ColorMode::Sixteen, 0x1F, 0x4E, "\x1b[33;41m"},
      {ColorMode::Sixteen, 0x0F, 0x07, "\x1b[0;37;40m"},
      {ColorMode::Sixteen, 0x4E, 0x17, "\x1b[0;37;44m"},
      {ColorMode::Sixteen, 0x1F, 0x9F, "\x1b[5m"},
      {ColorMode::Sixteen, 0x9F, 0x1F, "\x1b[0;1;37;44m"},
      // Monochrome's reverse looks are colours: black and dark grey on light grey.
      {ColorMode::Monochrome, 0x07, 0x70, "\x1b[30;47m"},
      {ColorMode::Monochrome, 0x0F, 0x78, "\x1b[30;47m"},
      {ColorMode::Monochrome, 0x78, 0x07, "\x1b[0;37;40m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Renderer renderer = AnsiBbsRenderer(c.mode);
    VirtualTerminal terminal = AnsiBbsTerminal();
    ScreenGrid grid = Filled('x', c.from);
    terminal.Feed(Start(renderer, grid));
    // One cell more in the first colours, so that they are the ones set.
    grid[2][2].character = 'z';
    terminal.Feed(renderer.Frame(grid, kHidden));
    grid[4].fill(Cell{'y', c.to});
    const std::string bytes = renderer.Frame(grid, kHidden);
    terminal.Feed(bytes);
    EXPECT_TRUE(ShowsOnAnsiBbs(terminal, grid, c.mode));
    const std::size_t sgr = bytes.find("\x1b[", bytes.find('H'));
    ASSERT_NE(sgr, std::string::npos);
    EXPECT_EQ(bytes.substr(sgr, bytes.find('m', sgr) + 1 - sgr), c.sgr);
  }
}

// EL clears blanks to the row's end; the last row's last cell, which a glyph
// would scroll, only ever shows its background.
TEST(Renderer, AnAnsiBbsClientsRowsEndInAnErase) {
  struct Case {
    const char* what;
    std::size_t row, from, to;  // blanks in columns from to to, 0-based
    std::uint8_t last;          // the row's last cell
    bool erased;
  };
  const Case cases[] = {
      {"blanks to the end of a row", 8, 40, 79, ' ', true},
      {"blanks short of the end", 8, 40, 78, 'x', false},
      {"blanks to the end of the last row", 24, 40, 79, ' ', true},
      {"the last row's last cell alone", 24, 79, 79, ' ', true},
      {"a glyph in the last row's last cell", 24, 40, 78, 'y', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer renderer = AnsiBbsRenderer(ColorMode::Sixteen);
    VirtualTerminal terminal = AnsiBbsTerminal();
    ScreenGrid grid = Filled('x', 0x1F);
    terminal.Feed(Start(renderer, grid));
    for (std::size_t column = c.from; column <= c.to; ++column) grid[c.row][column] = Cell{' ', 0x17};
    grid[c.row][79] = Cell{c.last, 0x17};
    const std::string bytes = renderer.Frame(grid, kHidden);
    terminal.Feed(bytes);
    EXPECT_TRUE(ShowsOnAnsiBbs(terminal, grid, ColorMode::Sixteen));
    EXPECT_EQ(bytes.find("\x1b[K") != std::string::npos, c.erased);
    if (c.last == ' ') {
      EXPECT_LT(bytes.size(), 20u) << "the blanks were written";
    }
  }
  // On 24 rows the last row is the 24th.
  Renderer renderer = AnsiBbsRenderer(ColorMode::Sixteen);
  renderer.SetTerminalRows(24);
  VirtualTerminal terminal = AnsiBbsTerminal(24);
  terminal.Feed(Start(renderer, Sampler()));
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors()[0];
  EXPECT_EQ(terminal.At(24, 80).glyph, U' ');
  EXPECT_EQ(terminal.At(24, 79).glyph, Cp437ToUnicode(Sampler()[23][78].character));
}

// A caller whose size nobody told may have rows and columns beyond the screen:
// erases run to the terminal's edges only in its own colours, so those keep its
// own background, and every cell of the screen is drawn all the same but the
// last one, which only an erase may draw there: that one is drawn once such an
// erase may be sent.
TEST(Renderer, WhereTheViewMayNotBeTheWholeTerminalErasesToItsEdgesAreInItsOwnColours) {
  ScreenGrid grid = Filled(' ', 0x1F);
  for (std::size_t at = 0; at < 9; ++at)
    grid[0][35 + at] = Cell{static_cast<std::uint8_t>("VEXO-NODE"[at]), 0x1E};
  Renderer renderer = AnsiBbsRenderer(ColorMode::Sixteen);
  renderer.SetEdgeErase(EdgeErase::OwnColours);
  VirtualTerminal larger(kScreenRows + 1, kScreenColumns + 1, testing::TerminalCharset::Cp437,
                         testing::Emulation::AnsiBbs);
  larger.Feed(Start(renderer, grid));
  ScreenGrid left = grid;
  left[kScreenRows - 1][kScreenColumns - 1] = Cell{' ', 0x07};
  for (int row = 1; row <= kScreenRows + 1; ++row)
    EXPECT_EQ(larger.At(row, kScreenColumns + 1).background.value, 0u) << "column 81 of row " << row;
  for (int column = 1; column <= kScreenColumns + 1; ++column)
    EXPECT_EQ(larger.At(kScreenRows + 1, column).background.value, 0u) << "row 26 column " << column;
  EXPECT_EQ(larger.At(kScreenRows, kScreenColumns).background.value, 0u) << "the last cell left";
  EXPECT_EQ(larger.At(kScreenRows, kScreenColumns - 1).background.value, 4u) << "PC blue is ANSI 4";
  EXPECT_TRUE(larger.errors().empty()) << larger.errors().front();

  // On a terminal of the screen's size, which tells it later.
  Renderer told = AnsiBbsRenderer(ColorMode::Sixteen);
  told.SetEdgeErase(EdgeErase::OwnColours);
  VirtualTerminal exact = AnsiBbsTerminal();
  exact.Feed(Start(told, grid));
  EXPECT_TRUE(ShowsOnAnsiBbs(exact, left, ColorMode::Sixteen));
  exact.TakeWrittenCells();
  told.SetEdgeErase(EdgeErase::AnyColour);
  exact.Feed(told.Frame(grid, kHidden));
  EXPECT_EQ(exact.TakeWrittenCells(), (std::set<std::pair<int, int>>{{kScreenRows, kScreenColumns}}));
  EXPECT_TRUE(ShowsOnAnsiBbs(exact, grid, ColorMode::Sixteen));
  EXPECT_TRUE(exact.errors().empty()) << exact.errors().front();
}

TEST(Renderer, EmergencyResetLeavesTheLineDrawingSet) {
  const Renderer renderer(TerminalCapabilities{}, std::make_shared<const OutputCharset>(
                                                      NarrowCharset(testing::XtermLineDrawing(), {})));
  VirtualTerminal terminal(25, 80, testing::TerminalCharset::Latin1);
  terminal.Feed("\x1b(0");
  terminal.Feed(renderer.EmergencyReset());
  EXPECT_FALSE(terminal.lineDrawing());
  terminal.Feed("$");
  EXPECT_EQ(terminal.At(25, 1), Plain(U'$'));
}

}  // namespace
}  // namespace vexo
