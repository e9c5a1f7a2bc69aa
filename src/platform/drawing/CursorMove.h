// The fewest bytes that take the terminal's cursor from one cell to another.
#pragma once

#include <string>

namespace vexo {

// The moves a terminal has besides CUP, CUU, CUD, CUF, CUB, CR, LF and BS, which
// every ANSI terminal has.
struct CursorMoves {
  bool toColumn = true;      // CHA, CSI n G
  bool toRow = true;         // VPA, CSI n d
  bool reverseIndex = true;  // ESC M
  friend bool operator==(const CursorMoves&, const CursorMoves&) = default;
};

// From (fromRow, fromColumn), either of which may be unknown (0), to (row,
// column), all 1-based: an absolute move, or a move along the column (CUU, CUD,
// VPA, ESC M, CR LF) followed by one along the row (CUF, CUB, backspaces, CR,
// CHA), of the moves the terminal has. Never a bare LF, which a terminal may
// take as CR LF, and never one that could scroll.
std::string CursorMove(int fromRow, int fromColumn, int row, int column, const CursorMoves& moves = {});
// Its length, without making it.
int CursorMoveLength(int fromRow, int fromColumn, int row, int column, const CursorMoves& moves = {});

// CSI n followed by the final byte, leaving out a count of 1, the default.
std::string Csi(int count, char finalByte);

}  // namespace vexo
