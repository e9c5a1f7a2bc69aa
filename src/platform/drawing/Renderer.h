// Turns the screen model into the bytes that take a terminal from what it shows to
// the next frame: only the cells that changed, each run of them drawn the way that
// costs the fewest bytes (written, repeated or erased), short cursor moves, and
// colour codes only where the colours change. It keeps what the terminal shows
// (cells, cursor, colours, modes) to compare the next frame with, and writes
// nothing itself: the caller sends the bytes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/CursorState.h"
#include "console/ScreenGrid.h"
#include "platform/charsets/OutputCharset.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/drawing/TerminalView.h"

namespace vexo {

class Renderer {
 public:
  explicit Renderer(TerminalCapabilities capabilities, std::shared_ptr<const OutputCharset> charset =
                                                           std::make_shared<OutputCharset>(Utf8Charset()))
      : capabilities_(capabilities), charset_(std::move(charset)) {
    PrepareLooks();
  }

  // Takes the terminal over: Alt as an Esc prefix where the terminal has xterm's
  // Alt mode (the user's setting saved the first time), default colours, a
  // cleared screen, no cursor.
  std::string Begin();
  std::string Frame(const ScreenGrid& grid, const CursorState& cursor);
  // REP goes out only once the terminal has shown that it repeats: many that
  // take xterm's name and terminfo entry do not (mosh; for years Konsole, PuTTY
  // and iTerm2). Right after Begin, where terminfo has rep: blanks written with
  // REP where the screen is clear, and a question where the cursor stands.
  std::string AskWhetherRepeats();
  // The terminal's cursor position report (1-based) that answered it.
  void CursorReported(int row, int column);
  // The report has shown that the terminal repeats: REP goes out from now on.
  bool Repeats() const { return repeats_; }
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
  // never drawn. Rows that come into view are drawn whole at the next frame:
  // what the terminal shows there is not known.
  void SetTerminalRows(int rows);
  // The colours an erase to the terminal's edges (ED 2, EL) may be sent in:
  // rows below those drawn on and columns past the 80th keep the terminal's own
  // background where the view is not the whole terminal.
  void SetEdgeErase(EdgeErase erase);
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
  Look LookOf(std::uint8_t attribute) const { return looks_[attribute]; }
  // The SGR parameters that set a PC colour (-1: the terminal's default).
  std::string ColorParameters(int color, bool foreground) const {
    std::string parameters;
    AppendColor(parameters, color, foreground);
    return parameters;
  }
  // Where the renderer takes the terminal's cursor (column 0: not known), colours
  // and line-drawing set to be after the bytes it gave last.
  struct Position {
    int row = 0, column = 0;
    std::optional<Look> look;
    bool lineDrawing = false;
  };
  Position TerminalPosition() const { return {row_, column_, look_, lineDrawing_.value_or(false)}; }

 private:
  Look ComputeLook(std::uint8_t attribute) const;
  // Fills the table of looks; again whenever the colour mode changes.
  void PrepareLooks() {
    for (std::size_t attribute = 0; attribute < looks_.size(); ++attribute)
      looks_[attribute] = ComputeLook(static_cast<std::uint8_t>(attribute));
  }
  void Forget();
  // What a cell is drawn as: its look and the form of its glyph.
  struct Drawn {
    Look look;
    const GlyphForm* glyph;
  };
  Drawn DrawnOf(const Cell& cell) const;
  // The background a blank written or erased in these colours shows.
  int ShownBackground(const Look& look) const;
  // An erase in these colours leaves blanks in their background.
  bool ErasesTo(const Look& look) const;
  // So does an erase that runs to the terminal's edges, and may be sent in them.
  bool ErasesToEdges(const Look& look) const;
  // True when a cell shows the same whichever of the two (unequal) it holds.
  bool LooksSame(const Cell& a, const Cell& b) const;
  // True when the colours set draw the cell as it should look.
  bool Shows(const Look& look, const Drawn& drawn) const;
  // Which cells of a row differ from what the terminal shows.
  using Changed = std::array<bool, kScreenColumns + 1>;
  // How a blank is to be drawn: written, erased with ECH, or erased to the edges.
  enum class Blanking { Written, Erased, ErasedToEdges };
  // The colours to draw or erase a blank in, looking ahead to the text that the
  // row draws next after it.
  Look BlankLook(const Drawn& blank, const ScreenGrid::value_type& line, const Changed& changed,
                 std::size_t after, Blanking blanking) const;
  void SetLineDrawing(std::string& out, bool on);
  std::string LeaveLineDrawing();
  // Saves the user's Alt mode (once) and sets Alt as an Esc prefix.
  std::string TakeAltMode();
  std::string GiveBackAltMode();
  std::string GiveBack();
  std::string RestoreModes();
  // Where the renderer takes the terminal to be, to try another way of drawing.
  struct Where {
    std::optional<Look> look;
    int row, column;
    std::optional<bool> lineDrawing;
    int staleCorner;
  };
  Where Save() const { return {look_, row_, column_, lineDrawing_, staleCorner_}; }
  void Restore(const Where& where);
  void DrawScreen(std::string& out, const ScreenGrid& grid);
  // Draws the cells of a row that differ from `shown` (all of them without it).
  void DrawLine(std::string& out, const ScreenGrid& grid, std::size_t row,
                const ScreenGrid::value_type* shown);
  // Draws the equal cells from `column` to `last` (0-based) that changed, the
  // cheapest way, knowing the next cell to draw after them (kScreenColumns when
  // none); returns how many cells from `column` on it has drawn, and sets
  // erasedToEnd where it erased them to the end of the row.
  int DrawRun(std::string& out, const ScreenGrid& grid, std::size_t row, std::size_t column,
              const Changed& changed, std::size_t last, std::size_t next, bool& erasedToEnd);
  // The erase blank a cell is, by background from -1 up, counted from 0; -1 when
  // an erase to the edges cannot leave it.
  int BlankIndex(const Cell& cell) const;
  // How many cells of a row each erase blank is; and the fewest bytes that draw
  // the row's runs of equal cells where EL or REP may (3 at most each), in all
  // and those of each erase blank.
  struct BlankCounts {
    std::array<std::uint8_t, 17> cells{};
    std::array<std::uint8_t, 17> runBytes{};
    std::uint8_t allRunBytes = 0;
  };
  BlankCounts CountBlanks(const ScreenGrid::value_type& line);
  void MoveTo(std::string& out, const ScreenGrid& grid, int row, int column);
  // Writes the glyph `count` times in these colours.
  void Put(std::string& out, const Drawn& drawn, const Look& look, int count);
  // Where the cursor is after `count` glyphs written.
  void Advance(int count);
  void SetLook(std::string& out, const Look& look);
  // The SGR sequence from the colours set to these, the shorter of a change and a reset.
  std::string LookChange(const Look& look) const;
  void AppendColor(std::string& parameters, int color, bool foreground) const;
  std::string DefaultCursorShape() const;

  TerminalCapabilities capabilities_;
  std::shared_ptr<const OutputCharset> charset_;
  ScreenGrid shown_{};
  bool shownKnown_ = false;
  // Rows from this one down show what is not known, though the rest is.
  int knownRows_ = kScreenRows;
  // The row (1-based) whose last cell could not be drawn as shown_ has it: the
  // last row's, where a glyph would scroll and no erase could be sent in its
  // colours; 0 for none.
  int staleCorner_ = 0;
  std::array<Look, 256> looks_;
  // How many cells of each row shown each erase blank is, and a cell of each.
  std::array<BlankCounts, kScreenRows> shownBlanks_{};
  std::array<Cell, 17> blankCells_{};
  std::optional<Look> look_;
  // Where the terminal's cursor stands, 1-based; 0 when not known (after column 80
  // the terminal may hold it at the pending wrap or in column 81).
  int row_ = 0;
  int column_ = 0;
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> shapeSent_;
  std::optional<bool> lineDrawing_;
  bool altModeTaken_ = false;
  bool repeatAsked_ = false;
  int repeatAskedRow_ = kScreenRows;  // where the question was asked
  bool repeats_ = false;              // the terminal has shown that REP works
  int terminalRows_ = kScreenRows;
  EdgeErase edgeErase_ = EdgeErase::AnyColour;
  std::optional<int> userCursorStyle_;
  // A cursor shape has been sent and not yet given back.
  bool cursorStyleChanged_ = false;
  bool holdCursorStyle_ = false;
};

}  // namespace vexo
