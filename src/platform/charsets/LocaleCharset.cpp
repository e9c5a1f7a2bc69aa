#include "platform/charsets/LocaleCharset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>

#include "platform/charsets/CodePage437.h"

namespace vexo {
namespace {

std::string Normalized(const std::string& codeset) {
  std::string name;
  for (const char c : codeset)
    if (c != '-' && c != '_') name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

// The text converted in one go; empty when iconv cannot convert all of it.
std::string Convert(iconv_t converter, std::string input) {
  std::string output(16, '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
    return {};
  if (iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) return {};
  output.resize(output.size() - outLeft);
  return output;
}

void ReadEightBitCharset(LocaleCharset& charset) {
  const iconv_t toLocale = iconv_open(charset.codeset.c_str(), "UTF-8");
  if (toLocale != reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t byte = 128; byte < 256; ++byte) {
      const std::string own = Convert(toLocale, Cp437ToUtf8(std::string(1, static_cast<char>(byte))));
      // Only a byte of its own that is not a C1 control.
      if (own.size() == 1 && static_cast<unsigned char>(own[0]) >= 160)
        charset.letters[byte] = static_cast<std::uint8_t>(own[0]);
    }
    iconv_close(toLocale);
  }
  const iconv_t fromLocale = iconv_open("UTF-8", charset.codeset.c_str());
  if (fromLocale != reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t byte = 160; byte < 256; ++byte)
      charset.typed[byte - 128] = Convert(fromLocale, std::string(1, static_cast<char>(byte)));
    iconv_close(fromLocale);
  }
}

// The charset a locale's name ends in ("de_DE.UTF-8@euro"), for a locale that is
// not installed: the terminal is still set up for it.
std::string CodesetOfName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return "ANSI_X3.4-1968";
  return name.substr(dot + 1, name.find('@', dot) - dot - 1);
}

}  // namespace

bool IsUtf8Codeset(const std::string& codeset) { return Normalized(codeset) == "UTF8"; }

Charset ResolveCharset(Charset chosen, const std::string& codeset) {
  if (chosen != Charset::Auto) return chosen;
  if (IsUtf8Codeset(codeset)) return Charset::Utf8;
  const std::string name = Normalized(codeset);
  if (name == "CP437" || name == "IBM437" || name == "437") return Charset::Cp437;
  return Charset::Ascii;
}

LocaleCharset ReadLocaleCharset(const std::string& name) {
  LocaleCharset charset;
  // A locale object of its own: the program's global locale, and with it the
  // upper-casing of code page 437 text, stays "C".
  const locale_t locale =
      newlocale(LC_CTYPE_MASK, name.empty() ? "C" : name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    charset.codeset = CodesetOfName(name);
  } else {
    const char* codeset = nl_langinfo_l(CODESET, locale);
    charset.codeset = codeset != nullptr ? codeset : "";
    freelocale(locale);
  }
  if (!IsUtf8Codeset(charset.codeset)) ReadEightBitCharset(charset);
  return charset;
}

}  // namespace vexo
