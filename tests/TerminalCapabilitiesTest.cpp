#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/TerminalCapabilities.h"
#include "platform/process/Environment.h"
#include "support/Environment.h"

namespace vexo {
namespace {

TerminalFacts Facts(std::string term, int colors, bool cursorShapes = false) {
  TerminalFacts facts;
  facts.term = std::move(term);
  facts.terminfoFound = true;
  facts.colors = colors;
  facts.cursorShapes = cursorShapes;
  return facts;
}

TEST(TerminalCapabilities, ColoursFromTheEnvironmentAndTerminfo) {
  struct Case {
    const char* what;
    TerminalFacts facts;
    ColorMode colors;
  };
  const auto with = [](TerminalFacts facts, const char* colorTerm, const char* noColor = "",
                       bool direct = false) {
    facts.colorTerm = colorTerm;
    facts.noColor = noColor;
    facts.directColor = direct;
    return facts;
  };
  TerminalFacts unknown;
  unknown.term = "unheard-of";
  TerminalFacts unset;
  const Case cases[] = {
      {"xterm-256color", Facts("xterm-256color", 256), ColorMode::Palette256},
      {"COLORTERM truecolor", with(Facts("xterm-256color", 256), "truecolor"), ColorMode::TrueColor},
      {"COLORTERM 24bit", with(Facts("tmux-256color", 256), "24bit"), ColorMode::TrueColor},
      {"COLORTERM in capitals", with(Facts("xterm-256color", 256), "TrueColor"), ColorMode::TrueColor},
      {"COLORTERM of rxvt", with(Facts("rxvt-unicode-256color", 256), "rxvt-xpm"), ColorMode::Palette256},
      {"terminfo RGB", with(Facts("xterm-direct", 16777216), "", "", true), ColorMode::TrueColor},
      {"TERM=xterm in a truecolor terminal", with(Facts("xterm", 8), "truecolor"), ColorMode::TrueColor},
      {"screen", Facts("screen", 8), ColorMode::Sixteen},
      {"linux", Facts("linux", 8), ColorMode::Sixteen},
      {"88 colours", Facts("rxvt-88color", 88), ColorMode::Sixteen},
      {"vt100", Facts("vt100", -1), ColorMode::Monochrome},
      {"vt100 claiming truecolor", with(Facts("vt100", -1), "truecolor"), ColorMode::Monochrome},
      {"dumb", Facts("dumb", -1), ColorMode::Monochrome},
      {"NO_COLOR", with(Facts("xterm-256color", 256), "truecolor", "1"), ColorMode::Monochrome},
      {"empty NO_COLOR", with(Facts("xterm-256color", 256), "", ""), ColorMode::Palette256},
      {"no terminfo entry", unknown, ColorMode::Sixteen},
      {"no entry but truecolor", with(unknown, "truecolor"), ColorMode::TrueColor},
      {"no TERM at all", unset, ColorMode::Monochrome},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectCapabilities(c.facts).colors, c.colors) << c.what;
}

TEST(TerminalCapabilities, CursorShapesNeedSsOrTheLinuxConsole) {
  EXPECT_EQ(DetectCapabilities(Facts("xterm-256color", 256, true)).cursor, CursorStyle::ShapeSequence);
  EXPECT_EQ(DetectCapabilities(Facts("screen", 8)).cursor, CursorStyle::VisibilityOnly);
  EXPECT_EQ(DetectCapabilities(Facts("linux", 8)).cursor, CursorStyle::LinuxConsole);
  EXPECT_EQ(DetectCapabilities(Facts("linux-16color", 16)).cursor, CursorStyle::LinuxConsole);
  EXPECT_EQ(DetectCapabilities(Facts("vt100", -1)).cursor, CursorStyle::VisibilityOnly);
}

// Only a terminal that announces sixteen colours or fewer is asked for more, and
// never the Linux console, whose palette is VGA's already.
TEST(TerminalCapabilities, ThePaletteIsAskedForWhereTermAnnouncesFewColours) {
  EXPECT_TRUE(DetectCapabilities(Facts("xterm", 8, true)).asksPalette);
  EXPECT_TRUE(DetectCapabilities(Facts("screen", 8)).asksPalette);
  EXPECT_TRUE(DetectCapabilities(Facts("rxvt", 16)).asksPalette);
  EXPECT_FALSE(DetectCapabilities(Facts("linux", 8)).asksPalette);
  EXPECT_FALSE(DetectCapabilities(Facts("xterm-256color", 256, true)).asksPalette);
  EXPECT_FALSE(DetectCapabilities(Facts("vt100", -1)).asksPalette) << "monochrome";
}

TEST(TerminalCapabilities, FactsComeFromTheEnvironmentAndTheInstalledTerminfo) {
  struct Case {
    const char* term;
    bool found;
    int colors;
    bool cursorShapes;
    bool repeats;
  };
  const testing::ScopedEnvironment environment{"COLORTERM=24bit", "NO_COLOR"};
  for (const Case& c : {Case{"xterm-256color", true, 256, true, true}, Case{"screen", true, 8, false, false},
                        Case{"linux", true, 8, false, false}, Case{"vt100", true, -1, false, false},
                        Case{"no-such-terminal", false, -1, false, false}}) {
    const testing::ScopedEnvironment term{std::string("TERM=") + c.term};
    const Environment read = ReadEnvironment();
    const TerminalFacts facts = ReadTerminalFacts(-1, {read.term, read.colorTerm, read.noColor});
    EXPECT_EQ(facts.term, c.term);
    EXPECT_EQ(facts.colorTerm, "24bit");
    EXPECT_EQ(facts.noColor, "");
    EXPECT_EQ(facts.terminfoFound, c.found) << c.term;
    EXPECT_EQ(facts.colors, c.colors) << c.term;
    EXPECT_EQ(facts.cursorShapes, c.cursorShapes) << c.term;
    EXPECT_EQ(facts.repeatCharacter, c.repeats) << c.term;
    EXPECT_FALSE(facts.directColor) << c.term;
  }
}

TEST(TerminalCapabilities, OnlyATerminalThatCanPlaceTheCursorIsDrawnOn) {
  struct Case {
    const char* what;
    TerminalFacts facts;
    bool refused;
  };
  TerminalFacts dumb = Facts("dumb", -1);
  dumb.cursorAddressing = false;
  TerminalFacts dumbWithoutEntry;
  dumbWithoutEntry.term = "dumb";
  TerminalFacts emacs = Facts("emacs", -1);
  emacs.cursorAddressing = false;
  TerminalFacts unknown;
  unknown.term = "unheard-of";
  const Case cases[] = {
      {"TERM=dumb", dumb, true},
      {"TERM=dumb without its entry", dumbWithoutEntry, true},
      {"an entry without cup", emacs, true},
      {"xterm", Facts("xterm-256color", 256), false},
      {"an unknown TERM: a plain ANSI terminal", unknown, false},
      {"TERM unset", TerminalFacts{}, false},
  };
  for (const Case& c : cases) {
    const std::string refusal = FullScreenRefusal(c.facts);
    EXPECT_EQ(!refusal.empty(), c.refused) << c.what;
    if (!c.refused) continue;
    EXPECT_NE(refusal.find("TERM=" + c.facts.term), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("at least 80x24,"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("redirect"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos) << "one line";
  }
}

TEST(TerminalCapabilities, TheErasesAndTheRepeatComeFromTerminfo) {
  for (const bool bce : {false, true}) {
    for (const bool ech : {false, true}) {
      for (const bool rep : {false, true}) {
        TerminalFacts facts = Facts("xterm-256color", 256);
        facts.backgroundErase = bce;
        facts.eraseCharacters = ech;
        facts.repeatCharacter = rep;
        const TerminalCapabilities capabilities = DetectCapabilities(facts);
        EXPECT_EQ(capabilities.backgroundErase, bce);
        EXPECT_EQ(capabilities.eraseCharacters, ech);
        EXPECT_EQ(capabilities.repeatCharacter, rep);
      }
    }
  }
}

}  // namespace
}  // namespace vexo
