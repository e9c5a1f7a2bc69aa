#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "screen/Menu.h"
#include "support/ConsoleFixture.h"
#include "support/KeyPresses.h"

namespace vexo::testing {
namespace {

const std::uint8_t kNormal = MakeAttribute(15, 2);
const std::uint8_t kHighlight = MakeAttribute(14, 0);

const std::string kEnter = "\r";

std::string Scan(std::uint8_t code) { return KeyCode::Extended(code).Bytes(); }

const TuneSchedule kWarningTune = {{1760, 25}, {0, 3}, {1976, 25}, {0, 3},
                                   {1760, 25}, {0, 3}, {1976, 25}, {0, 3}};

class Menu : public ConsoleTest {
 protected:
  std::optional<int> Choose(const std::vector<std::string>& choices, int count, std::string justification,
                            float left, float right, int top) {
    MenuRequest request = Request(choices, count, std::move(justification), left, right, top);
    return ChooseFromMenu(console, request);
  }
  static MenuRequest Request(const std::vector<std::string>& choices, int count, std::string justification,
                             float left, float right, int top) {
    return {.choices = choices,
            .count = count,
            .justification = std::move(justification),
            .leftColumn = left,
            .rightColumn = right,
            .topRow = top,
            .colors = {.normal = {15, 2}, .highlight = {14, 0}}};
  }

  // First and last column of the row shown in the highlight colours; {0, 0} for none.
  std::pair<int, int> Bar(int row) const {
    std::pair<int, int> bar{0, 0};
    for (int column = 1; column <= 80; ++column) {
      if (AttributeAt(row, column) != kHighlight) continue;
      if (bar.first == 0) bar.first = column;
      bar.second = column;
    }
    return bar;
  }

  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) keyboard.Type(key);
  }
};

TEST_F(Menu, BarsOfTheProgramsSevenQuestions) {
  struct Case {
    const char* question;
    float left, right;
    int top;
    std::size_t widest;
    int first, last;
  };
  for (const Case& c :
       {Case{"policy", 6, 56, 10, 44, 8, 53}, Case{"baud", 6, 40, 10, 5, 19, 25},
        Case{"modem", 32, 76, 7, 36, 34, 71}, Case{"error correction", 8, 58, 14, 49, 7, 57},
        Case{"continuous mail", 27, 66, 10, 3, 44, 48}, Case{"mail only", 20, 59, 14, 9, 34, 44},
        Case{"file requests", 4, 75, 11, 65, 6, 72}}) {
    FillWithDots();
    keyboard.Type(kEnter);
    EXPECT_EQ(Choose({"x", std::string(c.widest, 'w'), "yz"}, 3, "C", c.left, c.right, c.top), 1)
        << c.question;
    EXPECT_EQ(Bar(c.top), std::make_pair(c.first, c.last)) << c.question;
    for (int column = c.first; column <= c.last; ++column)
      EXPECT_EQ(AttributeAt(c.top, column), kHighlight) << c.question << " column " << column;
    EXPECT_EQ(Bar(c.top + 1), std::make_pair(0, 0)) << c.question;
    EXPECT_EQ(
        Row(c.top + 1).find('w') + 1,
        static_cast<std::size_t>(c.left + std::floor((c.right - c.left - static_cast<float>(c.widest)) / 2)))
        << c.question << ": the widest entry, centred";
  }
}

TEST_F(Menu, EnterStraightAwayReturnsTheFirstEntryAndLeavesTheBarOnIt) {
  FillWithDots();
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"300", "1200", "14400"}, 3, "C", 6, 40, 10), 1);
  EXPECT_EQ(Row(10, 18, 26), ".  300  .");
  EXPECT_EQ(Bar(10), std::make_pair(19, 25));
  EXPECT_EQ(Row(11, 19, 25), "..1200.") << "the other entries without a bar";
  EXPECT_EQ(AttributeAt(11, 21), kNormal);
  EXPECT_EQ(AttributeAt(11, 20), 0x07);
  EXPECT_EQ(console.foreground(), 14) << "the highlight colours stay in force";
  EXPECT_EQ(console.background(), 0);
  EXPECT_EQ(console.cursorRow(), 11);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(Menu, KeysMoveTheBarAndEnterChoosesTheEntryUnderIt) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int chosen;
  };
  const Case cases[] = {
      {"Down", {kDown}, 2},
      {"Down twice", {kDown, kDown}, 3},
      {"Up from the first wraps", {kUp}, 4},
      {"Down from the last wraps", {kDown, kDown, kDown, kDown}, 1},
      {"Down then Up", {kDown, kUp}, 1},
      {"End", {kEnd}, 4},
      {"PgDn", {kPgDn}, 4},
      {"Home", {kEnd, kHome}, 1},
      {"PgUp", {kDown, kDown, kPgUp}, 1},
      {"Home on the first", {kHome}, 1},
      // The scan codes 32 above the menu's keys upper-case to them.
      {"Alt+F1 acts as Up", {Scan(104)}, 4},
      {"Alt+F9 acts as Down", {Scan(112)}, 2},
      {"Ctrl+F10 acts as Home", {kEnd, Scan(103)}, 1},
      {"Alt+F8 acts as End", {Scan(111)}, 4},
      {"Alt+F2 acts as PgUp", {kEnd, Scan(105)}, 1},
      {"Alt+F10 acts as PgDn", {Scan(113)}, 4},
  };
  for (const Case& c : cases) {
    FillWithDots();
    Keys(c.keys);
    keyboard.Type(kEnter);
    EXPECT_EQ(Choose({"V.32", "V.32bis", "HST", "PEP"}, 4, "C", 32, 76, 7), c.chosen) << c.what;
    for (int entry = 1; entry <= 4; ++entry)
      EXPECT_EQ(Bar(6 + entry), entry == c.chosen ? std::make_pair(49, 57) : std::make_pair(0, 0))
          << c.what << ", entry " << entry;
    EXPECT_TRUE(display.tunes.empty()) << c.what;
  }
}

// Asked for, the cursor shows on the first character of the entry under the
// bar while a key is awaited, for a screen reader that follows it; chosen, the
// menu leaves it hidden where the bar's line end put it, as without.
TEST_F(Menu, TheAccessibleCursorStandsOnTheHighlightedEntryWhileAKeyIsAwaited) {
  for (const bool cursorOnBar : {true, false}) {
    SCOPED_TRACE(cursorOnBar ? "on the bar" : "hidden");
    display.presentedCursors.clear();
    Keys({kDown, "a", kDown, kEnter});
    MenuRequest request = Request({"V.32", "V.32bis", "HST", "PEP"}, 4, "C", 32, 76, 7);
    request.cursorOnBar = cursorOnBar;
    EXPECT_EQ(ChooseFromMenu(console, request), 3);
    std::vector<CursorState> shown = display.presentedCursors;
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    const std::vector<CursorState> onTheBar = {
        {7, 52, CursorShape::Underline}, {8, 50, CursorShape::Underline}, {9, 52, CursorShape::Underline}};
    if (cursorOnBar) {
      EXPECT_EQ(shown, onTheBar);
    } else {
      for (const CursorState& cursor : shown) EXPECT_EQ(cursor.shape, CursorShape::Hidden);
    }
    EXPECT_EQ(console.cursorShape(), CursorShape::Hidden);
    EXPECT_EQ(console.cursorRow(), 10);
    EXPECT_EQ(console.cursorColumn(), 1);
  }
}

TEST_F(Menu, EveryOtherKeyPlaysTheWarningTuneAndMovesNothing) {
  const std::vector<std::string> others = {"a",    "h", "P",   "5",    "\x1b", "\t",
                                           "\x03", kF1, kLeft, kRight, kIns,   kF11};
  FillWithDots();
  Keys(others);
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"Yes", "No"}, 2, "C", 27, 66, 10), 1);
  ASSERT_EQ(display.tunes.size(), others.size());
  for (const TuneSchedule& tune : display.tunes) EXPECT_EQ(tune, kWarningTune);
  EXPECT_EQ(Bar(10), std::make_pair(44, 48));
  EXPECT_EQ(Bar(11), std::make_pair(0, 0));
}

TEST_F(Menu, WaitingForAKeyAwaitsInputInsteadOfPollingAgainAndAgain) {
  keyboard.Idle(5);
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"Yes", "No"}, 2, "C", 27, 66, 10), 1);
  EXPECT_TRUE(WaitsOnceAfterEachEmptyPoll(keyboard.trace)) << keyboard.trace;
  EXPECT_EQ(keyboard.trace.back(), 'k') << "polls no more once it has its key";
}

TEST_F(Menu, RefusedParametersReturnNoChoiceAndLeaveScreenColoursAndCursorAlone) {
  struct Case {
    const char* what;
    int count;
    const char* justification;
    float left, right;
    int top;
    const char* writtenBack;
  };
  for (const Case& c :
       {Case{"count 1", 1, "C", 6, 56, 10, "C"}, Case{"count 24", 24, "C", 6, 56, 1, "C"},
        Case{"justification X", 2, "x", 6, 56, 10, "X"}, Case{"justification CL", 2, "cl", 6, 56, 10, "CL"},
        Case{"no justification", 2, "", 6, 56, 10, ""}, Case{"left 0.5", 2, "C", 0.5f, 56, 10, "C"},
        Case{"right 80.5", 2, "C", 6, 80.5f, 10, "C"}, Case{"top 0", 2, "C", 6, 56, 0, "C"},
        Case{"top 26", 2, "C", 6, 56, 26, "C"}}) {
    FillWithDots();
    console.SetColors(3, 5);
    console.PlaceCursor(4, 9);
    const ScreenGrid before = console.grid();
    MenuRequest request =
        Request(std::vector<std::string>(24, "entry"), c.count, c.justification, c.left, c.right, c.top);
    EXPECT_FALSE(MenuAccepts(request)) << c.what;
    EXPECT_EQ(ChooseFromMenu(console, request), std::nullopt) << c.what;
    EXPECT_EQ(request.justification, c.writtenBack) << c.what;
    EXPECT_TRUE(console.grid() == before) << c.what;
    EXPECT_EQ(console.foreground(), 3) << c.what;
    EXPECT_EQ(console.background(), 5) << c.what;
    EXPECT_EQ(console.cursorRow(), 4) << c.what;
    EXPECT_EQ(console.cursorColumn(), 9) << c.what;
    EXPECT_EQ(keyboard.polls, 0) << c.what;
  }
}

TEST_F(Menu, JustificationIsUpperCasedInPlaceAndAccepted) {
  for (const auto& [given, upperCased] : {std::pair{"c", "C"}, {"l", "L"}, {"r", "R"}}) {
    MenuRequest request = Request({"one", "two"}, 2, given, 6, 40, 10);
    keyboard.Type(kEnter);
    EXPECT_EQ(ChooseFromMenu(console, request), 1) << given;
    EXPECT_EQ(request.justification, upperCased);
  }
}

TEST_F(Menu, ColumnsOneAndEightyAreAccepted) {
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"first", "second"}, 2, "C", 1, 80, 10), 1);
  EXPECT_EQ(Bar(10), std::make_pair(36, 43));
}

TEST_F(Menu, LeftJustifiedEntriesStartAtTheLeftColumnWhileTheBarStaysCentred) {
  FillWithDots();
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({std::string(44, 'w'), "x"}, 2, "L", 6, 56, 10), 1);
  EXPECT_EQ(Row(10, 6, 54), std::string(44, 'w') + "    .");
  EXPECT_EQ(Bar(10), std::make_pair(6, 53)) << "the entry, written over its bar";
  EXPECT_EQ(Row(11, 5, 7), ".x.");
  EXPECT_EQ(AttributeAt(11, 6), kNormal);
}

TEST_F(Menu, RightJustifiedEntriesEndOneColumnLeftOfTheRightColumn) {
  FillWithDots();
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"300", "1200", "14400"}, 3, "R", 6, 40, 10), 1);
  EXPECT_EQ(Row(11, 35, 40), ".1200.");
  EXPECT_EQ(Row(12, 34, 40), ".14400.");
  EXPECT_EQ(Row(10, 36, 40), ".300.");
  EXPECT_EQ(AttributeAt(10, 37), kHighlight) << "the entry in the bar's colours, away from its bar";
  EXPECT_EQ(Bar(10).first, 19);
}

TEST_F(Menu, EntriesBeyondTheCountAreNeverShown) {
  FillWithDots();
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"one", "two", "three", "four"}, 3, "C", 20, 59, 14), 1);
  EXPECT_NE(Line(16).find("three"), std::string::npos);
  EXPECT_EQ(Line(17), std::string(80, '.'));
}

TEST_F(Menu, EmptyEntriesGiveABarTwoBlanksWide) {
  FillWithDots();
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"", ""}, 2, "C", 10, 30, 5), 1);
  EXPECT_EQ(Bar(5), std::make_pair(18, 19));
}

TEST_F(Menu, CentredEntryWiderThanTheColumnsIsLeftOutUnderItsBar) {
  FillWithDots();
  keyboard.Type(kEnter);
  EXPECT_EQ(Choose({"12345678901", "ab"}, 2, "C", 10, 20, 5), 1);
  EXPECT_EQ(Row(5, 7, 21), std::string(1, '.').append(13, ' ').append(1, '.'));
  EXPECT_EQ(Bar(5), std::make_pair(8, 20));
}

TEST_F(Menu, PositionsOffTheScreenEndTheProgramInTheScreenKit) {
  struct Case {
    const char* what;
    std::vector<std::string> choices;
    const char* justification;
    float left, right;
    int top;
  };
  const Case cases[] = {
      {"bar left of column 1", {std::string(30, 'w'), "x"}, "C", 1, 10, 5},
      {"left entry right of column 80", {"a", "b"}, "L", 80.6f, 80, 5},
      {"list below row 25", {"a", "b", "c"}, "C", 10, 30, 24},
  };
  for (const Case& c : cases) {
    const std::string report = EndingReport([&] {
      Choose(c.choices, static_cast<int>(c.choices.size()), c.justification, c.left, c.right, c.top);
    });
    EXPECT_EQ(report.substr(0, 41), "Illegal function call in module SCREEN   ") << c.what;
  }
}

}  // namespace
}  // namespace vexo::testing
