// The one place that reads terminfo; <term.h> defines macros such as "lines" and
// "columns", so it stays out of every other file.
#include <term.h>

#include <cstdint>

#include "platform/drawing/TerminalCapabilities.h"

namespace vexo {
namespace {

// The capability's text without its padding ("$<5>"); empty when absent or not
// a string.
std::string StringOf(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(static_cast<std::intptr_t>(-1))) return {};
  std::string text = value;
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    text.erase(at, close - at + 1);
  }
  return text;
}

bool HasString(const char* name) { return !StringOf(name).empty(); }

}  // namespace

TerminalFacts ReadTerminalFacts(int fd, const TerminalVariables& variables) {
  TerminalFacts facts;
  facts.term = variables.term;
  facts.colorTerm = variables.colorTerm;
  facts.noColor = variables.noColor;
  if (facts.term.empty()) return facts;
  int error = 0;
  // 0 is curses' OK; <curses.h> would bring still more macros.
  if (setupterm(facts.term.c_str(), fd, &error) != 0) return facts;
  facts.terminfoFound = true;
  facts.colors = tigetnum("colors");
  if (facts.colors < 0) facts.colors = -1;
  // RGB is a flag in most entries and a number in some.
  facts.directColor = tigetflag("RGB") > 0 || tigetflag("Tc") > 0 || tigetnum("RGB") > 0;
  facts.cursorShapes = HasString("Ss");
  facts.backgroundErase = tigetflag("bce") > 0;
  facts.cursorAddressing = HasString("cup");
  facts.eraseCharacters = HasString("ech");
  facts.repeatCharacter = HasString("rep");
  facts.lineDrawing = {StringOf("acsc"), StringOf("smacs"), StringOf("rmacs"), StringOf("enacs")};
  del_curterm(cur_term);
  return facts;
}

}  // namespace vexo
