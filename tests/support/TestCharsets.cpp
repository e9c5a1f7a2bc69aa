#include "support/TestCharsets.h"

#include "platform/charsets/CodePage437.h"

namespace vexo::testing {

LineDrawingFacts XtermLineDrawing() {
  return {"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B", ""};
}

LocaleBytes Latin1Letters() {
  LocaleBytes letters{};
  for (std::size_t byte = 128; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (glyph >= 0xA0 && glyph <= 0xFF) letters[byte] = static_cast<std::uint8_t>(glyph);
  }
  return letters;
}

std::vector<TestCharset> TestCharsets() {
  return {
      {"utf-8", Utf8Charset(), TerminalCharset::Utf8},
      {"cp437", Cp437Charset(), TerminalCharset::Cp437},
      {"latin-1 with line drawing", NarrowCharset(XtermLineDrawing(), Latin1Letters()),
       TerminalCharset::Latin1},
      {"ascii", NarrowCharset({}, {}), TerminalCharset::Latin1},
  };
}

}  // namespace vexo::testing
