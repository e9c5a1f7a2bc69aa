#include "platform/batch/AnsiArt.h"

#include <array>
#include <string_view>

namespace vexo {
namespace {

// The PC's colour numbers (blue in bit 0, red in bit 2) in ANSI order (red in bit 0).
constexpr std::array<int, 8> kAnsiColor{0, 4, 2, 6, 1, 5, 3, 7};

// Bytes a reader of the art takes as layout or escapes rather than glyphs get a
// look-alike.
std::uint8_t ArtByte(std::uint8_t character) {
  switch (character) {
    case 0x00: return ' ';
    case 0x09: return 'o';   // white circle
    case 0x0A: return 0x08;  // inverse circle: inverse bullet
    case 0x0D: return 0x0E;  // note: double note
    case 0x1A: return '>';
    case 0x1B: return '<';
    default: return character;
  }
}

void AppendField(std::string& out, std::string_view text, std::size_t width, char fill) {
  const std::string_view kept = text.substr(0, width);
  out += kept;
  out.append(width - kept.size(), fill);
}

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Sauce(std::size_t dataSize) {
  std::string record = "SAUCE00";
  AppendField(record, "VEXO-NODE", 35, ' ');  // title
  AppendField(record, "", 20, ' ');           // author
  AppendField(record, "", 20, ' ');           // group
  AppendField(record, "", 8, ' ');            // date: none, so equal screens give equal files
  AppendLittleEndian(record, static_cast<std::uint32_t>(dataSize), 4);
  record += '\x01';  // character data
  record += '\x01';  // ANSi
  AppendLittleEndian(record, kScreenColumns, 2);
  AppendLittleEndian(record, kScreenRows, 2);
  AppendLittleEndian(record, 0, 4);  // no further type information
  record += '\0';                    // no comment lines
  record += '\x04';                  // blink stays blink, 9-pixel letter spacing
  AppendField(record, "IBM VGA", 22, '\0');
  return record;
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute) {
  std::string sgr = "\x1b[0";
  if (AttributeBlinks(attribute)) sgr += ";5";
  const int foreground = AttributeForeground(attribute);
  if (foreground & 8) sgr += ";1";
  sgr += ";3";
  sgr += static_cast<char>('0' + kAnsiColor[static_cast<std::size_t>(foreground & 7)]);
  sgr += ";4";
  sgr += static_cast<char>('0' + kAnsiColor[static_cast<std::size_t>(AttributeBackground(attribute))]);
  sgr += 'm';
  return sgr;
}

std::string ScreenAsAnsiArt(const ScreenGrid& grid) {
  std::string art;
  bool first = true;
  std::uint8_t current = 0;
  for (const auto& row : grid) {
    for (const Cell& cell : row) {
      if (first || cell.attribute != current) art += AttributeSgr(cell.attribute);
      first = false;
      current = cell.attribute;
      art += static_cast<char>(ArtByte(cell.character));
    }
  }
  art += "\x1b[0m";
  const std::size_t dataSize = art.size();
  art += '\x1a';  // end of the art, start of its record
  art += Sauce(dataSize);
  return art;
}

}  // namespace vexo
