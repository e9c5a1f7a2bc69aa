#include <gtest/gtest.h>

#include "platform/charsets/CodePage437.h"

namespace vexo {
namespace {

TEST(CodePage437, ControlBytesAreTheIbmGraphicGlyphs) {
  const char32_t glyphs[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                               U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                               U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
  for (int byte = 0; byte < 32; ++byte)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), glyphs[byte]) << byte;
  EXPECT_EQ(Cp437ToUnicode(127), U'⌂');
}

TEST(CodePage437, PrintableAsciiIsItselfAndTheHighHalfFollowsTheCodePage) {
  for (int byte = 32; byte < 127; ++byte)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte));
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  for (const Case& c : {Case{0x80, U'Ç'}, Case{0x9E, U'₧'}, Case{0xB0, U'░'}, Case{0xB3, U'│'},
                        Case{0xC9, U'╔'}, Case{0xCD, U'═'}, Case{0xDB, U'█'}, Case{0xE1, U'ß'},
                        Case{0xE6, U'µ'}, Case{0xFB, U'√'}, Case{0xFE, U'■'}, Case{0xFF, U'\u00A0'}})
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int{c.byte};
}

TEST(CodePage437, EveryGlyphLeadsBackToItsByteAndOthersHaveNone) {
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  for (const char32_t missing : {U'€', U'\u0085', U'\U0001F600', U'ŕ', U'\u0000'})
    EXPECT_FALSE(UnicodeToCp437(missing));
}

TEST(CodePage437, Utf8OfTheGlyphs) {
  EXPECT_EQ(Cp437ToUtf8(std::string("\x18\x19 \x01\xc9\xcd\xbb", 7)), "↑↓ ☺╔═╗");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

}  // namespace
}  // namespace vexo
