#include <gtest/gtest.h>

#include "platform/drawing/CursorMove.h"
#include "support/VirtualTerminal.h"

namespace vexo {
namespace {

TEST(CursorMove, TakesTheFewestBytesAndLandsWhereAsked) {
  struct Case {
    int fromRow, fromColumn, row, column;
    const char* move;
  };
  const Case cases[] = {
      {3, 10, 3, 30, "\x1b[20C"},
      {3, 10, 3, 9, "\b"},
      {3, 10, 3, 7, "\b\b\b"},
      {3, 20, 3, 10, "\x1b[10D"},
      {3, 10, 3, 1, "\r"},
      {3, 40, 3, 3, "\x1b[3G"},
      {3, 10, 4, 1, "\r\n"},
      {3, 10, 4, 2, "\r\n\x1b[C"},
      {3, 10, 2, 10, "\x1bM"},
      {5, 20, 4, 25, "\x1bM\x1b[5C"},
      {5, 20, 4, 18, "\x1bM\b\b"},
      {3, 10, 9, 10, "\x1b[6B"},
      {12, 10, 2, 10, "\x1b[2d"},
      {3, 10, 20, 40, "\x1b[20;40H"},
      {3, 10, 1, 1, "\x1b[H"},
      {3, 10, 7, 1, "\x1b[7H"},
      // After column 80 the column is not known: only moves that set it.
      {3, 0, 3, 5, "\x1b[5G"},
      {3, 0, 9, 80, "\x1b[9;80H"},
      {3, 0, 4, 1, "\r\n"},
      {0, 0, 5, 5, "\x1b[5;5H"},
  };
  for (const Case& c : cases) {
    const std::string move = CursorMove(c.fromRow, c.fromColumn, c.row, c.column);
    EXPECT_EQ(move, c.move) << c.fromRow << "," << c.fromColumn << " to " << c.row << "," << c.column;
    EXPECT_EQ(CursorMoveLength(c.fromRow, c.fromColumn, c.row, c.column), static_cast<int>(move.size()));
    // Replayed from there, with the column unknown taken as the pending wrap.
    testing::VirtualTerminal terminal;
    if (c.fromRow != 0) {
      terminal.Feed("\x1b[" + std::to_string(c.fromRow) + ";" +
                    std::to_string(c.fromColumn == 0 ? 80 : c.fromColumn) + "H");
      if (c.fromColumn == 0) terminal.Feed("x");
    }
    terminal.Feed(move);
    EXPECT_TRUE(terminal.errors().empty()) << terminal.errors()[0];
    EXPECT_EQ(terminal.cursorRow(), c.row) << move;
    EXPECT_EQ(terminal.cursorColumn(), c.column) << move;
  }
}

// Without CHA, VPA and ESC M, as for an ANSI-BBS client, the next shortest of
// the moves left; replayed on such a client, which fails on the others.
TEST(CursorMove, WithoutTheAbsoluteRowAndColumnOrReverseIndexTheOthersServe) {
  struct Case {
    int fromRow, fromColumn, row, column;
    const char* move;
  };
  const Case cases[] = {
      {3, 40, 3, 3, "\x1b[37D"},                                    // CHA
      {3, 10, 2, 10, "\x1b[A"},                                     // ESC M
      {5, 20, 4, 18, "\x1b[A\b\b"},   {12, 10, 2, 10, "\x1b[10A"},  // VPA
      {20, 70, 21, 5, "\r\n\x1b[4C"}, {3, 10, 9, 10, "\x1b[6B"},   {3, 10, 20, 40, "\x1b[20;40H"},
  };
  constexpr CursorMoves kNone{.toColumn = false, .toRow = false, .reverseIndex = false};
  for (const Case& c : cases) {
    const std::string move = CursorMove(c.fromRow, c.fromColumn, c.row, c.column, kNone);
    EXPECT_EQ(move, c.move) << c.fromRow << "," << c.fromColumn << " to " << c.row << "," << c.column;
    testing::VirtualTerminal terminal(25, 80, testing::TerminalCharset::Cp437, testing::Emulation::AnsiBbs);
    terminal.Feed("\x1b[" + std::to_string(c.fromRow) + ";" + std::to_string(c.fromColumn) + "H");
    terminal.Feed(move);
    EXPECT_TRUE(terminal.errors().empty()) << terminal.errors()[0];
    EXPECT_EQ(terminal.cursorRow(), c.row) << move;
    EXPECT_EQ(terminal.cursorColumn(), c.column) << move;
  }
}

TEST(CursorMove, ItsLengthIsThatOfTheMoveItself) {
  for (const CursorMoves moves : {CursorMoves{}, CursorMoves{false, false, false},
                                  CursorMoves{true, false, false}, CursorMoves{false, true, true}})
    for (const int fromRow : {0, 1, 2, 9, 10, 24, 25})
      for (const int fromColumn : {0, 1, 2, 5, 9, 10, 11, 79, 80})
        for (const int row : {1, 2, 3, 9, 10, 11, 24, 25})
          for (const int column : {1, 2, 3, 4, 9, 10, 11, 12, 78, 80})
            EXPECT_EQ(CursorMoveLength(fromRow, fromColumn, row, column, moves),
                      static_cast<int>(CursorMove(fromRow, fromColumn, row, column, moves).size()))
                << fromRow << "," << fromColumn << " to " << row << "," << column;
}

}  // namespace
}  // namespace vexo
