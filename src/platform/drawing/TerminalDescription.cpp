/*
 * Puts the terminal's facts and the capabilities chosen from them into one line of text each. The
 * flag lists of both come from one helper, which names only what is set, so a name left out means
 * false. The functions keep no state and can be called in any order.
 */
#include "platform/drawing/TerminalDescription.h"

namespace vexo {
namespace {

std::string Quoted(const std::string& text) { return text.empty() ? "unset" : "'" + text + "'"; }

// " name" for each flag that is set.
std::string Flags(std::initializer_list<std::pair<const char*, bool>> flags) {
  std::string text;
  for (const auto& [name, set] : flags)
    if (set) text += std::string(" ") + name;
  // The text starts with a space even here, so a caller can append it to a word or cut the first
  // character without checking for an empty list.
  return text.empty() ? " none" : text;
}

const char* CursorName(CursorStyle cursor) {
  switch (cursor) {
    case CursorStyle::ShapeSequence: return "shapes by DECSCUSR";
    case CursorStyle::LinuxConsole: return "the Linux console's sizes";
    case CursorStyle::VisibilityOnly: return "shown or hidden only";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace

std::string Described(ColorMode colors) {
  switch (colors) {
    case ColorMode::TrueColor: return "24-bit colours";
    case ColorMode::Palette256: return "the 256-colour palette";
    case ColorMode::Sixteen: return "sixteen colours";
    case ColorMode::Monochrome: return "monochrome";
  }
  return "?";
}

std::string Described(const TerminalFacts& facts) {
  std::string text = "TERM=" + Quoted(facts.term) + " COLORTERM=" + Quoted(facts.colorTerm) +
                     " NO_COLOR=" + Quoted(facts.noColor) + "; terminfo ";
  // Stops here because without an entry the numbers and flags are just defaults, such as cup as
  // true.
  if (!facts.terminfoFound) return text + "has no entry";
  // An entry without a colour count shows as "-1 colours".
  return text + "entry: " + std::to_string(facts.colors) + " colours, capabilities" +
         Flags({{"RGB", facts.directColor},
                {"Ss", facts.cursorShapes},
                {"bce", facts.backgroundErase},
                {"ech", facts.eraseCharacters},
                {"rep", facts.repeatCharacter},
                {"cup", facts.cursorAddressing},
                {"acsc", facts.lineDrawing.Usable()}});
}

// substr applies to the flag list alone and drops its leading space. AnsiBbsCapabilities() ends in
// "SGR as ANSI.SYS, bce REP-if-shown EL wraps-at-once".
std::string Described(const TerminalCapabilities& capabilities) {
  return Described(capabilities.colors) + ", the cursor " + CursorName(capabilities.cursor) + ", SGR " +
         (capabilities.sgr == SgrDialect::AnsiSys ? "as ANSI.SYS" : "in full") + ", " +
         Flags({{"bce", capabilities.backgroundErase},
                {"ECH", capabilities.eraseCharacters},
                {"REP-if-shown", capabilities.repeatCharacter},
                {"asks-palette", capabilities.asksPalette},
                {"EL", capabilities.eraseLine},
                {"wraps-at-once", capabilities.wrapsAtOnce},
                {"alt-mode", capabilities.altMode},
                {"CHA", capabilities.moves.toColumn},
                {"VPA", capabilities.moves.toRow},
                {"RI", capabilities.moves.reverseIndex}})
             .substr(1);
}

}  // namespace vexo
