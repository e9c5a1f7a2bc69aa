// Random key streams into line input: it must never crash, return more than 255
// characters, put a control byte on the screen or leave the cursor off it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/Console.h"
#include "console/LineInput.h"
#include "support/FakePorts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vexo::testing::ScriptedKeyboard keyboard;
  vexo::testing::RecordingDisplay display;
  keyboard.Type({reinterpret_cast<const char*>(data + 2), size - 2});
  vexo::testing::FakeFileSystem files;
  vexo::Console console(display, keyboard, files);
  const int row = 1 + data[0] % 25;
  const int column = 1 + data[1] % 80;
  console.PlaceCursor(row, column);
  try {
    for (;;) {
      const std::string item = vexo::ReadLine(console, "What is The Sysops Name? ");
      if (item.size() > 255) std::abort();
      if (console.cursorRow() < 1 || console.cursorRow() > 25 || console.cursorColumn() < 1 ||
          console.cursorColumn() > 81)
        std::abort();
    }
  } catch (const vexo::ProgramEnd&) {
  }
  for (const auto& line : console.grid())
    for (const vexo::Cell& cell : line)
      if (cell.character < 32 || cell.character == 127) std::abort();
  return 0;
}
