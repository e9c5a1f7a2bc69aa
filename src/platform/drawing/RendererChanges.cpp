// How the renderer draws what changed: each run of changed cells the way that
// costs the fewest bytes, and the whole screen erased first only where that is
// shorter still.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/drawing/CursorMove.h"
#include "platform/drawing/Renderer.h"

namespace vexo {
namespace {

constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kEraseLine = "\x1b[K";

bool SameRow(const ScreenGrid::value_type& a, const ScreenGrid::value_type& b) {
  static_assert(sizeof(Cell) == 2, "a row compares as bytes");
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool IsBlank(const GlyphForm& glyph) { return glyph.bytes == " "; }

// REP repeats the character just written. Only a one-byte ASCII one: tmux before
// 3.5 repeats no other, and a terminal's 8-bit set is its own business.
bool Repeatable(const GlyphForm& glyph) {
  return glyph.bytes.size() == 1 && glyph.bytes[0] >= 0x20 && glyph.bytes[0] < 0x7F;
}

}  // namespace

bool Renderer::LooksSame(const Cell& a, const Cell& b) const {
  const Drawn first = DrawnOf(a), second = DrawnOf(b);
  // Of a blank only the background and blink show.
  if (IsBlank(*first.glyph) && IsBlank(*second.glyph) && !first.look.reverse && !second.look.reverse)
    return first.look.background == second.look.background && first.look.blink == second.look.blink;
  return first.look == second.look && first.glyph->bytes == second.glyph->bytes &&
         first.glyph->lineDrawing == second.glyph->lineDrawing;
}

bool Renderer::Shows(const Look& look, const Drawn& drawn) const {
  if (drawn.glyph->lineDrawing != lineDrawing_.value_or(false)) return false;
  if (!IsBlank(*drawn.glyph) || drawn.look.reverse || look.reverse) return look == drawn.look;
  return ShownBackground(look) == drawn.look.background && look.blink == drawn.look.blink;
}

Renderer::Look Renderer::BlankLook(const Drawn& blank, const ScreenGrid::value_type& line,
                                   const Changed& changed, std::size_t after, Blanking blanking) const {
  const Look& own = blank.look;
  if (own.reverse) return own;
  const bool erase = blanking != Blanking::Written;
  const auto erases = [&](const Look& look) {
    return blanking == Blanking::ErasedToEdges ? ErasesToEdges(look) : ErasesTo(look);
  };
  const auto fits = [&](const Look& look) {
    return ShownBackground(look) == own.background && look.blink == own.blink && !look.reverse &&
           (!erase || erases(look));
  };
  if (look_ && fits(*look_)) return *look_;
  // The colours of the text drawn next on this row, if it has this background:
  // that text then needs no colour code of its own.
  for (std::size_t column = after; column < line.size(); ++column) {
    if (!changed[column]) continue;
    const Drawn next = DrawnOf(line[column]);
    if (IsBlank(*next.glyph) && !next.look.reverse) continue;
    if (fits(next.look)) return next.look;
    break;
  }
  // Otherwise only the background changes.
  if (look_) {
    Look kept = *look_;
    kept.background = own.background;
    kept.blink = own.blink;
    kept.reverse = false;
    if (!erase || erases(kept)) return kept;
  }
  if (!erase || erases(own)) return own;
  // The terminal's own colours, where they show this background.
  if (fits(Look{})) return Look{};
  Look plain;
  plain.background = own.background;
  return plain;
}

void Renderer::Restore(const Where& where) {
  look_ = where.look;
  row_ = where.row;
  column_ = where.column;
  lineDrawing_ = where.lineDrawing;
  staleCorner_ = where.staleCorner;
}

int Renderer::BlankIndex(const Cell& cell) const {
  const Drawn drawn = DrawnOf(cell);
  if (!IsBlank(*drawn.glyph) || drawn.look.reverse || drawn.look.blink) return -1;
  Look erased;
  erased.background = drawn.look.background;
  // Or in the terminal's own colours, where they show this background.
  const bool leaves = ErasesToEdges(erased) || ShownBackground(Look{}) == erased.background;
  return leaves ? drawn.look.background + 1 : -1;
}

Renderer::BlankCounts Renderer::CountBlanks(const ScreenGrid::value_type& line) {
  BlankCounts counts;
  // Runs of one cell are the rule: each is looked at once.
  const Cell* previous = nullptr;
  int index = -1;
  // A run: equal cells, or blanks an erase leaves alike.
  int runIndex = -1, runLength = 0;
  const auto endRun = [&] {
    const auto bytes = static_cast<std::uint8_t>(std::min(runLength, 3));
    counts.allRunBytes = static_cast<std::uint8_t>(counts.allRunBytes + bytes);
    if (runIndex >= 0)
      counts.runBytes[static_cast<std::size_t>(runIndex)] =
          static_cast<std::uint8_t>(counts.runBytes[static_cast<std::size_t>(runIndex)] + bytes);
  };
  for (const Cell& cell : line) {
    const bool another = previous == nullptr || cell != *previous;
    if (another) {
      index = BlankIndex(cell);
      if (index >= 0) blankCells_[static_cast<std::size_t>(index)] = cell;
      previous = &cell;
    }
    if (index >= 0) ++counts.cells[static_cast<std::size_t>(index)];
    if (runLength > 0 && another && (index < 0 || index != runIndex)) {
      endRun();
      runLength = 0;
    }
    runIndex = index;
    ++runLength;
  }
  if (runLength > 0) endRun();
  return counts;
}

void Renderer::DrawScreen(std::string& out, const ScreenGrid& grid) {
  const Where before = Save();
  std::string changes;
  // Rows below the terminal's last are never drawn.
  const auto rows = static_cast<std::size_t>(terminalRows_);
  std::array<BlankCounts, kScreenRows> blanks{};
  for (std::size_t row = 0; row < rows; ++row) {
    const bool known = shownKnown_ && static_cast<int>(row) < knownRows_;
    const bool same = known && staleCorner_ != static_cast<int>(row) + 1 && SameRow(shown_[row], grid[row]);
    blanks[row] = same ? shownBlanks_[row] : CountBlanks(grid[row]);
    if (!same) DrawLine(changes, grid, row, known ? &shown_[row] : nullptr);
  }
  shownBlanks_ = blanks;
  // A whole-screen erase leaves one blank everywhere, and every other cell must
  // be drawn after it: only worth trying when that could be shorter. Where EL
  // clears the rest of a row or REP repeats a glyph, a run of equal cells takes
  // up to three bytes at least, else each cell a byte.
  constexpr int kEraseCost = 4;
  const bool runs = capabilities_.eraseLine || repeats_;
  const auto leastAfterErase = [&](std::size_t index) {
    int cost = kEraseCost;
    for (std::size_t row = 0; row < rows; ++row)
      cost += runs ? blanks[row].allRunBytes - blanks[row].runBytes[index]
                   : kScreenColumns - blanks[row].cells[index];
    return cost;
  };
  // Each blank the rows shown have, the most common first: the erase is the one
  // that leaves the fewest bytes to follow it.
  std::array<int, 17> cells{};
  for (std::size_t row = 0; row < rows; ++row)
    for (std::size_t index = 0; index < cells.size(); ++index) cells[index] += blanks[row].cells[index];
  std::array<std::size_t, 17> candidates{};
  std::size_t count = 0;
  const auto mostCommon =
      static_cast<std::size_t>(std::max_element(cells.begin(), cells.end()) - cells.begin());
  if (cells[mostCommon] > 0) candidates[count++] = mostCommon;
  for (std::size_t index = 0; index < cells.size(); ++index)
    if (index != mostCommon && cells[index] > 0) candidates[count++] = index;
  std::string best = std::move(changes);
  Where afterBest = Save();
  for (std::size_t at = 0; at < count; ++at) {
    if (leastAfterErase(candidates[at]) >= static_cast<int>(best.size())) continue;
    const Cell blank = blankCells_[candidates[at]];
    Restore(before);
    const Look look = BlankLook(DrawnOf(blank), grid[0], {}, kScreenColumns, Blanking::ErasedToEdges);
    if (!ErasesToEdges(look) || ShownBackground(look) != DrawnOf(blank).look.background) continue;
    std::string erased;
    SetLook(erased, look);
    erased += kEraseScreen;
    staleCorner_ = 0;
    if (capabilities_.eraseMayHome && (row_ != 1 || column_ != 1)) row_ = column_ = 0;
    ScreenGrid blankScreen;
    for (auto& line : blankScreen) line.fill(blank);
    for (std::size_t row = 0; row < rows; ++row) DrawLine(erased, grid, row, &blankScreen[row]);
    if (erased.size() < best.size()) {
      best = std::move(erased);
      afterBest = Save();
    }
  }
  Restore(afterBest);
  out += best;
}

void Renderer::DrawLine(std::string& out, const ScreenGrid& grid, std::size_t row,
                        const ScreenGrid::value_type* shown) {
  const auto& line = grid[row];
  // What the terminal shows there is not what shown_ has.
  const bool stale = shown == &shown_[row] && staleCorner_ == static_cast<int>(row) + 1;
  if (shown != nullptr && !stale && SameRow(*shown, line)) return;
  Changed changed{};
  for (std::size_t column = 0; column < line.size(); ++column)
    changed[column] =
        shown == nullptr || ((*shown)[column] != line[column] && !LooksSame((*shown)[column], line[column]));
  constexpr std::size_t kCorner = kScreenColumns - 1;
  if (stale) {
    changed[kCorner] = true;
    staleCorner_ = 0;
  }
  // A glyph in the last row's last cell would scroll a terminal that wraps at
  // once: that cell is only ever erased, showing its background, or left as it
  // is until such an erase may be sent.
  const bool corner =
      capabilities_.wrapsAtOnce && static_cast<int>(row) + 1 == terminalRows_ && changed[kCorner];
  if (corner) changed[kCorner] = false;
  bool erasedToEnd = false;
  std::size_t column = 0;
  for (;;) {
    while (column < line.size() && !changed[column]) ++column;
    if (column == line.size()) break;
    // The run of equal cells from here, as far as the last of them that changed.
    std::size_t last = column;
    for (std::size_t end = column + 1; end < line.size() && line[end] == line[column]; ++end)
      if (changed[end]) last = end;
    std::size_t next = last + 1;
    while (next < line.size() && !changed[next]) ++next;
    MoveTo(out, grid, static_cast<int>(row) + 1, static_cast<int>(column) + 1);
    column += static_cast<std::size_t>(DrawRun(out, grid, row, column, changed, last, next, erasedToEnd));
  }
  if (corner && !erasedToEnd) {
    Drawn blank = DrawnOf(line[kCorner]);
    blank.glyph = &charset_->glyphs[' '];
    const Look look = BlankLook(blank, line, changed, kScreenColumns, Blanking::ErasedToEdges);
    if (!ErasesToEdges(look)) {
      staleCorner_ = static_cast<int>(row) + 1;
      return;
    }
    MoveTo(out, grid, static_cast<int>(row) + 1, kScreenColumns);
    SetLook(out, look);
    out += kEraseLine;
  }
}

int Renderer::DrawRun(std::string& out, const ScreenGrid& grid, std::size_t row, std::size_t column,
                      const Changed& changed, std::size_t last, std::size_t next, bool& erasedToEnd) {
  const auto& line = grid[row];
  const Cell& cell = line[column];
  const Drawn drawn = DrawnOf(cell);
  const int count = static_cast<int>(last - column) + 1;
  const bool blank = IsBlank(*drawn.glyph) && !drawn.look.reverse;
  const Look look = blank ? BlankLook(drawn, line, changed, last + 1, Blanking::Written) : drawn.look;
  const int shift = drawn.glyph->lineDrawing == lineDrawing_.value_or(false) ? 0
                    : drawn.glyph->lineDrawing ? static_cast<int>(charset_->lineDrawing.enter.size())
                                               : static_cast<int>(charset_->lineDrawing.exit.size());
  const auto glyphBytes = static_cast<int>(drawn.glyph->bytes.size());
  const auto move = [&](std::size_t from, std::size_t to) {
    const int onRow = static_cast<int>(row) + 1;
    return CursorMoveLength(onRow, static_cast<int>(from) + 1, onRow, static_cast<int>(to) + 1);
  };
  // What moving on to the next cell to draw costs from where each way leaves the cursor.
  const auto onwards = [&](std::size_t from) { return next >= line.size() ? 0 : move(from, next); };
  // Written, the cells that did not change are skipped where moving past them is shorter.
  const int colours = static_cast<int>(LookChange(look).size()) + shift;
  int written = colours + onwards(last + 1);
  std::size_t stretch = column;  // the end of the first stretch of changed cells
  while (stretch <= last && changed[stretch]) ++stretch;
  for (std::size_t at = column; at <= last;) {
    std::size_t end = at;
    while (end <= last && changed[end] == changed[at]) ++end;
    const int cells = static_cast<int>(end - at) * glyphBytes;
    written += changed[at] ? cells : std::min(cells, move(at, end));
    at = end;
  }
  const std::size_t end = last + 1;
  int repeated = written + 1;
  if (repeats_ && count > 1 && Repeatable(*drawn.glyph))
    repeated = colours + glyphBytes + static_cast<int>(Csi(count - 1, 'b').size()) + onwards(end);
  int erased = written + 1;
  Look eraseLook;
  if (capabilities_.eraseCharacters && blank && !drawn.look.blink) {
    eraseLook = BlankLook(drawn, line, changed, end, Blanking::Erased);
    if (ErasesTo(eraseLook))
      erased = static_cast<int>(LookChange(eraseLook).size() + Csi(count, 'X').size()) + onwards(column);
  }
  // EL, where every cell from here to the end of the row is this blank.
  int erasedLine = written + 1;
  Look lineLook;
  if (capabilities_.eraseLine && blank && !drawn.look.blink &&
      std::all_of(line.begin() + static_cast<std::ptrdiff_t>(column), line.end(),
                  [&cell](const Cell& other) { return other == cell; })) {
    lineLook = BlankLook(drawn, line, changed, line.size(), Blanking::ErasedToEdges);
    if (ErasesToEdges(lineLook))
      erasedLine = static_cast<int>(LookChange(lineLook).size() + kEraseLine.size());
  }
  if (erasedLine < written && erasedLine <= repeated && erasedLine <= erased) {
    SetLook(out, lineLook);
    out += kEraseLine;
    erasedToEnd = true;
    return static_cast<int>(line.size() - column);
  }
  if (erased < written && erased < repeated) {
    SetLook(out, eraseLook);
    out += Csi(count, 'X');
    return count;
  }
  if (repeated < written) {
    Put(out, drawn, look, 1);
    out += Csi(count - 1, 'b');
    Advance(count - 1);
    return count;
  }
  const int drawnCells = static_cast<int>(stretch - column);
  Put(out, drawn, look, drawnCells);
  return drawnCells;
}

}  // namespace vexo
