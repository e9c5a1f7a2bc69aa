#include "platform/drawing/Renderer.h"

#include <algorithm>
#include <string_view>

#include "platform/drawing/CursorMove.h"
#include "platform/drawing/Palette.h"

namespace vexo {
namespace {

constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kResetColors = "\x1b[0m";
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// xterm's Alt sets the eighth bit otherwise, which cannot be told from typed
// text; the user's own setting is saved first and put back at every end.
constexpr std::string_view kSaveAltMode = "\x1b[?1036s";
constexpr std::string_view kAltSendsEscape = "\x1b[?1036h";
constexpr std::string_view kRestoreAltMode = "\x1b[?1036r";

// Short lines, so that a narrow terminal does not break them.
std::string SizeNoticeText(int columns, int rows, std::string_view leaveKey) {
  std::string text = "Please make the terminal at least\r\n80 columns wide and 24 rows high.\r\n";
  text += "It is now " + std::to_string(columns) + " columns by " + std::to_string(rows) + " rows.";
  if (!leaveKey.empty()) text += "\r\nPress " + std::string(leaveKey) + " to leave.";
  return text;
}

// Moving more than this far along a row is never shorter by rewriting the cells.
constexpr int kLongestRewrite = 8;

// Two blanks repeated after a third, in the terminal's last row's first cells,
// which Begin has just cleared: a terminal that repeats reports the cursor in
// column 4.
constexpr int kProbeColumn = 4;

}  // namespace

Renderer::Look Renderer::ComputeLook(std::uint8_t attribute) const {
  Look look;
  const bool ansiSys = capabilities_.sgr == SgrDialect::AnsiSys;
  if (capabilities_.colors == ColorMode::Monochrome) {
    const std::uint8_t mono = MonochromeAttribute(attribute);
    // Without reverse video the monochrome looks are the colours a PC shows
    // for them: light grey, white, black or dark grey on light grey.
    if (ansiSys) {
      attribute = mono;
    } else {
      if (mono == kMonochromeDark) return look;
      look.reverse = AttributeBackground(mono) == 7;
      look.bold = (mono & 8) != 0;
      look.blink = AttributeBlinks(mono);
      return look;
    }
  }
  look.foreground = AttributeForeground(attribute);
  look.background = AttributeBackground(attribute);
  look.blink = AttributeBlinks(attribute);
  // Bold is the bright foreground: the same SGR state, so tracked as one.
  if (ansiSys) look.bold = look.foreground >= 8;
  return look;
}

Renderer::Drawn Renderer::DrawnOf(const Cell& cell) const {
  Look look = LookOf(cell.attribute);
  // A monochrome display shows nothing of a dark on dark cell.
  if (capabilities_.colors == ColorMode::Monochrome && MonochromeAttribute(cell.attribute) == kMonochromeDark)
    return {look, &charset_->glyphs[' ']};
  // A full block is a blank in its colour as background: one byte in any charset.
  // Sixteen-colour terminals may lack the bright backgrounds.
  // ANSI.SYS's monochrome looks are sixteen-colour ones.
  const bool sixteen =
      capabilities_.colors == ColorMode::Sixteen ||
      (capabilities_.colors == ColorMode::Monochrome && capabilities_.sgr == SgrDialect::AnsiSys);
  const bool backgroundExists = capabilities_.colors == ColorMode::TrueColor ||
                                capabilities_.colors == ColorMode::Palette256 ||
                                (sixteen && look.foreground < 8);
  if (cell.character == kFullBlock && backgroundExists && !look.blink) {
    look.background = look.foreground;
    return {look, &charset_->glyphs[' ']};
  }
  return {look, &charset_->glyphs[cell.character]};
}

int Renderer::ShownBackground(const Look& look) const {
  // ANSI.SYS's reset is light grey on black.
  return look.background < 0 && capabilities_.sgr == SgrDialect::AnsiSys ? 0 : look.background;
}

bool Renderer::ErasesTo(const Look& look) const {
  // An erase fills with the background only, and only where the terminal says
  // so; with the default colours it always does.
  return !look.reverse && !look.blink && (capabilities_.backgroundErase || look == Look{});
}

bool Renderer::ErasesToEdges(const Look& look) const {
  if (!ErasesTo(look)) return false;
  return edgeErase_ == EdgeErase::AnyColour || ShownBackground(look) == ShownBackground(Look{});
}

void Renderer::SetTerminalRows(int rows) {
  if (rows > terminalRows_) knownRows_ = std::min(knownRows_, terminalRows_);
  terminalRows_ = rows;
}

void Renderer::SetEdgeErase(EdgeErase erase) {
  if (edgeErase_ == erase) return;
  edgeErase_ = erase;
  // Which blanks an erase may leave has changed with it.
  for (std::size_t row = 0; row < shown_.size(); ++row) shownBlanks_[row] = CountBlanks(shown_[row]);
}

void Renderer::Forget() {
  shownKnown_ = false;
  knownRows_ = kScreenRows;
  staleCorner_ = 0;
  look_.reset();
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
  if (!capabilities_.altMode) return out;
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
  // Cleared cells already look like blanks in the normal monochrome look,
  // which is the terminal's default colours, and on an ANSI.SYS terminal like
  // blanks on black, its reset's.
  if ((capabilities_.colors == ColorMode::Monochrome && capabilities_.sgr == SgrDialect::Full) ||
      capabilities_.sgr == SgrDialect::AnsiSys) {
    for (auto& line : shown_) line.fill(Cell{' ', 0x07});
    shownKnown_ = true;
  }
  return out;
}

std::string Renderer::AskWhetherRepeats() {
  if (!capabilities_.repeatCharacter) return {};
  std::string out = CursorMove(row_, column_, terminalRows_, 1, capabilities_.moves);
  out += " " + Csi(kProbeColumn - 2, 'b') + "\x1b[6n";
  row_ = terminalRows_;
  column_ = 0;
  repeatAsked_ = true;
  // The answer may come after a change of size.
  repeatAskedRow_ = terminalRows_;
  return out;
}

void Renderer::CursorReported(int row, int column) {
  if (!repeatAsked_) return;
  repeatAsked_ = false;
  repeats_ = row == repeatAskedRow_ && column == kProbeColumn;
}

std::string Renderer::Frame(const ScreenGrid& grid, const CursorState& cursor) {
  std::string out;
  if (cursor.shape == CursorShape::Hidden && cursorVisible_ != false) {
    out += kHideCursor;
    cursorVisible_ = false;
  }
  DrawScreen(out, grid);
  shown_ = grid;
  shownKnown_ = true;
  knownRows_ = kScreenRows;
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
  std::string out = GiveBack() + CursorMove(row_, column_, terminalRows_, 1, capabilities_.moves) + "\r\n";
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
  if (capabilities_.altMode) out += kRestoreAltMode;
  out += Csi(kScreenRows, 'H');
  return out;
}

void Renderer::MoveTo(std::string& out, const ScreenGrid& grid, int row, int column) {
  if (row == row_ && column == column_) return;
  std::string move = CursorMove(row_, column_, row, column, capabilities_.moves);
  // A few cells in the colours already set are shorter to write again than to
  // skip: cells of the frame being drawn, or of the last one while it is shown.
  const bool cellsKnown = &grid != &shown_ || shownKnown_;
  if (cellsKnown && row == row_ && column_ != 0 && column > column_ && column - column_ <= kLongestRewrite &&
      look_) {
    std::string cells;
    const auto& line = grid[static_cast<std::size_t>(row - 1)];
    for (int at = column_; at < column; ++at) {
      const Drawn drawn = DrawnOf(line[static_cast<std::size_t>(at - 1)]);
      if (!Shows(*look_, drawn)) {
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

void Renderer::Put(std::string& out, const Drawn& drawn, const Look& look, int count) {
  SetLook(out, look);
  if (drawn.glyph->lineDrawing || lineDrawing_ == true) SetLineDrawing(out, drawn.glyph->lineDrawing);
  for (int at = 0; at < count; ++at) out += drawn.glyph->bytes;
  Advance(count);
}

void Renderer::Advance(int count) {
  if (column_ != 0 && column_ + count <= kScreenColumns) {
    column_ += count;
    return;
  }
  column_ = 0;
  if (capabilities_.wrapsAtOnce) row_ = 0;
}

void Renderer::UseColors(ColorMode colors) {
  if (capabilities_.colors == colors) return;
  capabilities_.colors = colors;
  shownKnown_ = false;
  look_.reset();
  PrepareLooks();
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
      // In ANSI.SYS's dialect bold makes the foreground bright.
      const bool bright = color >= 8 && capabilities_.sgr == SgrDialect::Full;
      const int base = (foreground ? 30 : 40) + (bright ? 60 : 0);
      parameters += std::to_string(base + AnsiColor(color));
      return;
    }
  }
}

void Renderer::SetLook(std::string& out, const Look& look) {
  out += LookChange(look);
  look_ = look;
}

std::string Renderer::LookChange(const Look& look) const {
  if (look_ == look) return {};
  std::string changes, fresh = "0";
  const auto add = [](std::string& parameters, std::string_view parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += parameter;
  };
  const auto addColor = [this](std::string& parameters, int color, bool foreground) {
    if (!parameters.empty()) parameters += ';';
    AppendColor(parameters, color, foreground);
  };
  if (look.bold) add(fresh, "1");
  if (look.blink) add(fresh, "5");
  if (look.reverse) add(fresh, "7");
  if (look.foreground >= 0) addColor(fresh, look.foreground, true);
  if (look.background >= 0) addColor(fresh, look.background, false);
  const bool ansiSys = capabilities_.sgr == SgrDialect::AnsiSys;
  // A reset alone needs no parameter, but some ANSI-BBS clients ignore CSI m.
  if (fresh == "0" && !ansiSys) fresh.clear();
  bool changesFit = look_.has_value();
  if (look_) {
    const Look& from = *look_;
    // In ANSI.SYS's dialect a colour and its bright form share their number.
    const auto sameCode = [ansiSys](int a, int b) {
      return a == b || (ansiSys && a >= 0 && b >= 0 && (a & 7) == (b & 7));
    };
    if (look.bold != from.bold) add(changes, look.bold ? "1" : "22");
    if (look.blink != from.blink) add(changes, look.blink ? "5" : "25");
    if (look.reverse != from.reverse) add(changes, look.reverse ? "7" : "27");
    if (!sameCode(look.foreground, from.foreground)) addColor(changes, look.foreground, true);
    if (!sameCode(look.background, from.background)) addColor(changes, look.background, false);
    // ANSI.SYS turns nothing off but by a reset.
    if (ansiSys)
      changesFit = (look.bold || !from.bold) && (look.blink || !from.blink) &&
                   (look.reverse || !from.reverse) && (look.foreground >= 0 || from.foreground < 0) &&
                   (look.background >= 0 || from.background < 0);
  }
  const std::string& shorter = changesFit && changes.size() <= fresh.size() ? changes : fresh;
  return std::string(kCsi) + shorter + 'm';
}

}  // namespace vexo
