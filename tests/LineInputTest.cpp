#include <gtest/gtest.h>

#include "console/LineEditor.h"
#include "console/LineInput.h"
#include "support/ConsoleFixture.h"
#include "support/KeyPresses.h"

namespace vexo::testing {
namespace {

class LineInput : public ConsoleTest {
 protected:
  std::string Read(const std::string& keys, const char* prompt = "? ") {
    keyboard.Type(keys);
    console.PlaceCursor(5, 10);
    return ReadLine(console, prompt);
  }
};

TEST_F(LineInput, EditingKeysGiveTheLineTheyShouldAndTheScreenShowsIt) {
  struct Case {
    std::string keys;
    std::string item;
  };
  const Case cases[] = {
      {"abc" + kLeft + kLeft + "X\r", "aXc"},
      {"abc" + kLeft + kIns + "X\r", "abXc"},
      {"abc" + kIns + kLeft + "X\r", "abX"},  // Left switches insert off
      {"ab\x1d\x1d"
       "X\r",
       "Xb"},                                     // Ctrl+] is Left
      {"ab" + kRight + kRight + "c\r", "ab  c"},  // Right at the end adds a blank
      {"ab\x1c"
       "c\r",
       "ab c"},  // Ctrl+\ is Right
      {"abc" + kHome + "X\r", "Xbc"},
      {"abc\x0bX\r", "Xbc"},  // Ctrl+K
      {"abc" + kHome + kEnd + "X\r", "abcX"},
      {"abc" + kHome + "\x0eX\r", "abcX"},  // Ctrl+N
      {"one two" + kCtrlLeft + "X\r", "one Xwo"},
      {"one two" + kCtrlLeft + kCtrlLeft + "X\r", "Xne two"},
      {"one two\x02\x02X\r", "Xne two"},  // Ctrl+B
      {"one two" + kHome + kCtrlRight + "X\r", "one Xwo"},
      {"one two" + kHome + "\x06\x06X\r", "one twoX"},  // Ctrl+F, past the last word to the end
      {"abc\b\r", "ab"},
      {"abc" + kHome + "\bX\r", "Xc"},  // Backspace at the start takes the character under the cursor
      {"abc" + kHome + kDel + "\r", "bc"},
      {"abc" + kEnd + kDel + "\r", "abc"},
      {"abc\x1bxy\r", "xy"},
      {"abc\x15xy\r", "xy"},  // Ctrl+U
      {"abcdef" + kLeft + kLeft + kCtrlEnd + "\r", "abcd"},
      {"abcdef" + kLeft + kLeft + "\x05\r", "abcd"},  // Ctrl+E
      {"ab\tc\r", "ab      c"},  // Tab to the next multiple of 8 counted from the start of the line
      {"12345678\tx\r", "12345678        x"},
      {"\"\tx\"\r", "       x"},
      {"ab" + kUp + kDown + kPgUp + kPgDn + kAltX +
           "\x01"
           "c\r",
       "abc"},
      {"ab" + kF1 + kF10 + "c\r", "abc"},
  };
  for (const Case& c : cases) {
    console.ClearScreen();
    EXPECT_EQ(Read(c.keys), c.item) << "keys: " << c.keys;
  }
}

TEST_F(LineInput, EditingInTheMiddleRedrawsTheRestOfTheLine) {
  Read("abcdef" + kHome + kDel + kDel + kIns + "XYZ\r");
  EXPECT_EQ(Row(5, 10, 20), "? XYZcdef  ");
}

TEST_F(LineInput, KeysWithoutMeaningRingTheBellAndFunctionKeysDoNothing) {
  Read("a" + kUp + kDown + kPgUp + kPgDn + kAltX + "\x01" + kF1 + kF10 + "\r");
  EXPECT_EQ(display.bells, 6);
}

TEST_F(LineInput, CursorIsAnUnderlineInOvertypeABlockInInsertAndHiddenAfter) {
  console.PlaceCursor(5, 10);
  keyboard.Type("a" + kIns + kLeft + "\r");
  ReadLine(console, "? ");
  std::vector<CursorState> expected = {{5, 12, CursorShape::Underline},
                                       {5, 13, CursorShape::Underline},
                                       {5, 13, CursorShape::HalfBlock},
                                       {5, 12, CursorShape::Underline}};
  EXPECT_EQ(display.presentedCursors, expected);
  EXPECT_EQ(console.cursorShape(), CursorShape::Hidden);
}

TEST_F(LineInput, LineTakesTwoHundredFiftyFiveCharactersAndBellsTheNext) {
  const std::string full(255, 'x');
  EXPECT_EQ(Read(full + "yz\r"), full);
  EXPECT_EQ(display.bells, 2);
  console.ClearScreen();
  display.bells = 0;
  EXPECT_EQ(Read(std::string(254, 'x') + kRight + kRight + "\r"), std::string(254, 'x'));
  EXPECT_EQ(display.bells, 1) << "Right adds one blank and then rings";
  console.ClearScreen();
  display.bells = 0;
  // The tab's fifth blank and the closing quote would pass the limit.
  EXPECT_EQ(Read("\"" + std::string(250, 'x') + "\t\"\r"), std::string(250, 'x') + "    ");
  EXPECT_EQ(display.bells, 2);
}

TEST_F(LineInput, EnterEndsTheLineAndTheCursorGoesToTheNextRow) {
  EXPECT_EQ(Read("word\r"), "word");
  EXPECT_EQ(Row(5, 10, 16), "? word ");
  EXPECT_EQ(console.cursorRow(), 6);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(LineInput, ALineEndingInColumnEightyEndsOnceNotTwice) {
  keyboard.Type(std::string(70, 'w') + "\r");
  console.PlaceCursor(5, 9);
  ReadLine(console, "? ");
  EXPECT_EQ(console.cursorRow(), 6);
}

TEST_F(LineInput, RedoFromStartStandsBelowTheQuestionAndThePromptComesBackAtColumnOne) {
  keyboard.Type("a,b\r\"x\" y\rgood\r");
  console.PlaceCursor(9, 40);
  EXPECT_EQ(ReadLine(console, "? "), "good");
  EXPECT_EQ(Line(9).substr(39), "? a,b");
  EXPECT_EQ(Line(10), "Redo from start");
  EXPECT_EQ(Line(11), "? \"x\" y");
  EXPECT_EQ(Line(12), "Redo from start");
  EXPECT_EQ(Line(13), "? good");
}

TEST_F(LineInput, LongLinesWrapAndScrollLikeWrittenText) {
  keyboard.Type(std::string(100, 'a') + kHome + kIns + "B\r");
  console.PlaceCursor(24, 1);
  console.SetColors(7, 0);
  EXPECT_EQ(ReadLine(console, "Q: ").size(), 101u);
  // The line wrapped onto row 24, scrolling once, and Enter on row 24 scrolled again.
  EXPECT_EQ(Row(22, 1, 5), "Q: Ba");
  EXPECT_EQ(Line(23), std::string(24, 'a'));
  EXPECT_EQ(Line(24), "");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.scrollCount(), 2u);
}

TEST_F(LineInput, BreakWritesBehindTheTypedTextAndEnds) {
  keyboard.Type("abc" + kHome + "\x03");
  console.PlaceCursor(7, 8);
  EXPECT_TRUE(Ends([&] { ReadLine(console, "Name? "); }));
  EXPECT_EQ(Line(7), "       Name? abc*Break*");
}

TEST_F(LineInput, InteractiveBreakAsksForAKeyToReturn) {
  keyboard.redirected = false;
  display.redirected = false;
  keyboard.Type("ab\x03");
  keyboard.Idle(1);
  keyboard.Type("k");
  console.PlaceCursor(7, 1);
  EXPECT_TRUE(Ends([&] { ReadLine(console, "? "); }));
  EXPECT_EQ(Line(7), "? ab*Break*");
  EXPECT_EQ(Line(8), "Hit any key to return to system");
  EXPECT_EQ(keyboard.pending(), 0u) << "the key was waited for";
}

TEST_F(LineInput, EndOfInputIsInputPastEndOfFile) {
  keyboard.Type("abc");
  console.PlaceCursor(7, 1);
  EXPECT_EQ(EndingReport([&] { ReadLine(console, "? "); }),
            "Input past end of file in module VEXONODE at address 0004:0000");
}

}  // namespace
}  // namespace vexo::testing
