// The banner, the two introduction windows, the policy question and its two
// exit screens.
#include <array>
#include <string>
#include <vector>

#include "console/Colors.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "screen/Menu.h"

namespace vexo {
namespace {

struct PlacedText {
  int row;
  const char* text;
};

void CenterRows(Face& face, const auto& lines) {
  for (const PlacedText& line : lines) face.Say(line.text, TextPlace::Centered(line.row));
}

// Two systems that always have the policy archive, side by side: the left entry
// padded to 33 characters, the right one to 14.
struct DistributionRow {
  const char* left;
  const char* right;
};

constexpr std::array<DistributionRow, 4> kDistribution = {{
    {"Harbor Light BBS", "Night Owl BBS"},
    {"Portland, ME", "Dayton, OH"},
    {"1-207-555-0118", "1-937-555-0163"},
    {"1:132/100", "1:110/200"},
}};

std::string DistributionLine(const DistributionRow& row) {
  std::string line = row.left;
  line.resize(33, ' ');
  std::string right = row.right;
  right.resize(14, ' ');
  return line + right;
}

// Rows 1 and 2 start at column 16; rows 3 and 4 are centred, which for a
// 47-character line is column 16 too.
void ShowDistribution(Face& face, int firstRow, std::size_t rows) {
  std::vector<TableRow> table;
  for (std::size_t i = 0; i < rows; ++i) {
    const int row = firstRow + static_cast<int>(i);
    table.push_back({.text = DistributionLine(kDistribution[i]),
                     .place = i < 2 ? TextPlace::At(row, 16) : TextPlace::Centered(row),
                     .cells = {kDistribution[i].left, kDistribution[i].right}});
  }
  face.Table(table);
}

WindowRequest ExitWindow(const Questionnaire& questionnaire, TextColor colorForeground,
                         TextColor colorBackground, const char* label) {
  WindowRequest window{.top = 5,
                       .left = 6,
                       .bottom = 21,
                       .right = 72,
                       .foreground = kBlack,
                       .background = kLightGray,
                       .layout = kPlainBoxLayout,
                       .frameStyle = kDoubleFrame,
                       .shadowColor = kNoShadow,
                       .explodeStyle = kExplodeInProportion,
                       .label = label};
  if (questionnaire.colorMode) {
    window.foreground = static_cast<std::int16_t>(colorForeground);
    window.background = static_cast<std::int16_t>(colorBackground);
  }
  return window;
}

[[noreturn]] void LeaveAfterAKey(Questionnaire& questionnaire) {
  questionnaire.face.WaitForLastKey("Hit Any Key to Exit the Program", TextPlace::Centered(18));
  questionnaire.console.EndProgram();
}

}  // namespace

void ShowBanner(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  face.SetColors({questionnaire.colorMode ? kLightMagenta : kLightGray, kBlack});
  face.Say("VEXO-NODE v2.2", TextPlace::Centered(1));
  face.Say("A Tool to obtain a Node Number for new VEXO-Net Sysops", TextPlace::Centered(2));
  face.SetColors({questionnaire.colorMode ? kLightRed : kLightGray, kBlack});
  face.Say("Written by the VEXO-Net Node Desk for every new Sysop", TextPlace::Centered(3));
}

void ShowIntroduction(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  SetWindow(questionnaire.screenWindow,
            {.box = {.top = 5, .left = 7, .bottom = 21, .right = 72},
             .colors = questionnaire.colorMode ? ColorPair{kBlack, kCyan} : ColorPair{kBlack, kLightGray},
             .layout = kPlainBoxLayout,
             .frameStyle = kDoubleFrame,
             .shadowColor = kNoShadow,
             .label = " What it Does? "});
  face.OpenWindow(questionnaire.screenWindow);
  CenterRows(face, std::array<PlacedText, 5>{{
                       {8, "VEXO-NODE"},
                       {11, "VEXO-NODE assists a New VEXO-Net Sysop in writing that"},
                       {12, "first message to his or her host to obtain a node number."},
                       {13, "It also assists the host in that it writes the line needed"},
                       {14, "for inclusion in the next weeks nodelist, VEXOLIST"},
                   }});
  face.WaitForKey("Hit Any Key to Continue", TextPlace::Centered(18));

  SetWindow(questionnaire.screenWindow,
            {.box = {.top = 7, .left = 20, .bottom = 15, .right = 70},
             .colors = questionnaire.colorMode ? ColorPair{kWhite, kBlue} : ColorPair{kLightGray, kBlack},
             .layout = kFooterLayout,
             .frameStyle = kDoubleOuterFrame,
             .shadowColor = kBlack,
             .label = " What you need to Do "});
  face.OpenWindow(questionnaire.screenWindow);
  for (const PlacedText& line : std::array<PlacedText, 3>{{
           {9, "In order to be a member of VEXO-Net "},
           {10, "You Must have read and agree to the latest"},
           {11, "VEXO-Net Document.  Have you done This?"},
       }})
    face.Say(line.text, TextPlace::Between(line.row, 20, 70));
  face.WaitForKey("- Hit a key to Continue -", TextPlace::Between(14, 20, 70));
}

PolicyAnswer AskPolicyQuestion(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  questionnaire.menuColors =
      questionnaire.colorMode ? MenuColors{.normal = {kWhite, kGreen}, .highlight = {kYellow, kBlack}}
                              : MenuColors{.normal = {kLightGray, kBlack}, .highlight = {kBlack, kLightGray}};
  const ColorPair normal = questionnaire.menuColors.normal;
  face.SetColors(normal);
  SetWindow(questionnaire.screenWindow, {.box = {.top = 8, .left = 6, .bottom = 16, .right = 56},
                                         .colors = normal,
                                         .layout = kFooterLayout,
                                         .frameStyle = kDoubleOuterFrame,
                                         .shadowColor = questionnaire.colorMode ? kBlack : kNoShadow,
                                         .label = " Policies and Procedures"});
  OpenInMenuColors(questionnaire);
  const ColorPair text = questionnaire.colorMode ? normal : ColorPair{kLightGray, kBlack};
  face.SetColors(text);
  DrawKeyHint(face, 15, 20);
  static const std::vector<std::string> kItems = {"I have read the required Documents",
                                                  "I have not yet read the required Documents",
                                                  "I Need Help in finding the VEXO-NET.ZIP File"};
  const std::size_t chosen = ChooseMenuItem(questionnaire, kItems, {.left = 6, .right = 56, .top = 10});
  face.SetColors(text);
  return static_cast<PolicyAnswer>(chosen + 1);
}

void ShowReadItScreen(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  face.OpenWindow(ExitWindow(questionnaire, kLightGray, kCyan, " You Got to Read It! "));
  CenterRows(face, std::array<PlacedText, 5>{{
                       {7, "VEXO-Net Policy and Procedures"},
                       {9, "So that all the members of VEXO-Net are familiar with the way"},
                       {10, "the network functions it is required that you read and agree to "},
                       {11, "the policies and procedures contained in the VEXO-NET.ZIP File."},
                       {12, "VEXO-NET.ZIP is always available at the following BBS's:"},
                   }});
  ShowDistribution(face, 14, 3);
  LeaveAfterAKey(questionnaire);
}

void ShowWhereToFindScreen(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  face.OpenWindow(ExitWindow(questionnaire, kBlack, kRed, " Where to Find It? "));
  face.Say("VEXO-NET.ZIP is always available at the following BBS's:", TextPlace::Centered(7));
  ShowDistribution(face, 9, 4);
  LeaveAfterAKey(questionnaire);
}

}  // namespace vexo
