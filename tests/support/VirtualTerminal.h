// A small terminal that understands what the renderer sends, so that tests can
// look at the screen a person would see instead of at escape sequences. Anything
// it does not understand, and any control byte shown as text, is an error.
// As an ANSI-BBS client it understands less, and what its kind disagree on is
// an error too.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexo::testing {

struct TerminalColour {
  enum class Kind : std::uint8_t { Default, Ansi, Palette, Rgb };
  Kind kind = Kind::Default;
  std::uint32_t value = 0;  // Ansi 0-15, Palette 0-255, Rgb 0xRRGGBB
  // "default", "ansi:N", "256:N" or "rgb:R,G,B".
  std::string Name() const;
  friend bool operator==(const TerminalColour&, const TerminalColour&) = default;
};

struct TerminalCell {
  char32_t glyph = U' ';
  TerminalColour foreground;
  TerminalColour background;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// What the terminal takes bytes 128-255 for.
enum class TerminalCharset {
  Utf8,
  Cp437,   // glyphs of a PC font
  Latin1,  // an 8-bit terminal: 128-159 are C1 controls, an error here
};

// Whose sequences the terminal reads.
enum class Emulation {
  Xterm,
  // The ANSI-BBS clients (SyncTERM, NetRunner, qodem, fTelnet): CUP, CUU, CUD,
  // CUF, CUB, ED 2, EL, SGR 0, 1 (the bright foreground), 5 and 30-47, CSI ? 25,
  // DSR, REP and CR, LF, BS, BEL; nothing else. A glyph in the last column moves
  // the cursor on at once, and in the last row's last cell scrolls the screen.
  // Where the clients differ a relative move is an error: after the last column
  // (xterm's kind wait there), and after ED 2 anywhere but home (ANSI.SYS's kind
  // go home); so is an LF without a CR just before it, which some take for a
  // new line.
  AnsiBbs,
};

class VirtualTerminal {
 public:
  explicit VirtualTerminal(int rows = 25, int columns = 80, TerminalCharset charset = TerminalCharset::Utf8,
                           Emulation emulation = Emulation::Xterm);

  void Feed(std::string_view bytes);

  const TerminalCell& At(int row, int column) const;  // 1-based
  int rows() const { return rows_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  // The last DECSCUSR value (-1 none yet), and the last Linux console cursor size.
  int cursorShape() const { return cursorShape_; }
  int linuxCursorSize() const { return linuxCursorSize_; }
  bool altSendsEscape() const { return altSendsEscape_; }
  // A restore of the Alt mode came with nothing saved (a real terminal then
  // restores a default, not the user's setting).
  bool altModeRestoredUnsaved() const { return altModeRestoredUnsaved_; }
  // ESC ( 0 and ESC ( B switch the VT100 line-drawing set on and off.
  bool lineDrawing() const { return lineDrawing_; }
  int bells() const { return bells_; }
  // What the terminal has answered since the last call (cursor position reports).
  std::string TakeAnswers() { return std::exchange(answers_, {}); }
  // Cells written since the last call, 1-based (row, column).
  std::set<std::pair<int, int>> TakeWrittenCells();
  const std::vector<std::string>& errors() const { return errors_; }
  // The questions asked of the terminal, whole, in their order.
  const std::vector<std::string>& queries() const { return queries_; }

 private:
  void Print(char32_t glyph);
  void PrintByte(unsigned char byte);
  void Repeat(int count);
  void ReverseIndex();
  void Control(std::string_view parameters, char finalByte);
  void SelectGraphicRendition(const std::vector<int>& parameters);
  void AnsiSysRendition(const std::vector<int>& parameters);
  // A cell an erase leaves.
  TerminalCell Erased() const;
  // ANSI-BBS: true when the clients agree on where the cursor is; else an error.
  bool CursorAgreed(std::string_view what);
  bool ExtendedColour(const std::vector<int>& parameters, std::size_t& at, TerminalColour& colour);
  void Error(std::string message);

  int rows_, columns_;
  std::vector<std::vector<TerminalCell>> cells_;
  TerminalCell pen_;
  int row_ = 1, column_ = 1;
  bool pendingWrap_ = false;
  bool cursorVisible_ = true;
  int cursorShape_ = -1;
  int linuxCursorSize_ = -1;
  bool altSendsEscape_ = false;
  std::optional<bool> savedAltSendsEscape_;
  bool altModeRestoredUnsaved_ = false;
  bool lineDrawing_ = false;
  int bells_ = 0;
  std::vector<bool> written_;  // row by row
  TerminalCharset charset_;
  Emulation emulation_;
  // ANSI-BBS: where the clients may disagree on the cursor, and why.
  enum class Disagreement : std::uint8_t {
    None,
    AfterLastColumn,
    AfterErase
  } disagreement_ = Disagreement::None;
  std::vector<std::string> errors_;
  std::vector<std::string> queries_;
  std::string answers_;
  std::string sequence_;  // an escape sequence cut between two feeds
  std::string utf8_;      // a character cut between two feeds
  // The byte of the ASCII character just shown, which REP may repeat; 0 when the
  // last byte was anything else. As it stood before the escape sequence underway.
  char repeatable_ = 0;
  char repeatableBeforeSequence_ = 0;
  unsigned char previousByte_ = 0;
};

}  // namespace vexo::testing
