// What the terminal can show, decided from the environment and its terminfo entry.
#pragma once

#include <string>

#include "platform/charsets/OutputCharset.h"
#include "platform/drawing/CursorMove.h"

namespace vexo {

enum class ColorMode {
  TrueColor,   // the exact VGA colours as 24-bit SGR
  Palette256,  // the nearest entries of the 256-colour palette
  Sixteen,     // the terminal's own sixteen SGR colours
  Monochrome,  // no colour: normal, bright, reverse and blink
};

// How the colours are set.
enum class SgrDialect {
  // What xterm and its kind read: bright colours as 90-97, each attribute turned
  // off on its own (22, 25, 27, 39, 49), a bare CSI m as a reset.
  Full,
  // What ANSI.SYS reads, and so every ANSI-BBS client: 0, 1, 5, 30-37 and 40-47
  // only. A bright foreground is bold, anything turned off goes by a reset
  // written as 0, and reverse video is never used, since the clients disagree on
  // how it meets the colours after it.
  AnsiSys,
};

enum class CursorStyle {
  ShapeSequence,  // DECSCUSR (terminfo Ss): blinking underline or block
  LinuxConsole,   // the Linux console's own ESC [ ? n c sizes
  VisibilityOnly,
};

// The facts the decision rests on, as read from the environment and terminfo.
struct TerminalFacts {
  std::string term;       // TERM
  std::string colorTerm;  // COLORTERM
  std::string noColor;    // NO_COLOR
  bool terminfoFound = false;
  int colors = -1;               // terminfo colors, -1 when absent
  bool directColor = false;      // terminfo RGB or Tc
  bool cursorShapes = false;     // terminfo Ss
  bool backgroundErase = false;  // terminfo bce
  bool eraseCharacters = false;  // terminfo ech
  bool repeatCharacter = false;  // terminfo rep
  bool cursorAddressing = true;  // terminfo cup; assumed without an entry
  LineDrawingFacts lineDrawing;
};

struct TerminalCapabilities {
  ColorMode colors = ColorMode::Sixteen;
  CursorStyle cursor = CursorStyle::VisibilityOnly;
  // An erase fills with the current background colour, not the default one.
  bool backgroundErase = false;
  // ECH erases cells in place.
  bool eraseCharacters = false;
  // REP repeats the character just written, terminfo says; the renderer still
  // asks the terminal to show it (Renderer::AskWhetherRepeats).
  bool repeatCharacter = false;
  // The terminal may be asked (OSC 4) whether it has the 256-colour palette that
  // TERM does not announce. Not the Linux console: its palette is VGA's already,
  // and older kernels show the question as text.
  bool asksPalette = false;
  SgrDialect sgr = SgrDialect::Full;
  CursorMoves moves = {};
  // EL (CSI K) clears a run of blanks to the end of the row; only with bce.
  bool eraseLine = false;
  // A glyph in the last column may take the cursor to the next row at once, as
  // ANSI.SYS does, or wait there, as xterm does: the row after it is not known
  // either, and the last row's last cell is never written, for on the last row
  // the first kind scrolls the screen.
  bool wrapsAtOnce = false;
  // ED 2 may take the cursor home (ANSI.SYS) or leave it (xterm).
  bool eraseMayHome = false;
  // xterm's Alt key mode (CSI ? 1036) is set and given back.
  bool altMode = true;
  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

TerminalCapabilities DetectCapabilities(const TerminalFacts& facts);

// A caller's ANSI-BBS terminal on the far side of a bulletin-board system
// (SyncTERM, NetRunner, qodem, fTelnet and their kind), whatever TERM says: 16
// colours in ANSI.SYS's SGR, erases in the current background, CUP and the
// relative moves only, CSI ? 25 for the cursor, and REP only once the terminal
// has shown that it repeats.
TerminalCapabilities AnsiBbsCapabilities();

// Why the screen cannot be drawn on this terminal; empty when it can. TERM=dumb
// counts as such a terminal even without its entry.
std::string FullScreenRefusal(const TerminalFacts& facts);

// What the environment says of the terminal.
struct TerminalVariables {
  std::string term;       // TERM
  std::string colorTerm;  // COLORTERM
  std::string noColor;    // NO_COLOR
};

// The variables, and the terminfo entry of TERM.
TerminalFacts ReadTerminalFacts(int fd, const TerminalVariables& variables);

}  // namespace vexo
