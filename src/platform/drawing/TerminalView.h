// The screen's view on the terminal: what a size shows of the 80x25 screen, what
// a size that arrives changes in what the terminal shows, and the colours an
// erase that runs to the terminal's edges may be sent in. Pure: the session
// passes what it has drawn and what it has been told.
#pragma once

#include "console/ScreenGrid.h"

namespace vexo {

// Columns and rows; 0 by 0 while nobody has told them. `known`: it is the
// screen's own word (a terminal of this machine, a caller's own report), so no
// rows or columns lie beyond it.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  bool known = false;
  bool Told() const { return columns > 0 && rows > 0; }
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// What a terminal of that size shows: the notice that it is too small (below
// 80x24), or 25 rows of the screen (24 on a terminal of 24). A size nobody has
// told is taken as 80x25.
struct View {
  bool tooSmall = false;
  int rows = kScreenRows;
  friend bool operator==(const View&, const View&) = default;
};
View ViewAt(TerminalSize size);

// What an erase that runs to the terminal's edges (the whole-screen erase, the
// erase to the end of a row) may be sent in. It paints every cell up to the
// edge, so a colour of its own is sound only where the view is known to cover
// the whole terminal; elsewhere (a caller whose screen nobody told, a terminal
// larger than 80x25) a bar of that colour would stand where the terminal's own
// background belongs.
enum class EdgeErase {
  AnyColour,
  // The terminal's own colours only, as a reset leaves them.
  OwnColours,
};
EdgeErase EdgeEraseAt(TerminalSize size);

// How a size reaches the session.
enum class SizeNews {
  // The terminal has changed its size (a resize signal, a caller's later
  // report). It may have moved what it showed as well as cut it: xterm, tmux
  // and VTE bring lines scrolled off the top back as they grow, and push lines
  // out at the top as they shrink.
  Resized,
  // The first word of a size the terminal had all along (a caller's first
  // report): it shows what was drawn on it.
  Told,
};

// What the terminal was drawn for since the last whole-screen clear.
struct Drawing {
  TerminalSize size;
  // Anything but the clear itself: a frame or the size notice.
  bool sinceClear = false;
  // Erases to the edges may have been sent in a colour of their own.
  bool paintedToEdges = false;
};

enum class SizeChange {
  None,    // the terminal shows what it showed: nothing to draw
  Refit,   // the terminal shows what was drawn: draw what the new view shows differently
  Redraw,  // what the terminal shows is not known: clear it and draw the view whole
};
SizeChange ChangeOfSize(const Drawing& drawn, TerminalSize arrived, SizeNews news);

}  // namespace vexo
