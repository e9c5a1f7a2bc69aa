#include "platform/charsets/OutputCharset.h"

#include <string_view>

#include "platform/charsets/CodePage437.h"

namespace vexo {
namespace {

// The stand-ins of bytes 0-31 and 128-255, sixteen to a row; 127 is a house.
constexpr std::string_view kLowStandIns = " ooV*%^*#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);

// The VT100 line-drawing letter of each box glyph from 179 to 218, by the arms
// it has; single and double lines alike.
constexpr std::string_view kBoxLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
static_assert(kBoxLetters.size() == 218 - 179 + 1);

constexpr bool IsBoxOrBlock(std::uint8_t byte) { return byte >= 176 && byte <= 223; }

// The VT100 line-drawing letter for a glyph, 0 where the set has none.
char LineDrawingLetter(std::uint8_t byte) {
  if (byte >= 179 && byte <= 218) return kBoxLetters[byte - 179];
  switch (byte) {
    case 176: return 'h';
    case 177:
    case 178: return 'a';
    case 219:
    case 254: return '0';
    case 4: return '`';
    case 7:
    case 249:
    case 250: return '~';
    case 24: return '-';
    case 25: return '.';
    case 26: return '+';
    case 27: return ',';
    case 156: return '}';
    case 227: return '{';
    case 241: return 'g';
    case 242: return 'z';
    case 243: return 'y';
    case 248: return 'f';
    default: return 0;
  }
}

// What the terminal sends for a VT100 letter, from terminfo's pairs; 0 if nothing.
char TerminalLetter(const std::string& pairs, char letter) {
  for (std::size_t at = 0; at + 1 < pairs.size(); at += 2)
    if (pairs[at] == letter) return pairs[at + 1];
  return 0;
}

GlyphForm Plain(char character) { return {std::string(1, character), false}; }

}  // namespace

char AsciiStandIn(std::uint8_t byte) {
  if (byte < 32) return kLowStandIns[byte];
  if (byte == 127) return '^';
  if (byte > 127) return kHighStandIns[byte - 128];
  return static_cast<char>(byte);
}

OutputCharset Utf8Charset() {
  OutputCharset charset;
  for (std::size_t byte = 0; byte < 256; ++byte)
    AppendCp437AsUtf8(charset.glyphs[byte].bytes, static_cast<std::uint8_t>(byte));
  return charset;
}

OutputCharset Cp437Charset() {
  OutputCharset charset;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const bool control = byte < 32 || byte == 127;
    charset.glyphs[byte] =
        Plain(control ? AsciiStandIn(static_cast<std::uint8_t>(byte)) : static_cast<char>(byte));
  }
  return charset;
}

OutputCharset NarrowCharset(const LineDrawingFacts& facts, const LocaleBytes& locale) {
  OutputCharset charset;
  bool usesLineDrawing = false;
  for (std::size_t index = 0; index < 256; ++index) {
    const auto byte = static_cast<std::uint8_t>(index);
    const std::uint8_t own = locale[index];
    const bool ownUsable = own >= 160;
    const char letter = facts.Usable() ? TerminalLetter(facts.pairs, LineDrawingLetter(byte)) : 0;
    // Sent while the set is on, so it must be printable ASCII itself.
    const bool letterUsable = letter > 32 && letter < 127 && LineDrawingLetter(byte) != 0;
    GlyphForm& form = charset.glyphs[index];
    if (letterUsable && (IsBoxOrBlock(byte) || !ownUsable)) {
      form = {std::string(1, letter), true};
      usesLineDrawing = true;
    } else if (ownUsable) {
      form = Plain(static_cast<char>(own));
    } else {
      form = Plain(AsciiStandIn(byte));
    }
  }
  if (usesLineDrawing) charset.lineDrawing = facts;
  return charset;
}

}  // namespace vexo
