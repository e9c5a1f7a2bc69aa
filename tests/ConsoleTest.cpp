#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "console/Keys.h"
#include "console/LineInput.h"
#include "screen/Menu.h"
#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

using ConsoleWriting = ConsoleTest;

TEST_F(ConsoleWriting, AttributeByteKeepsBlinkBackgroundModEightForegroundModSixteen) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  };
  for (const Case& c : {Case{7, 0, 0x07}, Case{15, 1, 0x1F}, Case{30, 8, 0x8E}, Case{0, 7, 0x70},
                        Case{16, 15, 0xF0}, Case{14, 4, 0x4E}}) {
    console.SetColors(c.foreground, c.background);
    console.PlaceCursor(1, 1);
    console.WriteText("x");
    EXPECT_EQ(AttributeAt(1, 1), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST_F(ConsoleWriting, EmptyTextChangesNothingEvenAtThePendingWrap) {
  console.PlaceCursor(3, 80);
  console.WriteText("A");
  ASSERT_EQ(console.cursorColumn(), 81);
  console.WriteText("");
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorColumn(), 81);
  console.WriteText("B");
  EXPECT_EQ(Row(4, 1, 1), "B");
}

TEST_F(ConsoleWriting, EightyCharacterLineFromColumnOneEndsOnceNotTwice) {
  console.PlaceCursor(2, 1);
  console.WriteLine(std::string(80, '='));
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(Row(2), std::string(80, '='));
}

TEST_F(ConsoleWriting, FitTestMovesATextThatDoesNotFitToTheNextRow) {
  console.PlaceCursor(5, 75);
  console.WriteText("0123456789");
  EXPECT_EQ(Row(5, 75, 80), "      ");
  EXPECT_EQ(Row(6, 1, 10), "0123456789");

  console.PlaceCursor(7, 71);
  console.WriteText("0123456789");
  EXPECT_EQ(Row(7, 71, 80), "0123456789");
  EXPECT_EQ(console.cursorColumn(), 81);
}

TEST_F(ConsoleWriting, TextLongerThanARowWrapsFromColumnOne) {
  console.PlaceCursor(10, 1);
  console.WriteText(std::string(85, 'w'));
  EXPECT_EQ(Row(11, 1, 6), "wwwww ");
  EXPECT_EQ(console.cursorRow(), 11);
  EXPECT_EQ(console.cursorColumn(), 6);
}

TEST_F(ConsoleWriting, CharactersWithoutFitTestContinueOnTheRow) {
  console.PlaceCursor(5, 75);
  console.WriteCharacters("0123456789");
  EXPECT_EQ(Row(5, 75, 80), "012345");
  EXPECT_EQ(Row(6, 1, 4), "6789");
}

TEST_F(ConsoleWriting, LineEndOnRowTwentyFourScrollsRowsOneToTwentyFour) {
  console.PlaceCursor(1, 1);
  console.WriteText("first");
  console.PlaceCursor(2, 1);
  console.WriteText("second");
  console.PlaceCursor(25, 1);
  console.WriteText("status");
  console.SetColors(15, 4);
  console.PlaceCursor(24, 1);
  console.WriteLine("bottom");
  EXPECT_EQ(Row(1, 1, 6), "second");
  EXPECT_EQ(Row(23, 1, 6), "bottom");
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(AttributeAt(24, 1), MakeAttribute(15, 4)) << "the new row takes the current colours";
  EXPECT_EQ(Row(25, 1, 6), "status");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.scrollCount(), 1u);
}

TEST_F(ConsoleWriting, LineEndOnRowTwentyFiveScrollsTheAreaAboveAndKeepsRowTwentyFive) {
  console.PlaceCursor(24, 1);
  console.WriteText("above");
  console.PlaceCursor(25, 1);
  console.WriteLine("status");
  EXPECT_EQ(Row(23, 1, 5), "above");
  EXPECT_EQ(Row(25, 1, 6), "status");
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleWriting, ClearScreenFillsAllRowsInTheCurrentColoursAndHomesTheCursor) {
  console.PlaceCursor(25, 80);
  console.WriteText("x");
  console.SetColors(15, 4);
  console.ClearScreen();
  for (const int row : {1, 13, 25}) {
    EXPECT_EQ(Row(row), std::string(80, ' '));
    EXPECT_EQ(AttributeAt(row, 80), 0x4F);
  }
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleWriting, PlaceCursorAcceptsTheScreenAndRefusesAnythingElse) {
  EXPECT_FALSE(Ends([&] { console.PlaceCursor(25, 1); }));
  EXPECT_FALSE(Ends([&] { console.PlaceCursor(1, 80); }));
  for (const auto& place : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}})
    EXPECT_TRUE(Ends([&] { console.PlaceCursor(place.first, place.second); }))
        << place.first << "," << place.second;
  EXPECT_EQ(EndingReport([&] { console.PlaceCursor(26, 1); }),
            "Illegal function call in module VEXONODE at address 0001:1A01");
}

TEST_F(ConsoleWriting, SetColorsRefusesValuesOutsideTheirRanges) {
  EXPECT_EQ(EndingReport([&] { console.SetColors(32, 0); }),
            "Illegal function call in module VEXONODE at address 0002:2000");
}

TEST_F(ConsoleWriting, ColoursOutOfRangeLeaveTheCurrentOnesAlone) {
  console.SetColors(30, 8);
  EXPECT_TRUE(Ends([&] { console.SetColors(7, 16); }));
  EXPECT_EQ(console.foreground(), 30);
  EXPECT_EQ(console.background(), 8);
}

TEST(ConsoleUpperCase, OnlyLettersAToZChange) {
  EXPECT_EQ(Console::UpperCase("abc xyz 09,.\x81\xe1"), "ABC XYZ 09,.\x81\xe1");
  EXPECT_EQ(Console::UpperCase("y"), "Y");
}

using ConsoleKeys = ConsoleTest;

TEST_F(ConsoleKeys, PollGivesNothingOrTheWholeKey) {
  keyboard.Idle(1);
  keyboard.Extended(scancode::kUp);
  keyboard.Extended(scancode::kAltF1);
  keyboard.Type("\x03");
  EXPECT_EQ(console.PollKey(), std::nullopt);
  EXPECT_EQ(console.PollKey(), KeyCode::Extended(72));
  EXPECT_EQ(console.PollKey(), KeyCode::Extended(104));
  EXPECT_EQ(console.PollKey(), KeyCode::Character(3));
}

TEST_F(ConsoleKeys, WaitForKeyReturnsZeroForAnExtendedKeyAndUsesItUp) {
  keyboard.Extended(scancode::kUp);
  keyboard.Idle(3);
  keyboard.Type("a");
  EXPECT_EQ(console.WaitForKey(), 0);
  EXPECT_EQ(console.WaitForKey(), 'a');
  EXPECT_TRUE(WaitsOnceAfterEachEmptyPoll(keyboard.trace)) << keyboard.trace;
}

TEST_F(ConsoleKeys, EndOfInputEndsTheProgramWithoutAReport) {
  EXPECT_TRUE(Ends([&] { console.WaitForKey(); }));
  EXPECT_EQ(Row(1), std::string(80, ' '));
}

// Each way a poll can end the run, at each kind of wait: a hang-up ends it as
// SIGHUP, the call's time over as the program's own end without the letter, an
// ending signal as that signal; the end of the keys quietly at a key wait and
// with its report in an answer line. Each but the last leaves the cursor below
// the last screen.
TEST(ConsoleEnds, EachEndOfAPollEndsTheRunItsOwnWayAtEveryWait) {
  struct End {
    const char* what;
    KeyPoll poll;
    int signal;
  };
  const End ends[] = {
      {"a hang-up", KeyPoll::Ending(KeyPoll::Status::HangUp), SIGHUP},
      {"the call's time over", KeyPoll::Ending(KeyPoll::Status::TimeOver), 0},
      {"SIGTERM", KeyPoll::EndingSignal(SIGTERM), SIGTERM},
      {"the end of the keys", KeyPoll::Ending(KeyPoll::Status::EndOfInput), 0},
  };
  struct Wait {
    const char* where;
    std::function<void(Console&)> wait;
    bool answerLine;
  };
  const Wait waits[] = {
      {"key wait", [](Console& console) { console.WaitForKey(); }, false},
      {"poll", [](Console& console) { console.PollKey(); }, false},
      {"answer line", [](Console& console) { ReadLine(console, "Name? "); }, true},
  };
  for (const End& end : ends) {
    for (const Wait& wait : waits) {
      SCOPED_TRACE(std::string(end.what) + " at a " + wait.where);
      ScriptedKeyboard keyboard;
      RecordingDisplay display;
      FakeFileSystem files;
      keyboard.EndAfterKeys(end.poll);
      Console console(display, keyboard, files);
      console.PlaceCursor(7, 1);
      const bool reported = end.poll.status == KeyPoll::Status::EndOfInput && wait.answerLine;
      try {
        wait.wait(console);
        FAIL() << "did not end";
      } catch (const ProgramEnd& ended) {
        EXPECT_EQ(ended.signal, end.signal);
        EXPECT_EQ(ended.failed, reported);
      }
      console.Finish();
      const bool ownEnd = end.poll.status == KeyPoll::Status::EndOfInput;
      if (reported) {
        EXPECT_NE(ScreenAsText(console.grid()).find("Input past end of file"), std::string::npos);
      } else if (!ownEnd) {
        EXPECT_EQ(display.lastCursor.row, kScreenRows);
      }
    }
  }
}

// The terminal's interrupt character ends the program as SIGINT would, with the
// cursor below the last screen, except in an answer line, where it is the break
// key; a plain byte 3 from a file keeps its meaning everywhere.
TEST(ConsoleInterrupt, EndsTheRunExceptInAnAnswerLine) {
  struct Case {
    const char* where;
    std::function<void(Console&)> wait;
    bool breaks;  // else it ends as SIGINT would
  };
  MenuRequest menu{
      .choices = {"Yes", "No"}, .count = 2, .leftColumn = 20, .rightColumn = 60, .topRow = 10, .colors = {}};
  const std::vector<Case> cases = {
      {"key wait", [](Console& console) { console.WaitForKey(); }, false},
      {"poll", [](Console& console) { console.PollKey(); }, false},
      {"menu", [&](Console& console) { static_cast<void>(ChooseFromMenu(console, menu)); }, false},
      {"answer line", [](Console& console) { ReadLine(console, "Name? "); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    for (const bool typedInteractively : {false, true}) {
      ScriptedKeyboard keyboard;
      RecordingDisplay display;
      keyboard.redirected = display.redirected = !typedInteractively;
      FakeFileSystem files;
      Console console(display, keyboard, files);
      console.PlaceCursor(7, 1);
      keyboard.Interrupt();
      keyboard.Type("k");
      try {
        c.wait(console);
        FAIL() << "did not end";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.signal, c.breaks ? 0 : SIGINT);
        EXPECT_EQ(end.failed, c.breaks);
      }
      console.Finish();
      if (c.breaks) {
        EXPECT_NE(ScreenAsText(console.grid()).find("Name? *Break*"), std::string::npos);
      } else {
        EXPECT_EQ(display.lastCursor.row, kScreenRows);
        EXPECT_EQ(display.lastCursor.column, 1);
      }
    }
  }
}

TEST(ConsoleInterrupt, AtTheKeyWaitAfterABreakEndsAsSigintWould) {
  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  keyboard.redirected = display.redirected = false;
  FakeFileSystem files;
  Console console(display, keyboard, files);
  keyboard.Type("ab\x03");
  keyboard.Idle(1);
  keyboard.Interrupt();
  try {
    ReadLine(console, "? ");
    FAIL() << "did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.signal, SIGINT);
  }
  EXPECT_NE(ScreenAsText(console.grid()).find("Hit any key to return to system"), std::string::npos);
}

TEST_F(ConsoleKeys, APlainByteThreeIsAKeyAtEveryWait) {
  keyboard.Type("\x03\x03");
  EXPECT_EQ(console.WaitForKey(), 3);
  EXPECT_EQ(console.PollKey(), KeyCode::Character(3));
}

TEST_F(ConsoleKeys, TheScreenIsPresentedBeforeAWaitOnlyWhenItChanged) {
  keyboard.Type("abc");
  console.WriteText("x");
  console.WaitForKey();
  console.WaitForKey();
  EXPECT_EQ(display.presents, 1);
  console.WriteText("y");
  console.WaitForKey();
  EXPECT_EQ(display.presents, 2);
}

TEST_F(ConsoleKeys, BiosByteComesFromTheDisplay) {
  EXPECT_EQ(console.ReadBiosByte(0x463), 0xD4);
  display.color = false;
  EXPECT_EQ(console.ReadBiosByte(0x463), 180);
}

}  // namespace
}  // namespace vexo::testing
