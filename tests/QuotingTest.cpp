#include <gtest/gtest.h>

#include "options/Quoting.h"

namespace vexo {
namespace {

// No message may carry a byte that moves a terminal: C0 and C1 controls, DEL,
// and bytes that a terminal in an 8-bit charset would take as C1.
TEST(Quoting, APrintableTextStaysAsItIsAndAnyOtherIsEscaped) {
  struct Case {
    std::string_view text;
    std::string escaped;
    std::string quoted;
  };
  const Case cases[] = {
      {"/srv/bbs/letters", "/srv/bbs/letters", "'/srv/bbs/letters'"},
      {"", "", "''"},
      {"Caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x98\x80", "Caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x98\x80",
       "'Caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x98\x80'"},
      {"a\\b", "a\\b", "'a\\b'"},
      {"/srv/\x1b[2J\x1b]0;owned\x07/x", "$'/srv/\\e[2J\\e]0;owned\\x07/x'",
       "$'/srv/\\e[2J\\e]0;owned\\x07/x'"},
      {"line\r\nnext\ttab", "$'line\\r\\nnext\\ttab'", "$'line\\r\\nnext\\ttab'"},
      {"it's\x7f", "$'it\\'s\\x7f'", "$'it\\'s\\x7f'"},
      {"back\\slash\n", "$'back\\\\slash\\n'", "$'back\\\\slash\\n'"},
      // C1 as UTF-8 (CSI is U+009B), a lone CSI byte, a cut and an overlong character.
      {"\xc2\x9b"
       "2J",
       "$'\\xc2\\x9b2J'", "$'\\xc2\\x9b2J'"},
      {"\x9b"
       "2J",
       "$'\\x9b2J'", "$'\\x9b2J'"},
      {"\xe2\x95", "$'\\xe2\\x95'", "$'\\xe2\\x95'"},
      {"\xc0\xaf", "$'\\xc0\\xaf'", "$'\\xc0\\xaf'"},
      {std::string_view("nul\0", 4), "$'nul\\x00'", "$'nul\\x00'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Escaped(c.text), c.escaped) << c.escaped;
    EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
  }
}

}  // namespace
}  // namespace vexo
