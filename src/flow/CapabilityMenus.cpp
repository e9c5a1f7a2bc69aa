#include "flow/CapabilityMenus.h"

#include "console/Colors.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "output/NodelistEntry.h"

namespace vexo {

const std::array<CapabilityScreen, kCapabilityCount>& CapabilityScreens() {
  static const std::array<CapabilityScreen, kCapabilityCount> screens = {{
      {.key = "baud",
       .label = "Maximum Baud Rate?",
       .window = {.top = 8, .left = 6, .bottom = 18, .right = 40},
       .shadowColor = kBlack,
       .normal = std::nullopt,
       .hintRow = 17,
       .hintColumn = 15,
       .questions = {},
       .menu = {.left = 6, .right = 40, .top = 10},
       .choices = {{"300", "300"},
                   {"1200", "1200"},
                   {"2400", "2400"},
                   {"9600", "9600"},
                   {"19200", "19200"},
                   {"38400", "38400"}},
       .answer = &SystemDetails::maxBaudRate,
       .withoutPhone = kSpeedWithoutPhone.data()},
      {.key = "modem",
       .label = "Modem Type?",
       .window = {.top = 6, .left = 32, .bottom = 20, .right = 76},
       .shadowColor = std::nullopt,
       .normal = ColorPair{kWhite, kLightGray},
       .hintRow = 19,
       .hintColumn = 45,
       .questions = {},
       .menu = {.left = 32, .right = 76, .top = 7},
       .choices = {{"V21 CCITT V21   300 bps full duplex", "V21"},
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
       .answer = &SystemDetails::modemFlag,
       .withoutPhone = ""},
      {.key = "error-correction",
       .label = "Error Correction?",
       .window = {.top = 12, .left = 6, .bottom = 20, .right = 58},
       .shadowColor = std::nullopt,
       .normal = ColorPair{kLightMagenta, kRed},
       .hintRow = 19,
       .hintColumn = 24,
       .questions = {},
       .menu = {.left = 8, .right = 58, .top = 14},
       .choices = {{"MNP Microcom Networking Protocol error correction", "MNP"},
                   {"V42 LAP-M error correction w/fallback to MNP", "V42"},
                   {"None of the Above", ""}},
       .answer = &SystemDetails::errorCorrectionFlag,
       .withoutPhone = ""},
      {.key = "continuous-mail",
       .label = "Continuous Mail?",
       .window = {.top = 6, .left = 27, .bottom = 14, .right = 66},
       .shadowColor = std::nullopt,
       .normal = ColorPair{kWhite, kBlue},
       .hintRow = 13,
       .hintColumn = 38,
       .questions = {{7, 30, "Will your system be able to handle"},
                     {8, 30, "Mail at any time it is online?"}},
       .menu = {.left = 27, .right = 66, .top = 10},
       .choices = {{"Yes", "CM"}, {"No", ""}},
       .answer = &SystemDetails::continuousMailFlag},
      {.key = "mail-only",
       .label = "Mail Only?",
       .window = {.top = 10, .left = 20, .bottom = 18, .right = 59},
       .shadowColor = std::nullopt,
       .normal = ColorPair{kLightGreen, kMagenta},
       .hintRow = 17,
       .hintColumn = 31,
       .questions = {{11, 24, "Will your system be have A BBS"}, {12, 24, "or will it be Mail Only?"}},
       .menu = {.left = 20, .right = 59, .top = 14},
       .choices = {{"BBS", ""}, {"Mail Only", "MO"}},
       .answer = &SystemDetails::mailOnlyFlag},
      {.key = "file-requests",
       .label = "File Requests Supported?",
       .window = {.top = 10, .left = 4, .bottom = 18, .right = 75},
       .shadowColor = kYellow,
       .normal = ColorPair{kWhite, kBlack},
       .hintRow = 17,
       .hintColumn = 29,
       .questions = {},
       .menu = {.left = 4, .right = 75, .top = 11},
       .choices = {{"Bark and WaZOO file/update requests (Binkley/Front Door/D'Bridge)", "XA",
                    "Binkley,FrontDoor or DBridge "},
                   {"Bark file/update requests,  WaZOO file requests (Dutchie)", "XB", "Dutchie"},
                   {"Bark file/update requests (Seadog)", "XP", "SeaDog"},
                   {"Bark and WaZOO file requests (D'Bridge <1.18a)", "XR", "DBridge pre 1.18a"},
                   {"WaZOO file requests (Opus 1.03)", "XW", "Opus 1.03"}},
       .answer = &SystemDetails::fileRequestFlag},
  }};
  return screens;
}

std::vector<std::string> ItemTexts(const CapabilityScreen& screen) {
  std::vector<std::string> items;
  for (const MenuChoice& choice : screen.choices) items.emplace_back(choice.text);
  return items;
}

bool IsAsked(const CapabilityScreen& screen, const SystemDetails& details) {
  return screen.withoutPhone == nullptr || !details.dataNumber.empty();
}

void StoreChoice(const CapabilityScreen& screen, std::size_t index, SystemDetails& details) {
  const MenuChoice& choice = screen.choices.at(index);
  details.*screen.answer = choice.answer;
  if (choice.mailer != nullptr) details.mailerName = choice.mailer;
}

void StoreUnasked(const CapabilityScreen& screen, SystemDetails& details) {
  details.*screen.answer = screen.withoutPhone;
}

std::optional<std::size_t> ChosenItem(const CapabilityScreen& screen, const SystemDetails& details) {
  for (std::size_t at = 0; at < screen.choices.size(); ++at) {
    const MenuChoice& choice = screen.choices[at];
    if (details.*screen.answer == choice.answer &&
        (choice.mailer == nullptr || details.mailerName == choice.mailer))
      return at;
  }
  return std::nullopt;
}

namespace {

void AskCapability(Questionnaire& questionnaire, const CapabilityScreen& screen) {
  Face& face = questionnaire.face;
  if (screen.normal) questionnaire.menuColors.normal = *screen.normal;
  // The window's own colour fields are not used: it is drawn in the menu's colours.
  const ColorPair kept{questionnaire.screenWindow.foreground, questionnaire.screenWindow.background};
  SetWindow(questionnaire.screenWindow,
            {.box = screen.window,
             .colors = kept,
             .layout = kFooterLayout,
             .frameStyle = kDoubleOuterFrame,
             .shadowColor = screen.shadowColor.value_or(questionnaire.screenWindow.shadowColor),
             .label = screen.label});
  // A question not asked still leaves its colours and shadow to the screens after it.
  if (!IsAsked(screen, questionnaire.details)) {
    StoreUnasked(screen, questionnaire.details);
    return;
  }
  OpenInMenuColors(questionnaire);

  const ColorPair text =
      questionnaire.colorMode ? questionnaire.menuColors.normal : ColorPair{kLightGray, kBlack};
  face.SetColors(text);
  DrawKeyHint(face, screen.hintRow, screen.hintColumn);
  for (const QuestionLine& line : screen.questions) face.Say(line.text, TextPlace::At(line.row, line.column));

  const std::size_t chosen = ChooseMenuItem(questionnaire, ItemTexts(screen), screen.menu);
  face.SetColors(text);
  StoreChoice(screen, chosen, questionnaire.details);
}

}  // namespace

void AskCapabilities(Questionnaire& questionnaire) {
  for (const CapabilityScreen& screen : CapabilityScreens()) AskCapability(questionnaire, screen);
}

}  // namespace vexo
