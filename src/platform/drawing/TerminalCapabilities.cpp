#include "platform/drawing/TerminalCapabilities.h"

#include "text/AsciiCase.h"

namespace vexo {
namespace {

bool IsLinuxConsole(std::string_view term) { return term == "linux" || term.starts_with("linux-"); }

ColorMode DetectColors(const TerminalFacts& facts) {
  if (!facts.noColor.empty()) return ColorMode::Monochrome;
  // An entry without colours is a monochrome terminal; with no entry at all, the
  // sixteen colours nearly every terminal has are the safe guess.
  if (facts.terminfoFound && facts.colors < 8) return ColorMode::Monochrome;
  if (!facts.terminfoFound && (facts.term.empty() || facts.term == "dumb")) return ColorMode::Monochrome;
  if (EqualsIgnoringCase(facts.colorTerm, "truecolor") || EqualsIgnoringCase(facts.colorTerm, "24bit") ||
      facts.directColor)
    return ColorMode::TrueColor;
  if (facts.colors >= 256) return ColorMode::Palette256;
  return ColorMode::Sixteen;
}

}  // namespace

TerminalCapabilities DetectCapabilities(const TerminalFacts& facts) {
  TerminalCapabilities capabilities;
  capabilities.colors = DetectColors(facts);
  capabilities.backgroundErase = facts.backgroundErase;
  capabilities.eraseCharacters = facts.eraseCharacters;
  capabilities.repeatCharacter = facts.repeatCharacter;
  capabilities.asksPalette = capabilities.colors == ColorMode::Sixteen && !IsLinuxConsole(facts.term);
  if (facts.cursorShapes)
    capabilities.cursor = CursorStyle::ShapeSequence;
  else if (IsLinuxConsole(facts.term))
    capabilities.cursor = CursorStyle::LinuxConsole;
  else
    capabilities.cursor = CursorStyle::VisibilityOnly;
  return capabilities;
}

TerminalCapabilities AnsiBbsCapabilities() {
  TerminalCapabilities capabilities;
  capabilities.colors = ColorMode::Sixteen;
  capabilities.cursor = CursorStyle::VisibilityOnly;
  capabilities.backgroundErase = true;
  // Some clients take ECH for a delete of characters, shifting the row left.
  capabilities.eraseCharacters = false;
  // Asked, never assumed: SyncTERM repeats, fTelnet takes REP for nothing.
  capabilities.repeatCharacter = true;
  capabilities.asksPalette = false;
  capabilities.sgr = SgrDialect::AnsiSys;
  // fTelnet has no VPA, and shows ESC M as an M.
  capabilities.moves = {.toColumn = false, .toRow = false, .reverseIndex = false};
  capabilities.eraseLine = true;
  capabilities.wrapsAtOnce = true;
  capabilities.eraseMayHome = true;
  capabilities.altMode = false;
  return capabilities;
}

std::string FullScreenRefusal(const TerminalFacts& facts) {
  if (facts.cursorAddressing && facts.term != "dumb") return {};
  return "the terminal (TERM=" + facts.term +
         ") cannot place the cursor; VEXO-NODE needs a full-screen terminal of at least 80x24, "
         "or redirected input and output for batch use";
}

}  // namespace vexo
