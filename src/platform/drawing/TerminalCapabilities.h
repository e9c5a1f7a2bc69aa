// What the terminal can show, decided from the environment and its terminfo entry.
#pragma once

#include <string>

#include "platform/charsets/OutputCharset.h"

namespace vexo {

enum class ColorMode {
  TrueColor,   // the exact VGA colours as 24-bit SGR
  Palette256,  // the nearest entries of the 256-colour palette
  Sixteen,     // the terminal's own sixteen SGR colours
  Monochrome,  // no colour: normal, bright, reverse and blink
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
  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

TerminalCapabilities DetectCapabilities(const TerminalFacts& facts);

// Why the screen cannot be drawn on this terminal; empty when it can. TERM=dumb
// counts as such a terminal even without its entry.
std::string FullScreenRefusal(const TerminalFacts& facts);

// Reads TERM, COLORTERM, NO_COLOR and the terminfo entry of TERM.
TerminalFacts ReadTerminalFacts(int fd);

}  // namespace vexo
