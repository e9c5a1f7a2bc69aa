#include "platform/drawing/CursorMove.h"

#include <cstdlib>

namespace vexo {
namespace {

int Digits(int number) { return number >= 100 ? 3 : number >= 10 ? 2 : 1; }
// The length of CSI n F, the count left out when it is 1.
int CountedLength(int count) { return 3 + (count == 1 ? 0 : Digits(count)); }

// A move along the row, from fromColumn (0: unknown) to column.
struct Along {
  enum Kind { None, Forward, Backward, Backspaces, Return, ToColumn } kind;
  int length;
};

Along BestAlong(int fromColumn, int column, const CursorMoves& moves) {
  if (fromColumn == column) return {Along::None, 0};
  // CR, then CUF, reaches every column; CHA only where it is shorter.
  Along best{Along::Return, 1 + (column == 1 ? 0 : CountedLength(column - 1))};
  const int toColumn = 3 + (column == 1 ? 0 : Digits(column));
  if (moves.toColumn && toColumn < best.length) best = {Along::ToColumn, toColumn};
  const auto consider = [&best](Along candidate) {
    if (candidate.length <= best.length) best = candidate;
  };
  if (fromColumn == 0) return best;
  if (column < fromColumn) {
    // Backspace stops at column 1 and never wraps back a row.
    consider({Along::Backspaces, fromColumn - column});
    consider({Along::Backward, CountedLength(fromColumn - column)});
  }
  if (column > fromColumn) consider({Along::Forward, CountedLength(column - fromColumn)});
  return best;
}

void AppendAlong(std::string& out, const Along& along, int fromColumn, int column) {
  switch (along.kind) {
    case Along::None: return;
    case Along::Forward: out += Csi(column - fromColumn, 'C'); return;
    case Along::Backward: out += Csi(fromColumn - column, 'D'); return;
    case Along::Backspaces: out.append(static_cast<std::size_t>(fromColumn - column), '\b'); return;
    case Along::Return:
      out += '\r';
      if (column != 1) out += Csi(column - 1, 'C');
      return;
    case Along::ToColumn: out += Csi(column, 'G'); return;
  }
}

// A move to another row, then along it.
struct Move {
  enum Kind { Absolute, Relative, ToRow, ReverseIndex, NextLine } kind;
  Along along;
  int length;
};

Move BestMove(int fromRow, int fromColumn, int row, int column, const CursorMoves& moves) {
  Move best{Move::Absolute,
            {},
            3 + (row == 1 && column == 1 ? 0 : Digits(row)) + (column == 1 ? 0 : 1 + Digits(column))};
  if (fromRow == 0) return best;
  const auto consider = [&best](Move::Kind kind, int length, Along along) {
    if (length + along.length < best.length) best = {kind, along, length + along.length};
  };
  const Along along = BestAlong(fromColumn, column, moves);
  if (fromRow == row) {
    consider(Move::Relative, 0, along);
    return best;
  }
  const int relative = CountedLength(std::abs(row - fromRow)), absolute = 3 + (row == 1 ? 0 : Digits(row));
  if (moves.toRow && absolute < relative)
    consider(Move::ToRow, absolute, along);
  else
    consider(Move::Relative, relative, along);
  // Reverse index scrolls only at the top row, and the target is below it.
  if (moves.reverseIndex && row == fromRow - 1) consider(Move::ReverseIndex, 2, along);
  // CR LF reaches the next row's start whether or not the terminal adds a CR to LF.
  if (row == fromRow + 1) consider(Move::NextLine, 2, BestAlong(1, column, moves));
  return best;
}

}  // namespace

std::string Csi(int count, char finalByte) {
  std::string sequence = "\x1b[";
  if (count != 1) sequence += std::to_string(count);
  sequence += finalByte;
  return sequence;
}

int CursorMoveLength(int fromRow, int fromColumn, int row, int column, const CursorMoves& moves) {
  if (fromRow == row && fromColumn == column && row != 0) return 0;
  return BestMove(fromRow, fromColumn, row, column, moves).length;
}

std::string CursorMove(int fromRow, int fromColumn, int row, int column, const CursorMoves& moves) {
  std::string out;
  if (fromRow == row && fromColumn == column && row != 0) return out;
  const Move move = BestMove(fromRow, fromColumn, row, column, moves);
  int alongFrom = fromColumn;
  switch (move.kind) {
    case Move::Absolute:
      out = "\x1b[";
      if (row != 1 || column != 1) out += std::to_string(row);
      if (column != 1) out += ';' + std::to_string(column);
      out += 'H';
      return out;
    case Move::Relative:
      if (row != fromRow) out += Csi(std::abs(row - fromRow), row > fromRow ? 'B' : 'A');
      break;
    case Move::ToRow: out += Csi(row, 'd'); break;
    case Move::ReverseIndex: out += "\x1bM"; break;
    case Move::NextLine:
      out += "\r\n";
      alongFrom = 1;
      break;
  }
  AppendAlong(out, move.along, alongFrom, column);
  return out;
}

}  // namespace vexo
