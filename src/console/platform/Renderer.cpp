#include "console/platform/Renderer.h"

#include <array>
#include <string_view>

#include "console/platform/Palette.h"

namespace vexo {
namespace {

constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kResetColors = "\x1b[0m";
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// xterm's Alt sets the eighth bit otherwise, which cannot be told from typed
// text; the user's own setting is saved first and put back at every end.
constexpr std::string_view kSaveAltMode = "\x1b[?1036s";
constexpr std::string_view kAltSendsEscape = "\x1b[?1036h";
constexpr std::string_view kRestoreAltMode = "\x1b[?1036r";

// CSI n X, leaving out a count of 1, which is the default.
std::string Csi(int count, char finalByte) {
  std::string sequence(kCsi);
  if (count != 1) sequence += std::to_string(count);
  sequence += finalByte;
  return sequence;
}

// The shortest of the moves that take the cursor from (fromRow, fromColumn),
// either of which may be unknown (0), to (row, column).
std::string CursorMove(int fromRow, int fromColumn, int row, int column) {
  std::string best(kCsi);
  if (row != 1 || column != 1) best += std::to_string(row);
  if (column != 1) best += ';' + std::to_string(column);
  best += 'H';
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  // A return (and line feed) followed by a move along the new row.
  const auto fromRowStart = [](std::string_view start, int count) {
    std::string move(start);
    if (count > 0) move += Csi(count, 'C');
    return move;
  };
  if (fromRow == row) {
    if (fromColumn != 0 && column > fromColumn) consider(Csi(column - fromColumn, 'C'));
    if (fromColumn != 0 && column < fromColumn) consider(Csi(fromColumn - column, 'D'));
    // Backspace never moves past column 1 nor wraps back a row.
    if (fromColumn > 1 && column == fromColumn - 1) consider("\b");
    consider(fromRowStart("\r", column - 1));
    consider(Csi(column, 'G'));
  }
  // CR LF reaches the next row's start whether or not the terminal adds a CR to LF.
  if (fromRow != 0 && row == fromRow + 1) consider(fromRowStart("\r\n", column - 1));
  if (fromRow != 0 && fromRow != row && fromColumn == column) {
    consider(row > fromRow ? Csi(row - fromRow, 'B') : Csi(fromRow - row, 'A'));
    consider(std::string(kCsi) + std::to_string(row) + 'd');
  }
  return best;
}

// Short lines, so that a narrow terminal does not break them.
std::string SizeNoticeText(int columns, int rows, std::string_view leaveKey) {
  std::string text = "Please make the terminal at least\r\n80 columns wide and 24 rows high.\r\n";
  text += "It is now " + std::to_string(columns) + " columns by " + std::to_string(rows) + " rows.";
  if (!leaveKey.empty()) text += "\r\nPress " + std::string(leaveKey) + " to leave.";
  return text;
}

// Moving more than this far along a row is never shorter by rewriting the cells.
constexpr int kLongestRewrite = 8;
// From this many blanks on, erasing them (and moving past) is shorter than writing them.
constexpr int kShortestErase = 12;
constexpr std::uint8_t kFullBlock = 219;

}  // namespace

Renderer::Look Renderer::LookOf(std::uint8_t attribute) const {
  Look look;
  if (capabilities_.colors == ColorMode::Monochrome) {
    const std::uint8_t mono = MonochromeAttribute(attribute);
    if (mono == kMonochromeDark) return look;
    look.reverse = AttributeBackground(mono) == 7;
    look.bold = (mono & 8) != 0;
    look.blink = AttributeBlinks(mono);
    return look;
  }
  look.foreground = AttributeForeground(attribute);
  look.background = AttributeBackground(attribute);
  look.blink = AttributeBlinks(attribute);
  return look;
}

Renderer::Drawn Renderer::DrawnOf(const Cell& cell) const {
  Look look = LookOf(cell.attribute);
  // A monochrome display shows nothing of a dark on dark cell.
  if (capabilities_.colors == ColorMode::Monochrome && MonochromeAttribute(cell.attribute) == kMonochromeDark)
    return {look, &charset_->glyphs[' ']};
  // A full block is a blank in its colour as background: one byte in any charset.
  // Sixteen-colour terminals may lack the bright backgrounds.
  const bool backgroundExists = capabilities_.colors == ColorMode::TrueColor ||
                                capabilities_.colors == ColorMode::Palette256 ||
                                (capabilities_.colors == ColorMode::Sixteen && look.foreground < 8);
  if (cell.character == kFullBlock && backgroundExists && !look.blink) {
    look.background = look.foreground;
    return {look, &charset_->glyphs[' ']};
  }
  return {look, &charset_->glyphs[cell.character]};
}

bool Renderer::ErasesTo(const Look& look) const {
  // An erase fills with the background only, and only where the terminal says
  // so; with the default colours it always does.
  return !look.reverse && !look.blink && (capabilities_.backgroundErase || look == Look{});
}

int Renderer::BlankRun(const ScreenGrid::value_type& line, std::size_t column) const {
  if (!capabilities_.eraseCharacters) return 0;
  const Cell& first = line[column];
  const Drawn drawn = DrawnOf(first);
  if (drawn.glyph->bytes != " " || !ErasesTo(drawn.look)) return 0;
  std::size_t end = column;
  while (end < line.size() && line[end] == first) ++end;
  return static_cast<int>(end - column);
}

Renderer::Look Renderer::Nearest(const Drawn& drawn) const {
  // Of a blank only the background shows. Where the background changes anyway,
  // it keeps the foreground already set, and the blanks after it keep that look;
  // after text it takes its own, so that text typed into it later needs none.
  const Look& own = drawn.look;
  if (!look_ || drawn.glyph->bytes != " " || own.reverse != look_->reverse || own.blink != look_->blink)
    return own;
  if (look_->background == own.background) return lookKeptForBlank_ ? *look_ : own;
  Look look = own;
  look.foreground = look_->foreground;
  look.bold = look_->bold;
  return look;
}

void Renderer::SetBlankOrTextLook(std::string& out, const Drawn& drawn) {
  const Look look = Nearest(drawn);
  if (look_ == look) return;
  lookKeptForBlank_ = look != drawn.look;
  SetLook(out, look);
}

void Renderer::Forget() {
  shownKnown_ = false;
  look_.reset();
  lookKeptForBlank_ = false;
  row_ = 0;
  column_ = 0;
  cursorVisible_.reset();
  shapeSent_.reset();
  lineDrawing_.reset();
}

void Renderer::SetLineDrawing(std::string& out, bool on) {
  if (lineDrawing_ == on) return;
  out += on ? charset_->lineDrawing.enter : charset_->lineDrawing.exit;
  lineDrawing_ = on;
}

std::string Renderer::LeaveLineDrawing() {
  std::string out;
  if (!charset_->lineDrawing.exit.empty()) SetLineDrawing(out, false);
  return out;
}

std::string Renderer::GiveBackAltMode() {
  if (!altModeTaken_) return {};
  altModeTaken_ = false;
  return std::string(kRestoreAltMode);
}

std::string Renderer::TakeAltMode() {
  std::string out;
  if (!altModeTaken_) out += kSaveAltMode;
  altModeTaken_ = true;
  out += kAltSendsEscape;
  return out;
}

std::string Renderer::Begin() {
  Forget();
  std::string out = TakeAltMode();
  out += charset_->lineDrawing.enable;
  out += LeaveLineDrawing();
  out += kResetColors;
  out += kClearScreen;
  out += kHideCursor;
  look_ = Look{};
  row_ = 1;
  column_ = 1;
  cursorVisible_ = false;
  // Cleared cells already look like blanks in the normal monochrome look.
  if (capabilities_.colors == ColorMode::Monochrome) {
    for (auto& line : shown_) line.fill(Cell{' ', 0x07});
    shownKnown_ = true;
  }
  return out;
}

void Renderer::EraseIfShorter(std::string& out, const ScreenGrid& grid) {
  std::array<int, 256> blanks{};
  int changed = 0;
  const auto rows = static_cast<std::size_t>(terminalRows_);
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < grid[row].size(); ++column) {
      const Cell& cell = grid[row][column];
      if (cell.character == ' ') ++blanks[cell.attribute];
      if (!shownKnown_ || shown_[row][column] != cell) ++changed;
    }
  }
  int best = -1, bestCount = 0;
  for (std::size_t attribute = 0; attribute < blanks.size(); ++attribute) {
    if (!ErasesTo(LookOf(static_cast<std::uint8_t>(attribute)))) continue;
    if (best < 0 || blanks[attribute] > bestCount) {
      best = static_cast<int>(attribute);
      bestCount = blanks[attribute];
    }
  }
  const int cells = terminalRows_ * kScreenColumns;
  // The erase and its colours cost about as much as a few cells.
  constexpr int kEraseCost = 16;
  if (best < 0 || cells - bestCount + kEraseCost >= changed) return;
  const Cell blank{' ', static_cast<std::uint8_t>(best)};
  SetLook(out, LookOf(blank.attribute));
  out += kEraseScreen;
  for (auto& line : shown_) line.fill(blank);
  shownKnown_ = true;
}

std::string Renderer::Frame(const ScreenGrid& grid, const CursorState& cursor) {
  std::string out;
  if (cursor.shape == CursorShape::Hidden && cursorVisible_ != false) {
    out += kHideCursor;
    cursorVisible_ = false;
  }
  EraseIfShorter(out, grid);
  for (std::size_t row = 0; row < static_cast<std::size_t>(terminalRows_); ++row) {
    for (std::size_t column = 0; column < grid[row].size(); ++column) {
      if (shownKnown_ && shown_[row][column] == grid[row][column]) continue;
      MoveTo(out, grid, static_cast<int>(row) + 1, static_cast<int>(column) + 1);
      // A long run of one blank is erased in place; the cursor stays at its start.
      const int run = BlankRun(grid[row], column);
      if (run >= kShortestErase) {
        SetBlankOrTextLook(out, DrawnOf(grid[row][column]));
        out += Csi(run, 'X');
        column += static_cast<std::size_t>(run) - 1;
        continue;
      }
      Put(out, grid[row][column]);
    }
  }
  shown_ = grid;
  shownKnown_ = true;
  if (cursor.shape == CursorShape::Hidden) return out;
  MoveTo(out, grid, cursor.row, cursor.column);
  if (shapeSent_ != cursor.shape && !holdCursorStyle_) {
    const bool underline = cursor.shape == CursorShape::Underline;
    // DOS cursors blink. DECSCUSR has no half-height block; the Linux console has.
    if (capabilities_.cursor == CursorStyle::ShapeSequence) out += underline ? "\x1b[3 q" : "\x1b[1 q";
    if (capabilities_.cursor == CursorStyle::LinuxConsole) out += underline ? "\x1b[?2c" : "\x1b[?4c";
    shapeSent_ = cursor.shape;
    cursorStyleChanged_ = capabilities_.cursor != CursorStyle::VisibilityOnly;
  }
  if (cursorVisible_ != true) {
    out += kShowCursor;
    cursorVisible_ = true;
  }
  return out;
}

std::string Renderer::DefaultCursorShape() const {
  if (!cursorStyleChanged_) return {};
  switch (capabilities_.cursor) {
    // Without an answer, the terminal's own default; xterm takes 0 as a blinking
    // block, but xterm answers.
    case CursorStyle::ShapeSequence:
      return std::string(kCsi) + std::to_string(userCursorStyle_.value_or(0)) + " q";
    case CursorStyle::LinuxConsole: return "\x1b[?0c";
    case CursorStyle::VisibilityOnly: break;
  }
  return {};
}

std::string Renderer::GiveBack() {
  std::string out = LeaveLineDrawing();
  out += kResetColors;
  return out;
}

std::string Renderer::RestoreModes() {
  std::string out = DefaultCursorShape();
  out += kShowCursor;
  out += GiveBackAltMode();
  return out;
}

std::string Renderer::End(const CursorState& cursor) {
  std::string out = GiveBack();
  look_ = Look{};
  MoveTo(out, shown_, cursor.row, cursor.column);
  out += RestoreModes();
  cursorVisible_ = true;
  shapeSent_.reset();
  cursorStyleChanged_ = false;
  return out;
}

std::string Renderer::Suspend() {
  std::string out = GiveBack() + CursorMove(row_, column_, terminalRows_, 1) + "\r\n";
  out += RestoreModes();
  cursorStyleChanged_ = false;
  Forget();
  return out;
}

std::string Renderer::SizeNotice(int columns, int rows, std::string_view leaveKey) {
  std::string out = GiveBack();
  // Saved here too when the terminal is too small from the start, so that the
  // crash path's restore always has a saved mode to go back to.
  out += TakeAltMode();
  Forget();
  out += kClearScreen;
  out += kHideCursor;
  out += SizeNoticeText(columns, rows, leaveKey);
  return out;
}

std::string Renderer::EmergencyReset() const {
  // Row 25, column 1, as at the normal ends: the screen above stays whole.
  std::string out = charset_->lineDrawing.exit;
  out += kResetColors;
  out += DefaultCursorShape();
  out += kShowCursor;
  out += kRestoreAltMode;
  out += Csi(kScreenRows, 'H');
  return out;
}

void Renderer::MoveTo(std::string& out, const ScreenGrid& grid, int row, int column) {
  if (row == row_ && column == column_) return;
  std::string move = CursorMove(row_, column_, row, column);
  // A few cells in the colours already set are shorter to write again than to skip.
  if (shownKnown_ && row == row_ && column_ != 0 && column > column_ && column - column_ <= kLongestRewrite &&
      look_) {
    std::string cells;
    const auto& line = grid[static_cast<std::size_t>(row - 1)];
    for (int at = column_; at < column; ++at) {
      const Drawn drawn = DrawnOf(line[static_cast<std::size_t>(at - 1)]);
      if (Nearest(drawn) != *look_ || drawn.glyph->lineDrawing != lineDrawing_.value_or(false)) {
        cells.clear();
        break;
      }
      cells += drawn.glyph->bytes;
    }
    if (!cells.empty() && cells.size() < move.size()) move = std::move(cells);
  }
  out += move;
  row_ = row;
  column_ = column;
}

void Renderer::Put(std::string& out, const Cell& cell) {
  const Drawn drawn = DrawnOf(cell);
  SetBlankOrTextLook(out, drawn);
  if (drawn.glyph->lineDrawing || lineDrawing_ == true) SetLineDrawing(out, drawn.glyph->lineDrawing);
  out += drawn.glyph->bytes;
  column_ = column_ == kScreenColumns ? 0 : column_ + 1;
}

void Renderer::UseColors(ColorMode colors) {
  if (capabilities_.colors == colors) return;
  capabilities_.colors = colors;
  shownKnown_ = false;
  look_.reset();
  lookKeptForBlank_ = false;
}

void Renderer::AppendColor(std::string& parameters, int color, bool foreground) const {
  if (color < 0) {
    parameters += foreground ? "39" : "49";
    return;
  }
  switch (capabilities_.colors) {
    case ColorMode::TrueColor: {
      const Rgb rgb = VgaColor(color);
      parameters += foreground ? "38;2;" : "48;2;";
      parameters +=
          std::to_string(rgb.red) + ';' + std::to_string(rgb.green) + ';' + std::to_string(rgb.blue);
      return;
    }
    case ColorMode::Palette256:
      parameters += foreground ? "38;5;" : "48;5;";
      parameters += std::to_string(NearestPaletteEntry(color));
      return;
    case ColorMode::Sixteen:
    case ColorMode::Monochrome: {
      const int base = (foreground ? 30 : 40) + (color >= 8 ? 60 : 0);
      parameters += std::to_string(base + AnsiColor(color));
      return;
    }
  }
}

void Renderer::SetLook(std::string& out, const Look& look) {
  if (look_ == look) return;
  std::string parameters;
  const auto add = [&parameters](std::string_view parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += parameter;
  };
  Look from;
  if (look_) {
    from = *look_;
  } else {
    add("0");
  }
  if (look.bold != from.bold) add(look.bold ? "1" : "22");
  if (look.blink != from.blink) add(look.blink ? "5" : "25");
  if (look.reverse != from.reverse) add(look.reverse ? "7" : "27");
  if (look.foreground != from.foreground) {
    if (!parameters.empty()) parameters += ';';
    AppendColor(parameters, look.foreground, true);
  }
  if (look.background != from.background) {
    if (!parameters.empty()) parameters += ';';
    AppendColor(parameters, look.background, false);
  }
  out += kCsi;
  out += parameters;
  out += 'm';
  look_ = look;
}

}  // namespace vexo
