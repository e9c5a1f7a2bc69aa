// The visible cursor as the ports show it: where it stands and what it looks like.
#pragma once

namespace vexo {

enum class CursorShape { Hidden, Underline, HalfBlock };

// Where the visible cursor stands (1-based; a pending wrap shows in column 80).
struct CursorState {
  int row = 1;
  int column = 1;
  CursorShape shape = CursorShape::Hidden;
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

}  // namespace vexo
