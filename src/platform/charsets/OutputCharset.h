// The bytes each code page 437 glyph goes out as, for the charset the terminal
// reads: UTF-8, the PC's own bytes, or (any other locale) the terminal's
// line-drawing set, the locale's own 8-bit letters and ASCII stand-ins.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vexo {

struct GlyphForm {
  std::string bytes;
  bool lineDrawing = false;  // to be written while the line-drawing set is on
  friend bool operator==(const GlyphForm&, const GlyphForm&) = default;
};

// What terminfo says about the line-drawing set (acsc, smacs, rmacs, enacs).
struct LineDrawingFacts {
  std::string pairs;
  std::string enter;
  std::string exit;
  std::string enable;
  bool Usable() const { return !pairs.empty() && !enter.empty() && !exit.empty(); }
};

struct OutputCharset {
  std::array<GlyphForm, 256> glyphs;
  LineDrawingFacts lineDrawing;  // empty unless some glyph uses it
};

// For every code page 437 byte, the byte of the locale's 8-bit charset that shows
// the same letter, 0 where it has none.
using LocaleBytes = std::array<std::uint8_t, 256>;

OutputCharset Utf8Charset();
// Bytes 32-126 and 128-255 as they are; the glyphs of 0-31 and 127, which would
// be controls, as their ASCII stand-ins.
OutputCharset Cp437Charset();
// No byte 128-159 and no control: box lines and blocks through the line-drawing
// set where the terminal has one (double lines turn single), letters the locale
// has in its own bytes, ASCII stand-ins for the rest.
OutputCharset NarrowCharset(const LineDrawingFacts& facts, const LocaleBytes& locale);

// The printable ASCII character standing in for a glyph: "+-|" and "=" for box
// lines, "#" for blocks and shades, the bare letter for an accented one.
char AsciiStandIn(std::uint8_t byte);

}  // namespace vexo
