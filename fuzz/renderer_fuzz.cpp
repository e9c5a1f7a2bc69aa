// Frames built from any bytes, in any colour mode and cursor style: replayed in
// a small terminal, each frame shows exactly the model, and no control byte from
// a cell ever reaches the terminal.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/platform/Renderer.h"
#include "support/ExpectedScreen.h"
#include "support/VirtualTerminal.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Outside the escape sequences only CR and LF (cursor moves) and BEL are controls.
void RequireNoStrayControls(const std::string& bytes) {
  bool in_sequence = false;
  for (const char signed_byte : bytes) {
    const auto byte = static_cast<unsigned char>(signed_byte);
    if (in_sequence) {
      if (byte >= 0x40 && byte <= 0x7E && byte != '[') in_sequence = false;
      continue;
    }
    if (byte == 0x1B) {
      in_sequence = true;
      continue;
    }
    Require(byte >= 0x20 || byte == '\r' || byte == '\n' || byte == '\a');
    Require(byte != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto mode = static_cast<vexo::ColorMode>(data[0] % 4);
  const auto style = static_cast<vexo::CursorStyle>(data[1] % 3);
  vexo::Renderer renderer({mode, style});
  vexo::testing::VirtualTerminal terminal;
  vexo::ScreenGrid grid{};
  vexo::CursorState cursor{25, 1, vexo::CursorShape::Hidden};

  const auto feed = [&](const std::string& bytes) {
    RequireNoStrayControls(bytes);
    terminal.Feed(bytes);
  };
  feed(renderer.Begin());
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
    if (action / 16 % 8 == 1) feed(renderer.SizeNotice());
    if (action / 16 % 8 == 2) feed(renderer.Suspend());
    if (action / 16 % 8 == 1 || action / 16 % 8 == 2) feed(renderer.Begin());
    feed(renderer.Frame(grid, cursor));
    Require(vexo::testing::ScreenDifference(terminal, grid, mode).empty());
    Require(terminal.cursorVisible() == (cursor.shape != vexo::CursorShape::Hidden));
    if (terminal.cursorVisible())
      Require(terminal.cursorRow() == cursor.row && terminal.cursorColumn() == cursor.column);
  }
  feed(renderer.Frame(grid, cursor));
  feed(renderer.End(cursor));
  Require(vexo::testing::ScreenDifference(terminal, grid, mode).empty());
  Require(terminal.cursorVisible() && !terminal.altSendsEscape());
  return 0;
}
