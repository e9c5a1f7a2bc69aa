#include "text/AsciiCase.h"

namespace vexo {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at)
    if (Lower(a[at]) != Lower(b[at])) return false;
  return true;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& letter : lowered) letter = Lower(letter);
  return lowered;
}

}  // namespace vexo
