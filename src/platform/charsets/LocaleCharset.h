// The charset of the user's locale (named by LC_ALL, LC_CTYPE or LANG), read
// without changing the program's own locale, and what the screen and the keys use.
#pragma once

#include <string>

#include "options/PlatformOptions.h"
#include "platform/charsets/InputTranscoder.h"
#include "platform/charsets/OutputCharset.h"

namespace vexo {

struct LocaleCharset {
  std::string codeset;             // as nl_langinfo(CODESET) names it
  LocaleBytes letters{};           // code page 437 glyphs the locale's 8-bit charset has
  InputTranscoder::Table typed{};  // its bytes 128-255 as UTF-8
};

// name: the locale's, empty for none (the C locale).
LocaleCharset ReadLocaleCharset(const std::string& name);

// Auto follows the locale: UTF-8 as UTF-8, code page 437 as itself, any other
// charset with the line-drawing set and ASCII.
Charset ResolveCharset(Charset chosen, const std::string& codeset);

bool IsUtf8Codeset(const std::string& codeset);

}  // namespace vexo
