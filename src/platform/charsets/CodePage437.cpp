#include "platform/charsets/CodePage437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vexo {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
#include "platform/charsets/CodePage437Table.inc"
};

// Code points sorted, with their bytes, for the way back.
std::array<std::pair<char32_t, std::uint8_t>, 256> SortedGlyphs() {
  std::array<std::pair<char32_t, std::uint8_t>, 256> sorted{};
  for (std::size_t byte = 0; byte < 256; ++byte)
    sorted[byte] = {kGlyphs[byte], static_cast<std::uint8_t>(byte)};
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) { return kGlyphs[byte]; }

void AppendUtf8(std::string& out, char32_t codePoint) {
  const auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
  const auto cp = static_cast<unsigned>(codePoint);
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

void AppendCp437AsUtf8(std::string& out, std::uint8_t byte) { AppendUtf8(out, kGlyphs[byte]); }

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char byte : text) AppendCp437AsUtf8(out, static_cast<std::uint8_t>(byte));
  return out;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  static const auto sorted = SortedGlyphs();
  // Byte 0 shows as a blank, but a typed blank is byte 32.
  if (codePoint == U' ') return static_cast<std::uint8_t>(' ');
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), std::pair{codePoint, std::uint8_t{0}});
  if (found == sorted.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

}  // namespace vexo
