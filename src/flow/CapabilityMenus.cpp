// The six capability questions: each a window, a key hint, maybe two question
// lines, and a menu whose chosen item becomes an answer of the record.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "flow/ScreenParts.h"
#include "flow/Screens.h"

namespace vexo {
namespace {

struct Choice {
  const char* text;
  const char* answer;
  const char* mailer = nullptr;
};

struct QuestionLine {
  int row;
  int column;
  const char* text;
};

struct CapabilityScreen {
  const char* label;
  WindowBox window;
  std::optional<int> shadowColor;  // unset: keeps the previous screen's
  std::optional<ColorPair> normal;  // unset: keeps the policy screen's pair
  int hintRow;
  int hintColumn;
  std::vector<QuestionLine> questions;
  float menuLeft;
  float menuRight;
  int menuTop;
  std::vector<Choice> choices;
  std::string SystemDetails::*answer;
};

const std::array<CapabilityScreen, 6>& Screens() {
  static const std::array<CapabilityScreen, 6> screens = {{
      {"Maximum Baud Rate?", {8, 6, 18, 40}, 0, std::nullopt, 17, 15, {}, 6, 40, 10,
       {{"300", "300"}, {"1200", "1200"}, {"2400", "2400"}, {"9600", "9600"}, {"19200", "19200"},
        {"38400", "38400"}},
       &SystemDetails::maxBaudRate},
      {"Modem Type?", {6, 32, 20, 76}, std::nullopt, ColorPair{15, 7}, 19, 45, {}, 32, 76, 7,
       {{"V21 CCITT V21   300 bps full duplex", "V21"},
        {"V22 CCITT V22   1200 bps full duplex", "V22"},
        {"V29 CCITT V29   9600 bps half duplex", "V29"},
        {"V32 CCITT V32   9600 bps full duplex", "V32"},
        {"V33 CCITT V33", "V33"},
        {"V34 CCITT V34", "V34"},
        {"H96 Hayes V9600", "H96"},
        {"HST USR Courier HST", "HST"},
        {"HST USR Courier HST Dual Standard", "V32,HST"},
        {"MAX Microcom AX/96xx series", "MAX"},
        {"PEP Packet Ensemble Protocol", "PEP"}},
       &SystemDetails::modemFlag},
      {"Error Correction?", {12, 6, 20, 58}, std::nullopt, ColorPair{13, 4}, 19, 24, {}, 8, 58, 14,
       {{"MNP Microcom Networking Protocol error correction", "MNP"},
        {"V42 LAP-M error correction w/fallback to MNP", "V42"},
        {"None of the Above", ""}},
       &SystemDetails::errorCorrectionFlag},
      {"Continuous Mail?", {6, 27, 14, 66}, std::nullopt, ColorPair{15, 1}, 13, 38,
       {{7, 30, "Will your system be able to handle"}, {8, 30, "Mail at any time it is online?"}}, 27, 66, 10,
       {{"Yes", "CM"}, {"No", ""}},
       &SystemDetails::continuousMailFlag},
      {"Mail Only?", {10, 20, 18, 59}, std::nullopt, ColorPair{10, 5}, 17, 31,
       {{11, 24, "Will your system be have A BBS"}, {12, 24, "or will it be Mail Only?"}}, 20, 59, 14,
       {{"BBS", ""}, {"Mail Only", "MO"}},
       &SystemDetails::mailOnlyFlag},
      {"File Requests Supported?", {10, 4, 18, 75}, 14, ColorPair{15, 0}, 17, 29, {}, 4, 75, 11,
       {{"Bark and WaZOO file/update requests (Binkley/Front Door/D'Bridge)", "XA",
         "Binkley,FrontDoor or DBridge "},
        {"Bark file/update requests,  WaZOO file requests (Dutchie)", "XB", "Dutchie"},
        {"Bark file/update requests (Seadog)", "XP", "SeaDog"},
        {"Bark and WaZOO file requests (D'Bridge <1.18a)", "XR", "DBridge pre 1.18a"},
        {"WaZOO file requests (Opus 1.03)", "XW", "Opus 1.03"}},
       &SystemDetails::fileRequestFlag},
  }};
  return screens;
}

void AskCapability(Questionnaire& q, const CapabilityScreen& screen) {
  Console& console = q.console;
  if (screen.normal) {
    q.menuColors.normalForeground = screen.normal->foreground;
    q.menuColors.normalBackground = screen.normal->background;
  }
  // The window's own colour fields are not used: it is drawn in the menu's colours.
  const ColorPair kept{q.screenWindow.foreground, q.screenWindow.background};
  SetWindow(q.screenWindow, screen.window, kept, 3, 4, screen.shadowColor.value_or(q.screenWindow.shadowColor),
            screen.label);
  DrawInMenuColors(q);

  const ColorPair text =
      q.colorMode ? ColorPair{q.menuColors.normalForeground, q.menuColors.normalBackground} : ColorPair{7, 0};
  console.SetColors(text.foreground, text.background);
  WriteKeyHint(console, screen.hintRow, screen.hintColumn);
  for (const QuestionLine& line : screen.questions) {
    console.PlaceCursor(line.row, line.column);
    console.WriteLine(line.text);
  }

  std::vector<std::string> items;
  for (const Choice& choice : screen.choices) items.emplace_back(choice.text);
  const int chosen = ChooseMenuItem(q, items, screen.menuLeft, screen.menuRight, screen.menuTop);
  console.SetColors(text.foreground, text.background);

  const Choice& choice = screen.choices.at(static_cast<std::size_t>(chosen - 1));
  q.details.*screen.answer = choice.answer;
  if (choice.mailer != nullptr) q.details.mailerName = choice.mailer;
}

}  // namespace

void AskCapabilities(Questionnaire& q) {
  for (const CapabilityScreen& screen : Screens()) AskCapability(q, screen);
}

}  // namespace vexo
