// The view on the terminal: what a size shows, where an erase to the edges may
// be in a colour of its own, and what a size that arrives changes.
#include <gtest/gtest.h>

#include "platform/drawing/TerminalView.h"

namespace vexo {
namespace {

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

TEST(TerminalView, ErasesPaintToTheEdgesOnlyWhereTheViewIsTheWholeTerminal) {
  struct Case {
    const char* what;
    SizeWord word;
    TerminalSize size;
    EdgeErase erase;
  };
  const Case cases[] = {
      {"a terminal of 80x25", SizeWord::Terminal, {80, 25}, EdgeErase::AnyColour},
      {"a terminal of 80x24", SizeWord::Terminal, {80, 24}, EdgeErase::AnyColour},
      {"a terminal one column wider", SizeWord::Terminal, {81, 25}, EdgeErase::OwnColours},
      {"a terminal one row taller", SizeWord::Terminal, {80, 26}, EdgeErase::OwnColours},
      {"a large terminal", SizeWord::Terminal, {200, 60}, EdgeErase::OwnColours},
      {"a terminal too small", SizeWord::Terminal, {79, 25}, EdgeErase::OwnColours},
      {"a terminal that tells no size", SizeWord::None, {0, 0}, EdgeErase::OwnColours},
      {"a caller who reports 80x25", SizeWord::Relayed, {80, 25}, EdgeErase::OwnColours},
      {"a BBS's pty of 80x24", SizeWord::Relayed, {80, 24}, EdgeErase::OwnColours},
  };
  for (const Case& it : cases) EXPECT_EQ(EdgeEraseAt(it.word, it.size), it.erase) << it.what;
}

TEST(TerminalView, ASizeIsAChangeOnlyWhereTheTerminalMayShowOtherwiseThanDrawn) {
  using enum SizeChange;
  struct Case {
    const char* what;
    Drawing drawn;
    TerminalSize arrived;
    SizeNews news;
    SizeChange change;
  };
  const Drawing screen{{0, 0}, true, false};
  const Drawing onPage25{{80, 25}, true, false};
  const Drawing onPty24{{80, 24}, true, false};
  const Case cases[] = {
      {"a resize to the size drawn", onPage25, {80, 25}, SizeNews::Resized, None},
      {"the caller's first report of 80x25, none told before", screen, {80, 25}, SizeNews::Told, None},
      {"the caller's first report of a larger screen", screen, {132, 50}, SizeNews::Told, None},
      {"the caller's first report of 24 rows, 25 drawn", screen, {80, 24}, SizeNews::Told, Redraw},
      {"the caller's first report of 24 rows, only cleared",
       {{0, 0}, false, false},
       {80, 24},
       SizeNews::Told,
       Refit},
      {"the caller's first report of 25 rows, 24 drawn", onPty24, {80, 25}, SizeNews::Told, Refit},
      {"a first report after erases painted to the edges",
       {{80, 25}, true, true},
       {80, 30},
       SizeNews::Told,
       Redraw},
      {"a resize to a larger terminal", onPage25, {120, 40}, SizeNews::Resized, Redraw},
      {"a resize to 24 rows", onPage25, {80, 24}, SizeNews::Resized, Redraw},
      {"a resize too small", onPage25, {60, 20}, SizeNews::Resized, Redraw},
      {"a report too small", screen, {60, 20}, SizeNews::Told, Redraw},
      {"a resize out of the notice", {{60, 20}, true, false}, {80, 25}, SizeNews::Resized, Redraw},
      {"a notice of one size, told another too small",
       {{60, 20}, true, false},
       {70, 20},
       SizeNews::Told,
       Redraw},
  };
  for (const Case& it : cases) EXPECT_EQ(ChangeOfSize(it.drawn, it.arrived, it.news), it.change) << it.what;
}

}  // namespace
}  // namespace vexo
