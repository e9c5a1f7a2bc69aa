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
//
// As the session draws: only the terminal's rows drawn on (24 or 25); the
// whole-screen erase and EL only in the terminal's own colours where the view
// is not the whole terminal; on an ANSI.SYS terminal the reset's blanks black.
// The floor's own bytes are kept, so that a test may check that they draw the
// screen.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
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
#include "platform/drawing/CursorMove.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalView.h"

namespace vexo::bench {

class DrawingFloor {
 public:
  using Look = Renderer::Look;

  // rows: the terminal's rows drawn on; edgeErase: the colours an erase to the
  // terminal's edges may be in.
  DrawingFloor(const Renderer& renderer, const OutputCharset& charset, bool repeat, int rows = kScreenRows,
               EdgeErase edgeErase = EdgeErase::AnyColour)
      : capabilities_(renderer.capabilities()),
        charset_(charset),
        repeat_(repeat),
        rows_(rows),
        edgeErase_(edgeErase) {
    for (int attribute = 0; attribute < 256; ++attribute)
      looks_[static_cast<std::size_t>(attribute)] = renderer.LookOf(static_cast<std::uint8_t>(attribute));
    for (int color = -1; color < 16; ++color) {
      foregroundCode_[static_cast<std::size_t>(color + 1)] = renderer.ColorParameters(color, true);
      backgroundCode_[static_cast<std::size_t>(color + 1)] = renderer.ColorParameters(color, false);
    }
  }

  // The terminal as Begin leaves it: cleared in the default colours, the cursor
  // hidden.
  void Begin() {
    Want blank;
    blank.blank = true;
    blank.look.background = ShownBackground(Look{});
    for (auto& line : shown_) line.fill(blank);
    cursorVisible_ = false;
    shape_.reset();
  }

  // The floor of drawing the grid and showing the cursor, from where the
  // renderer's last bytes left the terminal; the terminal then shows them.
  int Draw(const ScreenGrid& grid, const CursorState& cursor, const Renderer::Position& from) {
    // Rows below the terminal's last are never drawn: they stay as shown.
    Screen target = shown_;
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row)
      for (std::size_t column = 0; column < grid[row].size(); ++column)
        target[row][column] = WantOf(grid[row][column]);
    if (capabilities_.wrapsAtOnce) {
      const std::size_t last = static_cast<std::size_t>(rows_ - 1);
      Want& corner = target[last][kScreenColumns - 1];
      corner.blank = true;
      corner.look.blink = false;
      // An erase the terminal may not be sent leaves it as it is, as the renderer does.
      Look erase;
      erase.background = corner.look.background;
      if (!ErasesToEdges(erase) && corner.look.background != ShownBackground(Look{}))
        corner = shown_[last][kScreenColumns - 1];
    }
    const bool visible = cursor.shape != CursorShape::Hidden;
    std::string before, after;
    if (!visible && cursorVisible_) before = "\x1b[?25l";
    const bool underline = cursor.shape == CursorShape::Underline;
    if (visible && shape_ != cursor.shape && capabilities_.cursor == CursorStyle::ShapeSequence)
      after += underline ? "\x1b[3 q" : "\x1b[1 q";
    if (visible && shape_ != cursor.shape && capabilities_.cursor == CursorStyle::LinuxConsole)
      after += underline ? "\x1b[?2c" : "\x1b[?4c";
    if (visible && !cursorVisible_) after += "\x1b[?25h";

    steps_.clear();
    const State start{from.row, from.column, {from.look, from.lineDrawing}, false, 0, -1};
    Planned best = Plan(target, shown_, start, cursor);
    // A whole-screen erase first, in colours that erase to one of the blanks shown.
    for (const Look& erase : EraseLooks(target, from.look)) {
      State erased = start;
      erased.cost = SgrCost(start.pen.look, erase) + 4;
      erased.step = Add(Add(-1, Sgr(start.pen.look, erase)), {Op::Kind::EraseScreen});
      erased.pen.look = erase;
      if (capabilities_.eraseMayHome && (start.row != 1 || start.column != 1)) erased.row = erased.column = 0;
      Screen blanks = target;
      Want blank;
      blank.blank = true;
      blank.look.background = ShownBackground(erase);
      for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row) blanks[row].fill(blank);
      // Every cell the erase does not leave right takes a byte at least; where
      // REP or EL may draw many in a few bytes, a row's take one byte each up to three.
      int wrong = 0;
      for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row) {
        int cells = 0;
        for (const Want& want : target[row]) cells += SameShown(want, blank) ? 0 : 1;
        wrong += repeat_ || capabilities_.eraseLine ? std::min(cells, 3) : cells;
      }
      if (erased.cost + wrong >= best.cost) continue;
      const Planned planned = Plan(target, blanks, erased, cursor);
      if (planned.cost < best.cost) best = planned;
    }
    bytes_ = before + Bytes(best.step, target) + after;
    if (static_cast<int>(bytes_.size()) != best.cost + static_cast<int>(before.size() + after.size())) {
      std::fprintf(stderr, "the floor's bytes (%zu) are not its cost (%d)\n", bytes_.size(),
                   best.cost + static_cast<int>(before.size() + after.size()));
      std::abort();
    }
    shown_ = target;
    cursorVisible_ = visible;
    if (visible) shape_ = cursor.shape;
    return static_cast<int>(bytes_.size());
  }

  // The bytes of the last Draw's floor.
  const std::string& bytes() const { return bytes_; }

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
    int step;  // the last step of the bytes that led here, -1 for none
  };
  // One thing sent, as much as its bytes need.
  struct Op {
    enum class Kind : std::uint8_t {
      Sgr,
      Shift,
      Glyph,
      Repeat,
      EraseCharacters,
      EraseLine,
      EraseScreen,
      Move
    };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0;
  };
  struct Step {
    int before;
    Op op;
  };
  struct Planned {
    int cost;
    int step;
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

  // The background a blank in these colours shows: ANSI.SYS's reset is black.
  int ShownBackground(const Look& look) const {
    return look.background < 0 && capabilities_.sgr == SgrDialect::AnsiSys ? 0 : look.background;
  }

  bool Shows(const Pen& pen, const Want& want) const {
    if (!pen.look || pen.lineDrawing != want.lineDrawing) return false;
    if (!want.blank) return *pen.look == want.look;
    return !pen.look->reverse && ShownBackground(*pen.look) == want.look.background &&
           pen.look->blink == want.look.blink;
  }

  bool Erases(const Look& look) const {
    return !look.reverse && !look.blink && (capabilities_.backgroundErase || look == Look{});
  }
  // An erase to the terminal's edges, in colours it may be sent in.
  bool ErasesToEdges(const Look& look) const {
    return Erases(look) &&
           (edgeErase_ == EdgeErase::AnyColour || ShownBackground(look) == ShownBackground(Look{}));
  }

  const std::string& ColorCode(int color, bool foreground) const {
    const auto index = static_cast<std::size_t>(color + 1);
    return foreground ? foregroundCode_[index] : backgroundCode_[index];
  }
  int ColorCost(int color, bool foreground) const {
    return static_cast<int>(ColorCode(color, foreground).size());
  }

  int Add(int before, Op op) {
    steps_.push_back({before, op});
    return static_cast<int>(steps_.size()) - 1;
  }
  static int Packed(const std::optional<Look>& look) {
    if (!look) return -1;
    return (look->foreground + 1) | (look->background + 1) << 5 | look->bold << 10 | look->blink << 11 |
           look->reverse << 12;
  }
  static std::optional<Look> Unpacked(int packed) {
    if (packed < 0) return std::nullopt;
    Look look;
    look.foreground = (packed & 31) - 1;
    look.background = (packed >> 5 & 31) - 1;
    look.bold = (packed >> 10 & 1) != 0;
    look.blink = (packed >> 11 & 1) != 0;
    look.reverse = (packed >> 12 & 1) != 0;
    return look;
  }
  static Op Sgr(const std::optional<Look>& from, const Look& to) {
    return {Op::Kind::Sgr, Packed(from), Packed(to)};
  }
  // Steps after `step`, each where it sends anything.
  int AddSgr(int step, const std::optional<Look>& from, const Look& to) {
    return from == to ? step : Add(step, Sgr(from, to));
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

  // The bytes SgrCost counts.
  std::string SgrBytes(const std::optional<Look>& from, const Look& to) const {
    if (from == to) return {};
    const bool ansiSys = capabilities_.sgr == SgrDialect::AnsiSys;
    std::vector<std::string> reset;
    if (to.bold) reset.emplace_back("1");
    if (to.blink) reset.emplace_back("5");
    if (to.reverse) reset.emplace_back("7");
    if (to.foreground >= 0) reset.push_back(ColorCode(to.foreground, true));
    if (to.background >= 0) reset.push_back(ColorCode(to.background, false));
    const auto joined = [](const std::vector<std::string>& parameters) {
      std::string text;
      for (const std::string& parameter : parameters) text += (text.empty() ? "" : ";") + parameter;
      return text;
    };
    const std::string fresh =
        reset.empty() ? (ansiSys ? "\x1b[0m" : "\x1b[m") : "\x1b[0;" + joined(reset) + "m";
    if (!from) return fresh;
    if (ansiSys &&
        ((from->bold && !to.bold) || (from->blink && !to.blink) || (from->reverse && !to.reverse) ||
         (from->foreground >= 0 && to.foreground < 0) || (from->background >= 0 && to.background < 0)))
      return fresh;
    const auto differ = [ansiSys](int a, int b) {
      return a != b && !(ansiSys && a >= 0 && b >= 0 && (a & 7) == (b & 7));
    };
    std::vector<std::string> changes;
    if (from->bold != to.bold) changes.emplace_back(to.bold ? "1" : "22");
    if (from->blink != to.blink) changes.emplace_back(to.blink ? "5" : "25");
    if (from->reverse != to.reverse) changes.emplace_back(to.reverse ? "7" : "27");
    if (differ(from->foreground, to.foreground)) changes.push_back(ColorCode(to.foreground, true));
    if (differ(from->background, to.background)) changes.push_back(ColorCode(to.background, false));
    const std::string changed = "\x1b[" + joined(changes) + "m";
    return changed.size() < fresh.size() ? changed : fresh;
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

  // The bytes of the move MoveCost counts.
  std::string MoveBytes(int fromRow, int fromColumn, int row, int column) const {
    if (fromRow == row && fromColumn == column) return {};
    const auto number = [](int value) { return value == 1 ? std::string() : std::to_string(value); };
    std::string best = row == 1 && column == 1 ? "\x1b[H"
                       : column == 1           ? "\x1b[" + std::to_string(row) + "H"
                                     : "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    const auto keep = [&best](const std::string& move) {
      if (move.size() < best.size()) best = move;
    };
    if (fromRow == 0) return best;
    const CursorMoves& moves = capabilities_.moves;
    const auto horizontal = [column, &moves, &number](int from) {
      if (from == column) return std::string();
      std::string way = "\r" + (column == 1 ? std::string() : Csi(column - 1, 'C'));
      const auto shorter = [&way](const std::string& other) {
        if (other.size() < way.size()) way = other;
      };
      if (moves.toColumn) shorter("\x1b[" + number(column) + "G");
      if (from > column) {
        shorter(Csi(from - column, 'D'));
        shorter(std::string(static_cast<std::size_t>(from - column), '\b'));
      }
      if (from != 0 && from < column) shorter(Csi(column - from, 'C'));
      return way;
    };
    if (fromRow == row) keep(horizontal(fromColumn));
    if (fromRow != row) {
      std::string vertical = Csi(std::abs(row - fromRow), row < fromRow ? 'A' : 'B');
      const std::string toRow = "\x1b[" + number(row) + "d";
      if (moves.toRow && toRow.size() < vertical.size()) vertical = toRow;
      keep(vertical + horizontal(fromColumn));
    }
    if (moves.reverseIndex && row == fromRow - 1) keep("\x1bM" + horizontal(fromColumn));
    if (row == fromRow + 1) keep("\r\n" + horizontal(1));
    return best;
  }

  // The bytes of the steps up to `step`.
  std::string Bytes(int step, const Screen& target) const {
    std::vector<Op> ops;
    for (int at = step; at >= 0; at = steps_[static_cast<std::size_t>(at)].before)
      ops.push_back(steps_[static_cast<std::size_t>(at)].op);
    std::string bytes;
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
      switch (op->kind) {
        case Op::Kind::Sgr: bytes += SgrBytes(Unpacked(op->a), *Unpacked(op->b)); break;
        case Op::Kind::Shift:
          bytes += op->a != 0 ? charset_.lineDrawing.enter : charset_.lineDrawing.exit;
          break;
        case Op::Kind::Glyph:
          bytes += target[static_cast<std::size_t>(op->a)][static_cast<std::size_t>(op->b)].bytes;
          break;
        case Op::Kind::Repeat: bytes += Csi(op->a, 'b'); break;
        case Op::Kind::EraseCharacters: bytes += Csi(op->a, 'X'); break;
        case Op::Kind::EraseLine: bytes += "\x1b[K"; break;
        case Op::Kind::EraseScreen: bytes += "\x1b[2J"; break;
        case Op::Kind::Move: bytes += MoveBytes(op->a, op->b, op->c, op->d); break;
      }
    }
    return bytes;
  }

  // The colours a whole-screen erase could be sent in: ones that erase to a
  // blank to be shown, with the default foreground or the one set.
  std::vector<Look> EraseLooks(const Screen& target, const std::optional<Look>& set) const {
    std::vector<Look> looks;
    const auto add = [&](Look look) {
      if (ErasesToEdges(look) && std::find(looks.begin(), looks.end(), look) == looks.end())
        looks.push_back(look);
    };
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row)
      for (const Want& want : target[row]) {
        if (want.blank && !want.look.blink && want.look.background == ShownBackground(Look{})) add(Look{});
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
  // any of this row's text, each with its background; and the terminal's
  // own, where they show it.
  std::vector<Look> BlankLooks(const Pen& pen, const Want& want, const std::vector<Look>& rowLooks) const {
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
    if (!want.look.blink && ShownBackground(Look{}) == want.look.background &&
        std::find(looks.begin(), looks.end(), Look{}) == looks.end())
      looks.push_back(Look{});
    return looks;
  }

  static void Keep(std::vector<State>& states, const State& state) {
    for (State& kept : states) {
      if (kept.row == state.row && kept.column == state.column && kept.pen == state.pen &&
          kept.repeatable == state.repeatable) {
        if (state.cost < kept.cost) {
          kept.cost = state.cost;
          kept.step = state.step;
        }
        return;
      }
    }
    states.push_back(state);
  }

  Planned Plan(const Screen& target, const Screen& shown, const State& start, const CursorState& cursor) {
    std::vector<State> entering = {start};
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row)
      entering = PlanRow(static_cast<int>(row) + 1, target, shown[row], std::move(entering));
    Planned best{std::numeric_limits<int>::max(), -1};
    for (const State& state : entering) {
      Planned planned{state.cost, state.step};
      if (cursor.shape != CursorShape::Hidden) {
        const int move = MoveCost(state.row, state.column, cursor.row, cursor.column);
        // Or the cells on the way written again, in the colours set.
        int rewrite = move;
        if (state.row == cursor.row && state.column != 0 && cursor.column > state.column) {
          rewrite = 0;
          for (int column = state.column; column < cursor.column && rewrite < move; ++column) {
            const Want& want =
                target[static_cast<std::size_t>(cursor.row - 1)][static_cast<std::size_t>(column - 1)];
            rewrite = Shows(state.pen, want) ? rewrite + static_cast<int>(want.bytes.size()) : move;
          }
        }
        if (planned.cost + std::min(move, rewrite) >= best.cost) continue;
        if (rewrite < move) {
          for (int column = state.column; column < cursor.column; ++column)
            planned.step = Add(planned.step, {Op::Kind::Glyph, cursor.row - 1, column - 1});
        } else if (move > 0) {
          planned.step =
              Add(planned.step, {Op::Kind::Move, state.row, state.column, cursor.row, cursor.column});
        }
        planned.cost += std::min(move, rewrite);
      }
      if (planned.cost < best.cost) best = planned;
    }
    return best;
  }

  // States are kept at the cell drawing has reached. Those with the cursor on
  // that cell may draw on at once; the others first move to where drawing starts
  // again, and only the cheapest way there is kept for each start and colours.
  std::vector<State> PlanRow(int row, const Screen& screen, const Line& shown, std::vector<State> entering) {
    constexpr int kColumns = kScreenColumns;
    const Line& target = screen[static_cast<std::size_t>(row - 1)];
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
          moved.step = Add(state.step, {Op::Kind::Move, state.row, state.column, row, start + 1});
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
              const std::vector<Look>& rowLooks, std::vector<std::vector<State>>& reached) {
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
    const int writable = capabilities_.wrapsAtOnce && row == rows_ ? kScreenColumns - 1 : kScreenColumns;
    // EL, where every cell from here to the row's end is to be this blank.
    if (capabilities_.eraseLine && want.blank && !want.look.blink) {
      bool blanks = true;
      for (int column = position; column < kScreenColumns && blanks; ++column) {
        const Want& erased = target[static_cast<std::size_t>(column)];
        blanks = erased.blank && !erased.look.blink && erased.look.background == want.look.background;
      }
      for (const Look& look : blanks ? looks : std::vector<Look>{}) {
        if (!ErasesToEdges(look)) continue;
        State next = state;
        next.cost += SgrCost(state.pen.look, look) + 3;
        next.step = Add(AddSgr(state.step, state.pen.look, look), {Op::Kind::EraseLine});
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
      next.step = AddSgr(state.step, state.pen.look, look);
      if (state.pen.lineDrawing != want.lineDrawing)
        next.step = Add(next.step, {Op::Kind::Shift, want.lineDrawing ? 1 : 0});
      next.step = Add(next.step, {Op::Kind::Glyph, row - 1, position});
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
        next.step = Add(state.step, {Op::Kind::Repeat, count});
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
      next.step = AddSgr(state.step, state.pen.look, look);
      next.pen.look = look;
      next.repeatable = false;
      for (int count = 1; position + count <= kScreenColumns; ++count) {
        const Want& erased = target[static_cast<std::size_t>(position + count - 1)];
        if (!erased.blank || erased.look.blink || erased.look.background != ShownBackground(look)) break;
        State after = next;
        after.cost += CountedCost(count);
        after.step = Add(next.step, {Op::Kind::EraseCharacters, count});
        reach(position + count, after);
      }
    }
  }

  TerminalCapabilities capabilities_;
  const OutputCharset& charset_;
  bool repeat_;
  std::array<Look, 256> looks_{};
  int rows_;
  EdgeErase edgeErase_;
  std::array<std::string, 17> foregroundCode_{}, backgroundCode_{};
  std::vector<Step> steps_;
  std::string bytes_;
  Screen shown_{};
  bool cursorVisible_ = false;
  std::optional<CursorShape> shape_;
};

}  // namespace vexo::bench
