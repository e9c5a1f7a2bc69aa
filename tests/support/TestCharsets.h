// The charsets the renderer is tried in: each output form with the terminal that
// reads it. The 8-bit one is Latin-1, with xterm's line-drawing set or without any.
#pragma once

#include <string>
#include <vector>

#include "platform/charsets/OutputCharset.h"
#include "support/VirtualTerminal.h"

namespace vexo::testing {

struct TestCharset {
  std::string name;
  OutputCharset charset;
  TerminalCharset terminal;
};

// xterm's terminfo: acsc, smacs, rmacs.
LineDrawingFacts XtermLineDrawing();
// The Latin-1 byte of each code page 437 glyph Latin-1 has.
LocaleBytes Latin1Letters();
std::vector<TestCharset> TestCharsets();

}  // namespace vexo::testing
