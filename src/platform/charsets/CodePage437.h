// Code page 437 to Unicode and back, at the edge where bytes meet a UTF-8 terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// The code point shown for a byte: 0-31 and 127 are their glyphs, never controls.
char32_t Cp437ToUnicode(std::uint8_t byte);

// Appends the UTF-8 form of the byte's glyph.
void AppendCp437AsUtf8(std::string& out, std::uint8_t byte);

std::string Cp437ToUtf8(std::string_view text);

// The byte whose glyph is this code point, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace vexo
