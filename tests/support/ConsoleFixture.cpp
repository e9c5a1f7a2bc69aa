#include "support/ConsoleFixture.h"

#include "platform/charsets/CodePage437.h"

namespace vexo::testing {

std::string ConsoleTest::Row(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column) AppendCp437AsUtf8(text, CharacterAt(row, column));
  return text;
}

std::string ConsoleTest::Line(int row) const {
  std::string text = Row(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ConsoleTest::FillWithDots() {
  console.SetColors(7, 0);
  for (int row = 1; row <= 25; ++row) {
    console.PlaceCursor(row, 1);
    console.WriteText(std::string(80, '.'));
  }
}

std::uint8_t ConsoleTest::AttributeAt(int row, int column) const {
  return console.grid()[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].attribute;
}

std::uint8_t ConsoleTest::CharacterAt(int row, int column) const {
  return console.grid()[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character;
}

}  // namespace vexo::testing
