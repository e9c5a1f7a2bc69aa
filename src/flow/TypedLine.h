// A line typed whole, as the answer line's editor takes it key by key: tabs to
// the next eighth column, at most its 255 characters. What no key of the
// editor types is left out: control characters, and the sequences a
// terminal's cursor keys send, which a line of the terminal's own editing may
// hold. The plain face's answers and an answers file's are read so.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

struct TypedLine {
  std::string text;
  bool refused = false;  // something was left out, as the editor's bell says
  bool broken = false;   // the break key, Ctrl+C, was typed: the rest is not read
};

TypedLine EditTypedLine(std::string_view typed);

}  // namespace vexo
