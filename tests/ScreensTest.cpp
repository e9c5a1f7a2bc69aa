// The questionnaire's screens on the console model: texts, places and colours
// where a slip would not show in the letter.
#include <gtest/gtest.h>

#include "flow/Questionnaire.h"
#include "support/ConsoleFixture.h"
#include "support/KeyPresses.h"
#include "support/ScreenImage.h"

namespace vexo::testing {
namespace {

std::string Repeat(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

const std::string kToForm = "  " + Choose(1);
const std::string kForm = "Blue Lagoon BBS\r1-217-555-0142\rPat Example\r1-217-555-0199\rSpringfield\rIL\r ";

class Screens : public ConsoleTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Runs the questionnaire until the keys are used up; the screen is then as the
  // last wait left it.
  void RunUntilKeysEnd(const std::string& keys) {
    display.color = Color();
    keyboard.Type(keys);
    EXPECT_TRUE(Ends([&] { RunQuestionnaire(console); }));
  }
  bool Color() const { return GetParam(); }
  std::uint8_t Pick(std::uint8_t color, std::uint8_t mono) const { return Color() ? color : mono; }
};

TEST_P(Screens, PolicyWindowMenuAndHint) {
  RunUntilKeysEnd(kToForm.substr(0, 2));
  EXPECT_EQ(Row(8, 6, 32), "╔╡ Policies and Procedures╞");
  EXPECT_EQ(AttributeAt(8, 6), Pick(0x2F, 0x07));
  EXPECT_EQ(Row(15, 20, 40), "Use ↑ and ↓ to select");
  EXPECT_EQ(AttributeAt(15, 20), Pick(0x2F, 0x07));
  EXPECT_EQ(Row(10, 8, 53), "      I have read the required Documents      ");
  EXPECT_EQ(AttributeAt(10, 8), Pick(0x0E, 0x70));
  EXPECT_EQ(AttributeAt(10, 53), Pick(0x0E, 0x70));
  EXPECT_EQ(AttributeAt(11, 12), Pick(0x2F, 0x07));
  // A black shadow in colour; in monochrome the window below shows through.
  EXPECT_EQ(CharacterAt(9, 57) == 219, Color());
  EXPECT_EQ(Row(1, 33, 46), "VEXO-NODE v2.2");
  EXPECT_EQ(AttributeAt(1, 33), Pick(0x0D, 0x07));
  EXPECT_EQ(AttributeAt(3, 20), Pick(0x0C, 0x07));
}

TEST_P(Screens, FormGuidesTemplatesAndTheBlinkingProperCaseLine) {
  RunUntilKeysEnd(kToForm + kForm.substr(0, kForm.size() - 1));
  EXPECT_EQ(Row(6, 37, 63), "|-------------------------|");
  EXPECT_EQ(Row(8, 53, 66), "1-XXX-XXX-XXXX");
  EXPECT_EQ(Row(9, 51, 66), "? 1-217-555-0142");
  EXPECT_EQ(Row(12, 47, 60), "1-XXX-XXX-XXXX");
  EXPECT_EQ(Row(13, 47, 60), "1-217-555-0199");
  EXPECT_EQ(Row(15, 51, 61), "Springfield");
  EXPECT_EQ(Row(17, 43, 44), "IL");
  EXPECT_EQ(Line(20), "     ║               Hit Any Key to Continue the Program               ║");
  EXPECT_EQ(Row(23, 26, 47), "Please Use Proper Case");
  EXPECT_EQ(AttributeAt(23, 26), Pick(0x8E, 0x70));
  EXPECT_EQ(AttributeAt(9, 60), Pick(0x1F, 0x70));
}

TEST_P(Screens, DataNumberQuestionFollowsTheNameLengthUpToTwentySevenCharacters) {
  struct Case {
    std::string name;
    int questionMark;  // column of "? "
    std::string shown;
  };
  const Case cases[] = {{"Eight ch", 44, "Eight ch"},
                        {std::string(27, 'L'), 63, std::string(27, 'L')},
                        {std::string(40, 'M'), 63, std::string(27, 'M')}};
  for (const Case& c : cases) {
    console.ClearScreen();
    keyboard.Type(kToForm + c.name + "\r");
    display.color = Color();
    EXPECT_TRUE(Ends([&] { RunQuestionnaire(console); }));
    EXPECT_EQ(Row(8, c.questionMark + 2, c.questionMark + 15), "1-XXX-XXX-XXXX") << c.name;
    EXPECT_EQ(Row(9, 8, c.questionMark + 1), "What is The Phone Number of " + c.shown + "? ") << c.name;
  }
}

TEST_P(Screens, EveryCapabilityWindowHasItsHintInItsFooterRow) {
  struct Case {
    int menusBefore;
    const char* label;
    int top, left;
    int hintRow, hintColumn;
    std::uint8_t colorText;
  };
  const Case cases[] = {
      {0, "Maximum Baud Rate?", 8, 6, 17, 15, 0x2F}, {1, "Modem Type?", 6, 32, 19, 45, 0x7F},
      {2, "Error Correction?", 12, 6, 19, 24, 0x4D}, {3, "Continuous Mail?", 6, 27, 13, 38, 0x1F},
      {4, "Mail Only?", 10, 20, 17, 31, 0x5A},       {5, "File Requests Supported?", 10, 4, 17, 29, 0x0F},
  };
  for (const Case& c : cases) {
    console.ClearScreen();
    RunUntilKeysEnd(kToForm + kForm + std::string(static_cast<std::size_t>(c.menusBefore), '\r'));
    const std::string label = std::string("╔╡") + c.label + "╞";
    const int labelEnd = c.left + static_cast<int>(std::string(c.label).size()) + 2;
    EXPECT_EQ(Row(c.top, c.left, labelEnd), label);
    EXPECT_EQ(Row(c.hintRow, c.hintColumn, c.hintColumn + 20), "Use ↑ and ↓ to select") << c.label;
    EXPECT_EQ(AttributeAt(c.hintRow, c.hintColumn), Pick(c.colorText, 0x07)) << c.label;
    EXPECT_EQ(Row(c.hintRow - 1, c.left, c.left + 1), "╟─") << c.label << ": separator above the hint";
  }
}

TEST_P(Screens, FileRequestWindowHasAYellowShadowWhereTheModemWindowHasABlackOne) {
  RunUntilKeysEnd(kToForm + kForm + "\r\r\r\r\r");
  for (const int row : {11, 15, 19}) {
    EXPECT_EQ(CharacterAt(row, 76), 219);
    EXPECT_EQ(AttributeAt(row, 77), 0x0E);
  }
  EXPECT_EQ(Row(19, 6, 76), Repeat("█", 71));
  EXPECT_EQ(AttributeAt(19, 6), 0x0E);

  console.ClearScreen();
  RunUntilKeysEnd(kToForm + kForm + "\r");
  EXPECT_EQ(CharacterAt(7, 77), 219) << "the modem window's shadow is black";
  EXPECT_EQ(AttributeAt(21, 78), 0x00);
}

TEST_P(Screens, ReviewShowsTypedNamesAndPreparedPhonesAndStateCode) {
  const std::string form =
      "Blue Lagoon BBS\r1-217-555-0142\rPat Example\r1-217-555-0 99\rSan Luis Obispo\r\" C\"\r ";
  RunUntilKeysEnd(kToForm + form + "\r\r\r\r\r\r");
  EXPECT_EQ(Line(8), "║        System Name: Blue Lagoon BBS                                          ║");
  EXPECT_EQ(Line(11), "║       Voice Number: 1-217-555-0_99                                           ║");
  EXPECT_EQ(Line(12), "║        City, State: San Luis Obispo, _C                                      ║");
  EXPECT_EQ(Row(16, 8, 35), "Is all of the Above Correct?");
  EXPECT_EQ(AttributeAt(5, 1), Pick(0x4E, 0x07));
  EXPECT_EQ(AttributeAt(8, 20), Pick(0x4F, 0x07));
}

TEST_P(Screens, ClosingScreenEndsWithTheCursorBelowIt) {
  display.color = Color();
  keyboard.Type(kToForm + kForm + "\r\r\r\r\r\r" + "y\r");
  try {
    RunQuestionnaire(console);
  } catch (const ProgramEnd&) {
  }
  console.Finish();
  EXPECT_EQ(Row(5, 1, 25), "╔╡ Thats All She Wrote! ╞");
  EXPECT_EQ(AttributeAt(5, 1), Pick(0x5E, 0x07));
  EXPECT_EQ(AttributeAt(7, 8), Pick(0x5F, 0x07));
  EXPECT_EQ(display.lastCursor, (CursorState{25, 1, CursorShape::Hidden}));
  EXPECT_EQ(Row(23, 26, 47), "Please Use Proper Case");
  EXPECT_EQ(keyboard.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ColorAndMonochrome, Screens, ::testing::Bool(),
                         [](const auto& paramInfo) { return paramInfo.param ? "Color" : "Monochrome"; });

// Each wait of the questionnaire, its screen whole: every character and colour,
// each from a fresh start as the program has it.
struct WaitPoint {
  const char* name;
  std::string keys;
};

const std::string kMenus = "\r\r\r\r\r\r";

const WaitPoint kWaitPoints[] = {
    {"introduction", ""},
    {"what-you-need-to-do", " "},
    {"policy", "  "},
    {"read-it", "  " + kDown + "\r"},
    {"where-to-find-it", "  " + kDown + kDown + "\r"},
    {"form", kToForm},
    {"form-filled", kToForm + kForm.substr(0, kForm.size() - 1)},
    {"baud-rate", kToForm + kForm},
    {"modem-type", kToForm + kForm + kMenus.substr(0, 1)},
    {"error-correction", kToForm + kForm + kMenus.substr(0, 2)},
    {"continuous-mail", kToForm + kForm + kMenus.substr(0, 3)},
    {"mail-only", kToForm + kForm + kMenus.substr(0, 4)},
    {"file-requests", kToForm + kForm + kMenus.substr(0, 5)},
    {"review", kToForm + kForm + kMenus},
    {"closing", kToForm + kForm + kMenus + "y\r"},
};

class WholeScreens : public ConsoleTest,
                     public ::testing::WithParamInterface<std::tuple<bool, std::size_t>> {};

TEST_P(WholeScreens, AtEachWaitTheScreenIsAsItsGoldenImage) {
  const auto [color, index] = GetParam();
  const WaitPoint& point = kWaitPoints[index];
  display.color = color;
  keyboard.Type(point.keys);
  EXPECT_TRUE(Ends([&] { RunQuestionnaire(console); }));
  const std::string image = ScreenImage([&](int row) { return Row(row); },
                                        [&](int row, int column) { return AttributeAt(row, column); });
  EXPECT_EQ(GoldenScreenDifference(std::string(point.name) + (color ? "-color" : "-mono"), image), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWait, WholeScreens,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Range<std::size_t>(0, std::size(kWaitPoints))),
                         [](const auto& test) {
                           std::string name = kWaitPoints[std::get<1>(test.param)].name;
                           for (char& character : name)
                             if (character == '-') character = '_';
                           return name + (std::get<0>(test.param) ? "_Color" : "_Monochrome");
                         });

}  // namespace
}  // namespace vexo::testing
