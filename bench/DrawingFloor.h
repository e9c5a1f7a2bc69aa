// The floor: the fewest bytes that take a terminal from the screen it shows to
// the next one, so that the benchmarks can print the renderer's bytes beside it.
//
// What a terminal must end up showing: every cell's glyph in its colours, where a
// blank (not in reverse video) needs only its background and blink, and a full
// block, where the renderer draws it so, is a blank in the block's colour. What
// the floor may send, at its exact cost in bytes, on the terminal at hand:
//   - a glyph, in the bytes of the charset, with the line-drawing set switched
//     on for its line-drawing forms and off for the others;
//   - SGR from the colours set to the next ones: the shorter of changing only
//     what differs and resetting first (CSI m, CSI 0;...m), the colour codes
//     the renderer's own; in ANSI.SYS's dialect a reset is CSI 0 m, and only
//     it turns anything off;
//   - REP (CSI n b) right after a one-byte ASCII glyph, where terminfo has rep;
//   - ECH (CSI n X) where terminfo has ech, EL (CSI K) where the renderer may
//     use it, and once before drawing the whole-screen erase (CSI 2J), in
//     colours that erase (bce, or the defaults);
//   - a cursor move: CUP alone, or a vertical part (none, CUU, CUD, VPA, ESC M,
//     CR LF) then a horizontal part (none, CUF, CUB, BS repeated, CR, CR and CUF,
//     CHA), numbers of 1 left out, of the moves the terminal has; after column
//     80 the column counts as unknown, and the row too where the terminal may
//     wrap at once, as after a whole-screen erase that may take it home;
//   - the cursor's show, hide and shape codes, where they change, as any
//     drawing must send them.
// The floor is the least over drawings that visit the rows from top to bottom
// and each row from left to right, found by a dynamic programme per row over
// the cells, the colours set, the cursor's place and whether REP may follow,
// carried from row to row; with and without a whole-screen erase first, in each
// colours that erase to a blank to be shown. A blank may be drawn in the
// colours set, its own, the defaults or those of any text on its row, each with
// its background. Drawing starts again after a move at the next changed cell,
// up to 8 cells before it (no move costs more than 8 bytes), or where its run of
// equal cells starts. The floor never writes past column 80 and never sends a
// bare LF (a terminal may take it as CR LF); where the terminal may wrap at
// once, it never writes the last row's last cell, which must show only its
// background, as the renderer draws it there. Each change starts from the
// cursor, colours and cursor modes the renderer's bytes left, so that a
// renderer may be above its floor but never below.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Ports.h"
#include "console/ScreenGrid.h"
#include "platform/charsets/OutputCharset.h"
#include "platform/drawing/Renderer.h"

namespace vexo::bench {

class DrawingFloor {
 public:
  using Look = Renderer::Look;

  DrawingFloor(const Renderer& renderer, const OutputCharset& charset, bool repeat)
      : capabilities_(renderer.capabilities()), charset_(charset), repeat_(repeat) {
    for (int attribute = 0; attribute < 256; ++attribute)
      looks_[static_cast<std::size_t>(attribute)] = renderer.LookOf(static_cast<std::uint8_t>(attribute));
    for (int color = -1; color < 16; ++color) {
      foregroundCode_[static_cast<std::size_t>(color + 1)] =
          static_cast<int>(renderer.ColorParameters(color, true).size());
      backgroundCode_[static_cast<std::size_t>(color + 1)] =
          static_cast<int>(renderer.ColorParameters(color, false).size());
    }
  }

  // The terminal as Begin leaves it: cleared in the default colours, the cursor
  // hidden.
  void Begin() {
    Want blank;
    blank.blank = true;
    for (auto& line : shown_) line.fill(blank);
    cursorVisible_ = false;
    shape_.reset();
  }

  // The floor of drawing the grid and showing the cursor, from where the
  // renderer's last bytes left the terminal; the terminal then shows them.
  int Draw(const ScreenGrid& grid, const CursorState& cursor, const Renderer::Position& from) {
    Screen target;
    for (std::size_t row = 0; row < grid.size(); ++row)
      for (std::size_t column = 0; column < grid[row].size(); ++column)
        target[row][column] = WantOf(grid[row][column]);
    if (capabilities_.wrapsAtOnce) {
      Want& corner = target[kScreenRows - 1][kScreenColumns - 1];
      corner.blank = true;
      corner.look.blink = false;
    }
    int modes = 0;
    const bool visible = cursor.shape != CursorShape::Hidden;
    if (!visible && cursorVisible_) modes += 6;
    if (visible && shape_ != cursor.shape && capabilities_.cursor != CursorStyle::VisibilityOnly) modes += 5;
    if (visible && !cursorVisible_) modes += 6;

    const State start{from.row, from.column, {from.look, from.lineDrawing}, false, 0};
    int best = Plan(target, shown_, start, cursor);
    {
      // A whole-screen erase first, in colours that erase to one of the blanks shown.
      for (const Look& erase : EraseLooks(target, from.look)) {
        State erased = start;
        erased.cost = SgrCost(start.pen.look, erase) + 4;
        erased.pen.look = erase;
        if (capabilities_.eraseMayHome && (start.row != 1 || start.column != 1))
          erased.row = erased.column = 0;
        Screen blanks;
        Want blank;
        blank.blank = true;
        blank.look.background = erase.background;
        for (auto& line : blanks) line.fill(blank);
        // Every cell the erase does not leave right takes a byte at least; where
        // REP or EL may draw many in a few bytes, a row's take one byte each up to three.
        int wrong = 0;
        for (const auto& line : target) {
          int cells = 0;
          for (const Want& want : line) cells += SameShown(want, blank) ? 0 : 1;
          wrong += repeat_ || capabilities_.eraseLine ? std::min(cells, 3) : cells;
        }
        if (erased.cost + wrong >= best) continue;
        best = std::min(best, Plan(target, blanks, erased, cursor));
      }
    }
    shown_ = target;
    cursorVisible_ = visible;
    if (visible) shape_ = cursor.shape;
    return best + modes;
  }

 private:
  // What a cell must show.
  struct Want {
    std::string_view bytes = " ";
    bool lineDrawing = false;
    bool blank = false;  // only the background and blink show
    Look look;
  };
  struct Pen {
    std::optional<Look> look;  // none: not known
    bool lineDrawing = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  struct State {
    int row, column;  // the cursor, 1-based; 0 when not known
    Pen pen;
    bool repeatable;  // the last bytes sent were the glyph of the cell before
    int cost;
  };
  using Screen = std::array<std::array<Want, kScreenColumns>, kScreenRows>;
  using Line = std::array<Want, kScreenColumns>;

  static int Digits(int number) { return number >= 10 ? 2 : 1; }
  // CSI n F, the number left out when it is 1.
  static int CountedCost(int count) { return 3 + (count == 1 ? 0 : Digits(count)); }

  Want WantOf(const Cell& cell) const {
    Want want;
    want.look = looks_[cell.attribute];
    const bool ansiSys = capabilities_.sgr == SgrDialect::AnsiSys;
    if (capabilities_.colors == ColorMode::Monochrome &&
        MonochromeAttribute(cell.attribute) == kMonochromeDark) {
      want.blank = true;
      if (!ansiSys) want.look = Look{};
      return want;
    }
    const bool sixteen = capabilities_.colors == ColorMode::Sixteen ||
                         (capabilities_.colors == ColorMode::Monochrome && ansiSys);
    const bool backgroundExists = capabilities_.colors == ColorMode::TrueColor ||
                                  capabilities_.colors == ColorMode::Palette256 ||
                                  (sixteen && want.look.foreground < 8);
    if (cell.character == 219 && backgroundExists && !want.look.blink) {
      want.blank = true;
      want.look.background = want.look.foreground;
      return want;
    }
    const GlyphForm& glyph = charset_.glyphs[cell.character];
    want.bytes = glyph.bytes;
    want.lineDrawing = glyph.lineDrawing;
    want.blank = glyph.bytes == " " && !want.look.reverse;
    return want;
  }

  static bool SameShown(const Want& a, const Want& b) {
    if (a.blank || b.blank)
      return a.blank && b.blank && a.look.background == b.look.background && a.look.blink == b.look.blink;
    return a.bytes == b.bytes && a.lineDrawing == b.lineDrawing && a.look == b.look;
  }

  static bool Shows(const Pen& pen, const Want& want) {
    if (!pen.look || pen.lineDrawing != want.lineDrawing) return false;
    if (!want.blank) return *pen.look == want.look;
    return !pen.look->reverse && pen.look->background == want.look.background &&
           pen.look->blink == want.look.blink;
  }

  bool Erases(const Look& look) const {
    return !look.reverse && !look.blink && (capabilities_.backgroundErase || look == Look{});
  }

  int ColorCost(int color, bool foreground) const {
    const auto index = static_cast<std::size_t>(color + 1);
    return foreground ? foregroundCode_[index] : backgroundCode_[index];
  }

  int SgrCost(const std::optional<Look>& from, const Look& to) const {
    if (from == to) return 0;
    const bool ansiSys = capabilities_.sgr == SgrDialect::AnsiSys;
    int length = 0, count = 0;
    const auto add = [&](int parameter) {
      length += parameter;
      ++count;
    };
    if (to.bold) add(1);
    if (to.blink) add(1);
    if (to.reverse) add(1);
    if (to.foreground >= 0) add(ColorCost(to.foreground, true));
    if (to.background >= 0) add(ColorCost(to.background, false));
    const int reset = count == 0 ? (ansiSys ? 4 : 3) : length + count + 4;
    if (!from) return reset;
    if (ansiSys &&
        ((from->bold && !to.bold) || (from->blink && !to.blink) || (from->reverse && !to.reverse) ||
         (from->foreground >= 0 && to.foreground < 0) || (from->background >= 0 && to.background < 0)))
      return reset;
    // A bright colour's number is the dark one's there.
    const auto differ = [ansiSys](int a, int b) {
      return a != b && !(ansiSys && a >= 0 && b >= 0 && (a & 7) == (b & 7));
    };
    length = count = 0;
    if (from->bold != to.bold) add(to.bold ? 1 : 2);
    if (from->blink != to.blink) add(to.blink ? 1 : 2);
    if (from->reverse != to.reverse) add(to.reverse ? 1 : 2);
    if (differ(from->foreground, to.foreground)) add(ColorCost(to.foreground, true));
    if (differ(from->background, to.background)) add(ColorCost(to.background, false));
    return std::min(reset, length + count + 2);
  }

  int ShiftCost(bool from, bool to) const {
    if (from == to) return 0;
    return static_cast<int>(to ? charset_.lineDrawing.enter.size() : charset_.lineDrawing.exit.size());
  }

  // The cheapest move from (fromRow, fromColumn) to (row, column); either of the
  // first two 0 when not known.
  int MoveCost(int fromRow, int fromColumn, int row, int column) const {
    if (fromRow == row && fromColumn == column) return 0;
    int best = 3 + (row == 1 && column == 1 ? 0 : Digits(row)) + (column == 1 ? 0 : 1 + Digits(column));
    if (fromRow == 0) return best;
    const CursorMoves& moves = capabilities_.moves;
    const auto horizontal = [column, &moves](int from) {
      if (from == column) return 0;
      int cost = 1 + (column == 1 ? 0 : CountedCost(column - 1));                         // CR, then CUF
      if (moves.toColumn) cost = std::min(cost, 3 + (column == 1 ? 0 : Digits(column)));  // CHA
      if (from > column) cost = std::min({cost, CountedCost(from - column), from - column});
      if (from != 0 && from < column) cost = std::min(cost, CountedCost(column - from));
      return cost;
    };
    if (fromRow == row) best = std::min(best, horizontal(fromColumn));
    if (fromRow != row) {
      int vertical = CountedCost(std::abs(row - fromRow));
      if (moves.toRow) vertical = std::min(vertical, 3 + (row == 1 ? 0 : Digits(row)));
      best = std::min(best, vertical + horizontal(fromColumn));
    }
    if (moves.reverseIndex && row == fromRow - 1) best = std::min(best, 2 + horizontal(fromColumn));
    if (row == fromRow + 1) best = std::min(best, 2 + horizontal(1));
    return best;
  }

  // The colours a whole-screen erase could be sent in: ones that erase to a
  // blank to be shown, with the default foreground or the one set.
  std::vector<Look> EraseLooks(const Screen& target, const std::optional<Look>& set) const {
    std::vector<Look> looks;
    const auto add = [&](Look look) {
      if (Erases(look) && std::find(looks.begin(), looks.end(), look) == looks.end()) looks.push_back(look);
    };
    for (const auto& line : target)
      for (const Want& want : line) {
        if (!want.blank || want.look.blink) continue;
        Look look;
        look.background = want.look.background;
        add(look);
        if (!set) continue;
        look = *set;
        look.background = want.look.background;
        look.reverse = look.blink = false;
        add(look);
      }
    return looks;
  }

  // The colours a blank may be drawn in: those set, its own, the defaults, or
  // any of this row's text, each with its background.
  static std::vector<Look> BlankLooks(const Pen& pen, const Want& want, const std::vector<Look>& rowLooks) {
    std::vector<Look> looks;
    const auto add = [&](Look look) {
      look.background = want.look.background;
      look.blink = want.look.blink;
      look.reverse = false;
      if (std::find(looks.begin(), looks.end(), look) == looks.end()) looks.push_back(look);
    };
    if (pen.look) add(*pen.look);
    add(want.look);
    add(Look{});
    for (const Look& look : rowLooks) add(look);
    return looks;
  }

  static void Keep(std::vector<State>& states, const State& state) {
    for (State& kept : states) {
      if (kept.row == state.row && kept.column == state.column && kept.pen == state.pen &&
          kept.repeatable == state.repeatable) {
        kept.cost = std::min(kept.cost, state.cost);
        return;
      }
    }
    states.push_back(state);
  }

  int Plan(const Screen& target, const Screen& shown, const State& start, const CursorState& cursor) const {
    std::vector<State> entering = {start};
    for (std::size_t row = 0; row < target.size(); ++row)
      entering = PlanRow(static_cast<int>(row) + 1, target[row], shown[row], std::move(entering));
    int best = std::numeric_limits<int>::max();
    for (const State& state : entering) {
      int cost = state.cost;
      if (cursor.shape != CursorShape::Hidden) {
        int move = MoveCost(state.row, state.column, cursor.row, cursor.column);
        // Or the cells on the way written again, in the colours set.
        if (state.row == cursor.row && state.column != 0 && cursor.column > state.column) {
          int rewrite = 0;
          for (int column = state.column; column < cursor.column && rewrite < move; ++column) {
            const Want& want =
                target[static_cast<std::size_t>(cursor.row - 1)][static_cast<std::size_t>(column - 1)];
            rewrite = Shows(state.pen, want) ? rewrite + static_cast<int>(want.bytes.size()) : move;
          }
          move = std::min(move, rewrite);
        }
        cost += move;
      }
      best = std::min(best, cost);
    }
    return best;
  }

  // States are kept at the cell drawing has reached. Those with the cursor on
  // that cell may draw on at once; the others first move to where drawing starts
  // again, and only the cheapest way there is kept for each start and colours.
  std::vector<State> PlanRow(int row, const Line& target, const Line& shown,
                             std::vector<State> entering) const {
    constexpr int kColumns = kScreenColumns;
    const auto cell = [](const Line& line, int column) -> const Want& {
      return line[static_cast<std::size_t>(column)];
    };
    std::array<int, kColumns + 1> nextChanged{};
    nextChanged[kColumns] = kColumns;
    for (int at = kColumns - 1; at >= 0; --at)
      nextChanged[static_cast<std::size_t>(at)] =
          !SameShown(cell(target, at), cell(shown, at)) ? at : nextChanged[static_cast<std::size_t>(at + 1)];
    if (nextChanged[0] == kColumns) return entering;
    std::vector<Look> rowLooks;
    for (const Want& want : target)
      if (!want.blank && std::find(rowLooks.begin(), rowLooks.end(), want.look) == rowLooks.end())
        rowLooks.push_back(want.look);

    std::vector<std::vector<State>> reached(kColumns + 1), placed(kColumns + 1);
    reached[0] = std::move(entering);
    std::vector<State> ends;
    for (int position = 0; position <= kColumns; ++position) {
      const int next = position < kColumns ? nextChanged[static_cast<std::size_t>(position)] : kColumns;
      for (const State& state : reached[static_cast<std::size_t>(position)]) {
        if (next == kColumns) {
          Keep(ends, state);
          continue;
        }
        if (state.row == row && state.column == position + 1)
          Expand(row, position, state, target, rowLooks, reached);
        // Where drawing may start again: a few cells before the next changed one,
        // where that one's run of equal cells starts, and here.
        int runStart = next;
        while (runStart > position && SameShown(cell(target, runStart - 1), cell(target, next))) --runStart;
        const auto moveTo = [&](int start) {
          if (state.row == row && state.column == start + 1) {
            if (start != position) Keep(placed[static_cast<std::size_t>(start)], state);
            return;
          }
          State moved = state;
          moved.cost += MoveCost(state.row, state.column, row, start + 1);
          moved.row = row;
          moved.column = start + 1;
          moved.repeatable = false;
          Keep(placed[static_cast<std::size_t>(start)], moved);
        };
        for (int start = std::max(position, next - 8); start <= next; ++start) moveTo(start);
        if (runStart < std::max(position, next - 8)) moveTo(runStart);
        if (position < next - 8) moveTo(position);
      }
      if (position < kColumns)
        for (const State& state : placed[static_cast<std::size_t>(position)])
          Expand(row, position, state, target, rowLooks, reached);
    }
    return ends;
  }

  // Every way of drawing on from the cell at `position`, the cursor on it.
  void Expand(int row, int position, const State& state, const Line& target,
              const std::vector<Look>& rowLooks, std::vector<std::vector<State>>& reached) const {
    const auto index = static_cast<std::size_t>(position);
    const Want& want = target[index];
    const auto reach = [&](int end, State next) {
      // After the last column the row is not known either where the terminal may wrap at once.
      next.row = next.column == 0 && capabilities_.wrapsAtOnce ? 0 : row;
      Keep(reached[static_cast<std::size_t>(end)], next);
    };
    const std::vector<Look> looks =
        want.blank ? BlankLooks(state.pen, want, rowLooks) : std::vector<Look>{want.look};
    // Where a glyph would scroll the screen, only erases go.
    const int writable =
        capabilities_.wrapsAtOnce && row == kScreenRows ? kScreenColumns - 1 : kScreenColumns;
    // EL, where every cell from here to the row's end is to be this blank.
    if (capabilities_.eraseLine && want.blank && !want.look.blink) {
      bool blanks = true;
      for (int column = position; column < kScreenColumns && blanks; ++column) {
        const Want& erased = target[static_cast<std::size_t>(column)];
        blanks = erased.blank && !erased.look.blink && erased.look.background == want.look.background;
      }
      for (const Look& look : blanks ? looks : std::vector<Look>{}) {
        if (!Erases(look)) continue;
        State next = state;
        next.cost += SgrCost(state.pen.look, look) + 3;
        next.pen.look = look;
        next.repeatable = false;
        reach(kScreenColumns, next);
      }
    }
    if (position >= writable) return;
    // A glyph.
    for (const Look& look : looks) {
      State next = state;
      next.cost += SgrCost(state.pen.look, look) + ShiftCost(state.pen.lineDrawing, want.lineDrawing) +
                   static_cast<int>(want.bytes.size());
      next.pen = {look, want.lineDrawing};
      next.column = position + 1 == kScreenColumns ? 0 : position + 2;
      next.repeatable = repeat_ && want.bytes.size() == 1 && static_cast<unsigned char>(want.bytes[0]) < 0x80;
      reach(position + 1, next);
    }
    // REP of the glyph just sent.
    if (state.repeatable && position > 0) {
      const Want& before = target[index - 1];
      for (int count = 1; position + count <= writable; ++count) {
        const Want& repeated = target[static_cast<std::size_t>(position + count - 1)];
        if (repeated.bytes != before.bytes || !Shows(state.pen, repeated)) break;
        State next = state;
        next.cost += CountedCost(count);
        next.column = position + count == kScreenColumns ? 0 : position + count + 1;
        next.repeatable = false;
        reach(position + count, next);
      }
    }
    // ECH, the cursor staying where it is.
    if (!capabilities_.eraseCharacters || !want.blank || want.look.blink) return;
    for (const Look& look : looks) {
      if (!Erases(look)) continue;
      State next = state;
      next.cost += SgrCost(state.pen.look, look);
      next.pen.look = look;
      next.repeatable = false;
      for (int count = 1; position + count <= kScreenColumns; ++count) {
        const Want& erased = target[static_cast<std::size_t>(position + count - 1)];
        if (!erased.blank || erased.look.blink || erased.look.background != look.background) break;
        State after = next;
        after.cost += CountedCost(count);
        reach(position + count, after);
      }
    }
  }

  TerminalCapabilities capabilities_;
  const OutputCharset& charset_;
  bool repeat_;
  std::array<Look, 256> looks_{};
  std::array<int, 17> foregroundCode_{}, backgroundCode_{};
  Screen shown_{};
  bool cursorVisible_ = false;
  std::optional<CursorShape> shape_;
};

}  // namespace vexo::bench
