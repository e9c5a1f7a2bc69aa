// Turns the screen model into the bytes that take a terminal from what it shows to
// the next frame: only the cells that changed, short cursor moves, and colour codes
// only where the colours change. Pure: it writes nothing itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Ports.h"
#include "console/ScreenGrid.h"
#include "console/platform/OutputCharset.h"
#include "console/platform/TerminalCapabilities.h"

namespace vexo {

class Renderer {
 public:
  explicit Renderer(TerminalCapabilities capabilities, std::shared_ptr<const OutputCharset> charset =
                                                           std::make_shared<OutputCharset>(Utf8Charset()))
      : capabilities_(capabilities), charset_(std::move(charset)) {}

  // Takes the terminal over: Alt as an Esc prefix (the user's setting saved the
  // first time), default colours, a cleared screen, no cursor.
  std::string Begin();
  std::string Frame(const ScreenGrid& grid, const CursorState& cursor);
  // Gives the terminal back: the last frame stays, the colours are reset, the
  // user's Alt setting is restored and the cursor is shown where the program
  // left it, in the user's style if the program changed it.
  std::string End(const CursorState& cursor);
  // Gives the terminal back for a stop, with the cursor below the screen.
  std::string Suspend();
  // What a terminal too small for the screen shows instead: the size it needs,
  // the size it has, and the key that leaves (none when leaveKey is empty).
  std::string SizeNotice(int columns, int rows, std::string_view leaveKey);
  // What the crash handler writes: nothing is known, so everything the program
  // may have changed is reset and the cursor goes to row 25, column 1. It changes
  // when the cursor style does.
  std::string EmergencyReset() const;

  const TerminalCapabilities& capabilities() const { return capabilities_; }
  // The rows of the terminal drawn on (24 or 25): the grid's rows below them are
  // never drawn. A change is followed by Begin, which draws everything afresh.
  void SetTerminalRows(int rows) { terminalRows_ = rows; }
  // The terminal turned out to have more colours than it announced: the next
  // frame draws every cell again in them.
  void UseColors(ColorMode colors);
  // The cursor style the terminal had before the program (DECSCUSR's number),
  // given back at every end once the program has changed it.
  void GiveBackCursorStyle(int style) { userCursorStyle_ = style; }
  // While the terminal is being asked for its style, frames show the cursor
  // without setting a shape; the first frame after sets it.
  void HoldCursorStyle(bool hold) { holdCursorStyle_ = hold; }

  // How a cell's attribute is shown.
  struct Look {
    int foreground = -1;  // PC colour; -1 is the terminal's default
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look LookOf(std::uint8_t attribute) const;

 private:
  void Forget();
  // What a cell is drawn as: its look and the form of its glyph.
  struct Drawn {
    Look look;
    const GlyphForm* glyph;
  };
  Drawn DrawnOf(const Cell& cell) const;
  bool ErasesTo(const Look& look) const;
  // The look to draw the cell in: for a blank, maybe the one already set.
  Look Nearest(const Drawn& drawn) const;
  void SetBlankOrTextLook(std::string& out, const Drawn& drawn);
  // The blanks from this column on that an erase can draw, 0 if it cannot.
  int BlankRun(const ScreenGrid::value_type& line, std::size_t column) const;
  void SetLineDrawing(std::string& out, bool on);
  std::string LeaveLineDrawing();
  // Saves the user's Alt mode (once) and sets Alt as an Esc prefix.
  std::string TakeAltMode();
  std::string GiveBackAltMode();
  std::string GiveBack();
  std::string RestoreModes();
  void EraseIfShorter(std::string& out, const ScreenGrid& grid);
  void MoveTo(std::string& out, const ScreenGrid& grid, int row, int column);
  void Put(std::string& out, const Cell& cell);
  void SetLook(std::string& out, const Look& look);
  void AppendColor(std::string& parameters, int color, bool foreground) const;
  std::string DefaultCursorShape() const;

  TerminalCapabilities capabilities_;
  std::shared_ptr<const OutputCharset> charset_;
  ScreenGrid shown_{};
  bool shownKnown_ = false;
  std::optional<Look> look_;
  bool lookKeptForBlank_ = false;  // look_'s foreground is one a blank kept
  // Where the terminal's cursor stands, 1-based; 0 when not known (after column 80
  // the terminal may hold it at the pending wrap or in column 81).
  int row_ = 0;
  int column_ = 0;
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> shapeSent_;
  std::optional<bool> lineDrawing_;
  bool altModeTaken_ = false;
  int terminalRows_ = kScreenRows;
  std::optional<int> userCursorStyle_;
  // A cursor shape has been sent and not yet given back.
  bool cursorStyleChanged_ = false;
  bool holdCursorStyle_ = false;
};

}  // namespace vexo
