// How large a door's caller's screen is taken to be, from the most trusted word
// down: the caller's own report (telnet's window size, or where its cursor
// stands after it was sent to the bottom-right corner), then the drop file's
// page length, then the size of the pty the BBS made. A pty made at a fixed size
// (Magicka's 80x24) says nothing of the caller, and a page length under 24 is
// how many lines the caller wants between pauses, not a small screen: without a
// report of its own the caller is never told that the screen is too small.
// Pure: the line gathers the words.
#pragma once

#include <optional>

#include "platform/drawing/TerminalRows.h"

namespace vexo {

struct ScreenSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct SizeWords {
  // The caller's own report; the latest, where there are several.
  std::optional<ScreenSize> report;
  // The drop file's page length; 0 when it gives none.
  int pageLength = 0;
  // The pty's size, where the line is one and it has a size.
  std::optional<ScreenSize> pty;
};

struct CallerScreen {
  ScreenSize size;
  // Only the caller's own report can say so.
  bool tooSmall = false;
  // True when the caller said the size itself; otherwise the screen may be
  // larger than taken, and its rows below must keep their own background.
  bool reported = false;
  friend bool operator==(const CallerScreen&, const CallerScreen&) = default;
};

// The smallest screen the door draws on.
inline constexpr ScreenSize kSmallestScreen{kFewestColumns, kFewestRows};

CallerScreen ChooseCallerScreen(const SizeWords& words);

}  // namespace vexo
