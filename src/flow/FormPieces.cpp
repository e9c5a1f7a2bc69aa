/*
 * Writes and blanks text at fixed screen places for the typed-answer windows.
 */
#include "flow/FormPieces.h"

#include <string>

namespace vexo {

void WriteAt(Console& console, int row, int column, std::string_view text) {
  console.PlaceCursor(row, column);
  console.WriteLine(text);
}

void ClearMessage(Console& console, int lastColumn) {
  // Both end columns count: clearing to 66 writes 66 - 8 + 1 = 59 blanks.
  WriteAt(console, kMessageRow, kMessageColumn,
          std::string(static_cast<std::size_t>(lastColumn - kMessageColumn + 1), ' '));
}

void Refuse(Console& console, const Message& message) {
  console.Beep();
  WriteAt(console, kMessageRow, message.column, message.text);
}

}  // namespace vexo
