#include <gtest/gtest.h>

#include <string>

#include "platform/charsets/OutputCharset.h"
#include "support/TestCharsets.h"

namespace vexo {
namespace {

using testing::Latin1Letters;
using testing::XtermLineDrawing;

TEST(OutputCharset, EachCharsetHasItsFormForTheGlyphs) {
  struct Case {
    const char* charset;
    std::uint8_t byte;
    GlyphForm form;
  };
  const OutputCharset utf8 = Utf8Charset();
  const OutputCharset cp437 = Cp437Charset();
  const OutputCharset latin1 = NarrowCharset(XtermLineDrawing(), Latin1Letters());
  const OutputCharset ascii = NarrowCharset({}, {});
  const auto of = [&](std::string_view name) -> const OutputCharset& {
    return name == "utf-8" ? utf8 : name == "cp437" ? cp437 : name == "latin-1" ? latin1 : ascii;
  };
  const Case cases[] = {
      {"utf-8", 0xC9, {"\xE2\x95\x94", false}},  // as the terminal always had it
      {"utf-8", 0x00, {" ", false}},
      {"utf-8", 0x82, {"\xC3\xA9", false}},
      {"cp437", 0xC9, {"\xC9", false}},
      {"cp437", 0x82, {"\x82", false}},
      {"cp437", 0x9B, {"\x9B", false}},  // a letter on a PC font, not a control
      {"cp437", 0x01, {"o", false}},
      {"cp437", 0x1A, {">", false}},
      {"cp437", 0x7F, {"^", false}},
      {"cp437", 0x00, {" ", false}},
      {"latin-1", 0xC9, {"l", true}},  // double lines turn single
      {"latin-1", 0xCD, {"q", true}},
      {"latin-1", 0xBA, {"x", true}},
      {"latin-1", 0xCE, {"n", true}},
      {"latin-1", 0xB1, {"a", true}},
      {"latin-1", 0xDB, {"#", false}},  // xterm's set has no block
      {"latin-1", 0x82, {"\xE9", false}},
      {"latin-1", 0x9B, {"\xA2", false}},
      {"latin-1", 0xF8, {"\xB0", false}},  // the locale's own degree before the set's
      {"latin-1", 0x1A, {">", false}},     // xterm's set has no arrows
      {"latin-1", 0xF3, {"y", true}},
      {"latin-1", 0xE0, {"a", false}},  // alpha: no such letter in Latin-1
      {"ascii", 0xC9, {"+", false}},
      {"ascii", 0xCD, {"=", false}},
      {"ascii", 0xC4, {"-", false}},
      {"ascii", 0xB3, {"|", false}},
      {"ascii", 0xDB, {"#", false}},
      {"ascii", 0x82, {"e", false}},
      {"ascii", 0x41, {"A", false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(of(c.charset).glyphs[c.byte], c.form) << c.charset << " " << int{c.byte};
}

TEST(OutputCharset, NoCharsetButUtf8SendsAControlAndNoEightBitOneAC1Byte) {
  for (const testing::TestCharset& test : testing::TestCharsets()) {
    const bool eightBit = test.terminal == testing::TerminalCharset::Latin1;
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const GlyphForm& form = test.charset.glyphs[byte];
      ASSERT_FALSE(form.bytes.empty()) << test.name << " " << byte;
      for (const char sent : form.bytes) {
        const auto value = static_cast<unsigned char>(sent);
        EXPECT_TRUE(value >= 0x20 && value != 0x7F) << test.name << " " << byte;
        EXPECT_FALSE(eightBit && value >= 0x80 && value < 0xA0) << test.name << " " << byte;
        EXPECT_FALSE(form.lineDrawing && value >= 0x7F) << test.name << " " << byte;
      }
      const bool ascii = test.name == "ascii";
      EXPECT_FALSE(ascii && (form.bytes.size() != 1 || static_cast<unsigned char>(form.bytes[0]) >= 0x80))
          << byte;
    }
  }
}

TEST(OutputCharset, TheLineDrawingSetIsUsedOnlyWhereTheTerminalHasIt) {
  // A terminal whose set lacks the corners gets stand-ins for them only.
  LineDrawingFacts partial = XtermLineDrawing();
  partial.pairs = "qqxx";
  const OutputCharset charset = NarrowCharset(partial, {});
  EXPECT_EQ(charset.glyphs[0xC4], (GlyphForm{"q", true}));
  EXPECT_EQ(charset.glyphs[0xDA], (GlyphForm{"+", false}));
  // A set reached under other letters sends those.
  partial.pairs = "q*";
  EXPECT_EQ(NarrowCharset(partial, {}).glyphs[0xC4], (GlyphForm{"*", true}));
  // Without smacs there is no set; nothing asks for it.
  LineDrawingFacts unusable = XtermLineDrawing();
  unusable.enter.clear();
  const OutputCharset plain = NarrowCharset(unusable, {});
  EXPECT_EQ(plain.glyphs[0xC4], (GlyphForm{"-", false}));
  EXPECT_TRUE(plain.lineDrawing.exit.empty());
}

}  // namespace
}  // namespace vexo
