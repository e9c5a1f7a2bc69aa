// A text file of UTF-8 (ASCII among it) as lines of code page 437: LF or
// CR LF ends a line, a byte order mark at the start is skipped. A line that
// is not text, or holds a character code page 437 does not have, is none,
// with what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

struct TextLine {
  std::optional<std::string> text;
  // Without text: why.
  std::string problem;
};

std::vector<TextLine> DecodeTextLines(std::string_view bytes);

}  // namespace vexo
