#include "support/ScreenImage.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "console/ScreenGrid.h"

namespace vexo::testing {
namespace {

constexpr std::array<const char*, 16> kColorNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light gray",    "dark gray", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

std::string DescribeAttribute(std::uint8_t attribute) {
  std::string text = kColorNames[static_cast<std::size_t>(AttributeForeground(attribute))];
  text += " on ";
  text += kColorNames[static_cast<std::size_t>(AttributeBackground(attribute))];
  if (AttributeBlinks(attribute)) text += ", blinking";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", attribute);
  return std::string(hex) + " " + text;
}

std::string Numbered(int row, const std::string& text) {
  char number[8];
  std::snprintf(number, sizeof number, "%2d |", row);
  return number + text + "|\n";
}

std::string DescribeCursor(const CursorState& cursor) {
  const char* shape = "hidden";
  switch (cursor.shape) {
    case CursorShape::Hidden: break;
    case CursorShape::Underline: shape = "underline"; break;
    case CursorShape::HalfBlock: shape = "half block"; break;
  }
  return "cursor: row " + std::to_string(cursor.row) + ", column " + std::to_string(cursor.column) + ", " +
         shape + "\n";
}

std::filesystem::path GoldenPath(const std::string& name) { return GoldenDirectory() / (name + ".screen"); }

}  // namespace

std::filesystem::path GoldenDirectory() { return VEXONODE_GOLDEN_DIRECTORY; }

std::string ScreenImage(const std::function<std::string(int)>& row,
                        const std::function<std::uint8_t(int, int)>& attribute, const CursorState& cursor) {
  std::string image;
  for (int line = 1; line <= kScreenRows; ++line) image += Numbered(line, row(line));
  image += DescribeCursor(cursor);
  // Marks are given in the order the colours first appear, reading the screen.
  std::map<std::uint8_t, char> marks;
  std::string legend;
  std::string markRows;
  for (int line = 1; line <= kScreenRows; ++line) {
    std::string rowMarks;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::uint8_t cell = attribute(line, column);
      auto [at, added] = marks.try_emplace(cell, static_cast<char>('a' + marks.size()));
      if (added) legend += std::string("  ") + at->second + " = " + DescribeAttribute(cell) + "\n";
      rowMarks += at->second;
    }
    markRows += Numbered(line, rowMarks);
  }
  return image + "colours:\n" + legend + markRows;
}

std::string GoldenScreenDifference(const std::string& name, const std::string& image) {
  const std::filesystem::path path = GoldenPath(name);
  const char* update = std::getenv("VEXONODE_UPDATE_SCREENS");
  if (update != nullptr && std::string(update) == "1") {
    // Only into the golden directory that is there: a wrong path must fail, not
    // grow a copy of it somewhere.
    if (!std::filesystem::is_directory(path.parent_path()))
      return "no golden directory " + path.parent_path().string() + " to rewrite";
    std::ofstream out(path, std::ios::binary);
    out << image;
    return out.flush() ? "" : "cannot write " + path.string();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return "no golden screen " + path.string() + " (VEXONODE_UPDATE_SCREENS=1 writes it)";
  const std::string golden{std::istreambuf_iterator<char>(in), {}};
  if (golden == image) return "";
  std::istringstream want(golden), got(image);
  std::string wantLine, gotLine;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(want, wantLine));
    const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
    if (!more && !moreGot) break;
    if (!more || !moreGot || wantLine != gotLine)
      return name + ", line " + std::to_string(line) + " of the image:\n  want " + wantLine + "\n  got  " +
             gotLine;
  }
  return name + ": differs";
}

}  // namespace vexo::testing
