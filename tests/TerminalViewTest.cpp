// The view on the terminal: what a size shows, where an erase to the edges may
// be in a colour of its own, and what a size that arrives changes.
#include <gtest/gtest.h>

#include "platform/drawing/TerminalView.h"

namespace vexo {
namespace {

// The size 0x0 stands for a size not known and shows all 25 rows without the notice. Below 80
// columns or 24 rows the notice comes up, and the row count still follows the height: 79x25 keeps
// 25 rows, 80x23 gets 24.
TEST(TerminalView, ASizeShowsTheNoticeTwentyFourRowsOrTwentyFive) {
  struct Case {
    TerminalSize size;
    View view;
  };
  const Case cases[] = {
      {{0, 0}, {false, 25}},  {{80, 25}, {false, 25}}, {{80, 24}, {false, 24}},  {{132, 50}, {false, 25}},
      {{79, 25}, {true, 25}}, {{80, 23}, {true, 24}},  {{200, 24}, {false, 24}},
  };
  for (const Case& it : cases) {
    const View view = ViewAt(it.size);
    EXPECT_EQ(view.tooSmall, it.view.tooSmall) << it.size.columns << "x" << it.size.rows;
    EXPECT_EQ(view.rows, it.view.rows) << it.size.columns << "x" << it.size.rows;
  }
}

// AnyColour takes both the flag in the size and an exact fit of 80 columns by 24 or 25 rows. 80x24
// with the flag gets it; 80x24 without the flag does not, nor does 81x25 with it, where a column
// lies beyond the view.
TEST(TerminalView, ErasesPaintToTheEdgesOnlyWhereTheViewIsKnownToBeTheWholeTerminal) {
  struct Case {
    const char* what;
    TerminalSize size;
    EdgeErase erase;
  };
  // The first and third cases hold equal values: a terminal and a caller who reports the same size
  // get the same answer.
  const Case cases[] = {
      {"a terminal of 80x25", {80, 25, true}, EdgeErase::AnyColour},
      {"a terminal of 80x24", {80, 24, true}, EdgeErase::AnyColour},
      {"a caller who reports 80x25", {80, 25, true}, EdgeErase::AnyColour},
      {"a terminal one column wider", {81, 25, true}, EdgeErase::OwnColours},
      {"a terminal one row taller", {80, 26, true}, EdgeErase::OwnColours},
      {"a large terminal", {200, 60, true}, EdgeErase::OwnColours},
      {"a terminal too small", {79, 25, true}, EdgeErase::OwnColours},
      {"a terminal that tells no size", {0, 0, false}, EdgeErase::OwnColours},
      {"a BBS's pty of 80x24", {80, 24, false}, EdgeErase::OwnColours},
      {"a page length of 25", {80, 25, false}, EdgeErase::OwnColours},
  };
  for (const Case& it : cases) EXPECT_EQ(EdgeEraseAt(it.size), it.erase) << it.what;
}

// A resize to any size but the one drawn is a Redraw here. A report is weighed against what was
// drawn: 24 rows drawn and 25 told is a Refit, 25 drawn and 24 told a Redraw, or a Refit if the
// screen was only cleared. 0x0 drawn and 80x25 told is None, since both show 25 rows.
TEST(TerminalView, ASizeIsAChangeOnlyWhereTheTerminalMayShowOtherwiseThanDrawn) {
  using enum SizeChange;
  struct Case {
    const char* what;
    // After the size come two flags: whether more than a clear has been drawn, and whether erases
    // were painted to the edges, which turns a report of 80x30 into a Redraw.
    Drawing drawn;
    TerminalSize arrived;
    SizeNews news;
    SizeChange change;
  };
  // Drawn for a caller nobody told the size of (80x24), for a terminal of 80x25.
  const Drawing guessed{{80, 24}, true, false};
  const Drawing terminal{{80, 25, true}, true, false};
  const Case cases[] = {
      {"a resize to the size drawn", terminal, {80, 25, true}, SizeNews::Resized, None},
      {"the caller's first report of its 24 rows", guessed, {80, 24, true}, SizeNews::Told, None},
      {"the caller's first report of 25 rows, 24 drawn", guessed, {80, 25, true}, SizeNews::Told, Refit},
      {"the caller's first report of a larger screen", guessed, {132, 50, true}, SizeNews::Told, Refit},
      {"a first report of 24 rows, 25 drawn",
       {{80, 25}, true, false},
       {80, 24, true},
       SizeNews::Told,
       Redraw},
      {"a first report of 24 rows, only cleared",
       {{80, 25}, false, false},
       {80, 24, true},
       SizeNews::Told,
       Refit},
      {"none told at first, the first report of 80x25",
       {{0, 0}, true, false},
       {80, 25, true},
       SizeNews::Told,
       None},
      {"a first report after erases painted to the edges",
       {{80, 25, true}, true, true},
       {80, 30, true},
       SizeNews::Told,
       Redraw},
      {"a resize to a larger terminal", terminal, {120, 40, true}, SizeNews::Resized, Redraw},
      {"a resize to 24 rows", terminal, {80, 24, true}, SizeNews::Resized, Redraw},
      {"a resize too small", terminal, {60, 20, true}, SizeNews::Resized, Redraw},
      {"a report too small", guessed, {60, 20, true}, SizeNews::Told, Redraw},
      {"a resize out of the notice",
       {{60, 20, true}, true, false},
       {80, 25, true},
       SizeNews::Resized,
       Redraw},
      {"a notice of one size, told another too small",
       {{60, 20, true}, true, false},
       {70, 20, true},
       SizeNews::Told,
       Redraw},
  };
  for (const Case& it : cases) EXPECT_EQ(ChangeOfSize(it.drawn, it.arrived, it.news), it.change) << it.what;
}

}  // namespace
}  // namespace vexo
