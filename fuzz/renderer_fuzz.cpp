// Frames built from any bytes, in any colour mode, cursor style and charset, with
// or without the erases and REP, or for an ANSI-BBS client: replayed in a small
// terminal of that charset (or an ANSI-BBS client, which fails on any sequence
// outside its kind's), each frame shows exactly the model, no control byte from a
// cell ever reaches the terminal, and an 8-bit terminal gets no C1 byte.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Renderer.h"
#include "support/ExpectedScreen.h"
#include "support/TestCharsets.h"
#include "support/VirtualTerminal.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Outside the escape sequences only CR, LF and BS (cursor moves) and BEL are
// controls; with eightBit, no byte 128-159 either.
void RequireNoStrayControls(const std::string& bytes, bool eightBit) {
  enum class State { Text, Escape, Csi, Designation } state = State::Text;
  for (const char signedByte : bytes) {
    const auto byte = static_cast<unsigned char>(signedByte);
    switch (state) {
      case State::Escape:
        // ESC [ ... final, ESC ( x choosing the line-drawing set or ASCII, or
        // ESC M, the cursor one row up.
        Require(byte == '[' || byte == '(' || byte == 'M');
        state = byte == '[' ? State::Csi : byte == '(' ? State::Designation : State::Text;
        continue;
      case State::Csi:
        if (byte >= 0x40 && byte <= 0x7E) state = State::Text;
        continue;
      case State::Designation:
        Require(byte == '0' || byte == 'B');
        state = State::Text;
        continue;
      case State::Text: break;
    }
    if (byte == 0x1B) {
      state = State::Escape;
      continue;
    }
    Require(byte >= 0x20 || byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a');
    Require(byte != 0x7F);
    if (eightBit) Require(byte < 0x80 || byte >= 0xA0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto mode = static_cast<vexo::ColorMode>(data[0] % 4);
  const auto style = static_cast<vexo::CursorStyle>(data[1] % 3);
  static const std::vector<vexo::testing::TestCharset> charsets = vexo::testing::TestCharsets();
  const vexo::testing::TestCharset& charset = charsets[data[1] / 3 % charsets.size()];
  static std::vector<vexo::testing::ShownGlyphs> shown;
  if (shown.empty())
    for (const auto& each : charsets)
      shown.push_back(vexo::testing::GlyphsShown(each.charset, each.terminal));
  const vexo::testing::ShownGlyphs& glyphs = shown[data[1] / 3 % charsets.size()];
  const bool bce = data[0] / 4 % 2 == 1, ech = data[0] / 8 % 2 == 1, rep = data[0] / 16 % 2 == 1;
  const bool ansiBbs = data[0] / 32 % 2 == 1;
  const bool eightBit = !ansiBbs && charset.terminal == vexo::testing::TerminalCharset::Latin1;
  vexo::ScreenGrid grid{};
  vexo::TerminalCapabilities capabilities{.colors = mode,
                                          .cursor = style,
                                          .backgroundErase = bce,
                                          .eraseCharacters = ech,
                                          .repeatCharacter = rep};
  if (ansiBbs) {
    capabilities = vexo::AnsiBbsCapabilities();
    capabilities.colors = mode == vexo::ColorMode::Monochrome ? mode : vexo::ColorMode::Sixteen;
  }
  vexo::Renderer renderer(capabilities, std::make_shared<const vexo::OutputCharset>(
                                            ansiBbs ? vexo::Cp437Charset() : charset.charset));
  vexo::testing::VirtualTerminal terminal(
      25, 80, ansiBbs ? vexo::testing::TerminalCharset::Cp437 : charset.terminal,
      ansiBbs ? vexo::testing::Emulation::AnsiBbs : vexo::testing::Emulation::Xterm);
  const auto shows = [&] {
    return ansiBbs ? vexo::testing::AnsiBbsScreenDifference(terminal, grid, capabilities.colors).empty()
                   : vexo::testing::ScreenDifference(terminal, grid, mode, glyphs).empty();
  };
  vexo::CursorState cursor{25, 1, vexo::CursorShape::Hidden};

  const auto feed = [&](const std::string& bytes) {
    RequireNoStrayControls(bytes, eightBit);
    terminal.Feed(bytes);
  };
  feed(renderer.Begin());
  // The terminal answers whether it repeats, as a real one would.
  feed(renderer.AskWhetherRepeats());
  int reportedRow = 0, reportedColumn = 0;
  if (std::sscanf(terminal.TakeAnswers().c_str(), "\x1b[%d;%dR", &reportedRow, &reportedColumn) == 2)
    renderer.CursorReported(reportedRow, reportedColumn);
  // Five bytes a step: row, column, character, attribute, and what to do then.
  // Short runs find the same faults, and many more of them fit in the time.
  const std::size_t end = std::min<std::size_t>(size, 2 + 5 * 64);
  for (std::size_t at = 2; at + 5 <= end; at += 5) {
    const std::size_t row = data[at] % vexo::kScreenRows, column = data[at + 1] % vexo::kScreenColumns;
    grid[row][column] = vexo::Cell{data[at + 2], data[at + 3]};
    const std::uint8_t action = data[at + 4];
    if (action % 4 != 0) continue;
    cursor.row = static_cast<int>(row) + 1;
    cursor.column = static_cast<int>(column) + 1;
    cursor.shape = static_cast<vexo::CursorShape>(action / 4 % 3);
    if (action / 16 % 8 == 1) feed(renderer.SizeNotice(60, 20, "Ctrl+C"));
    if (action / 16 % 8 == 2) feed(renderer.Suspend());
    if (action / 16 % 8 == 1 || action / 16 % 8 == 2) feed(renderer.Begin());
    feed(renderer.Frame(grid, cursor));
    Require(shows());
    Require(terminal.cursorVisible() == (cursor.shape != vexo::CursorShape::Hidden));
    if (terminal.cursorVisible())
      Require(terminal.cursorRow() == cursor.row && terminal.cursorColumn() == cursor.column);
  }
  feed(renderer.Frame(grid, cursor));
  feed(renderer.End(cursor));
  Require(shows());
  Require(terminal.cursorVisible() && !terminal.altSendsEscape() && !terminal.lineDrawing());
  return 0;
}
