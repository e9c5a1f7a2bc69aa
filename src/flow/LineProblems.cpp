// " The Line Breaks the Rules! ": what is wrong with the nodelist line, said
// before the letter carries it as it is.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/ScreenGrid.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"

namespace vexo {
namespace {

constexpr int kTextColumn = 8;
constexpr int kLastColumn = kScreenColumns - 1;
constexpr int kFirstRow = 9;
constexpr int kLastRow = 16;
// Before each sentence, a small square of code page 437.
constexpr std::string_view kBullet = "\xFE";

constexpr std::array<const char*, 2> kClosingLines = {
    "The Letter will hold the Line as it stands.  To change your Answers,",
    "say N when asked \"Is all of the Above Correct?\"",
};

}  // namespace

void ShowLineProblems(Questionnaire& questionnaire, const std::vector<std::string>& problems) {
  Face& face = questionnaire.face;
  const ColorPair window = questionnaire.colorMode ? ColorPair{kWhite, kRed} : ColorPair{kBlack, kLightGray};
  const ColorPair text = questionnaire.colorMode ? ColorPair{kYellow, kRed} : window;
  SetWindow(questionnaire.screenWindow, {.box = {.top = 5, .left = 1, .bottom = 21, .right = kScreenColumns},
                                         .colors = window,
                                         .layout = kPlainBoxLayout,
                                         .frameStyle = kDoubleFrame,
                                         .shadowColor = kNoShadow,
                                         .label = " The Line Breaks the Rules! "});
  face.OpenWindow(questionnaire.screenWindow);
  face.SetColors(text);
  face.Beep();
  face.Say("Your Line for the next VEXOLIST does not keep the Nodelist Rules:",
           TextPlace::At(7, kTextColumn));
  face.ShowPages({.sentences = problems,
                  .bullet = kBullet,
                  .firstRow = kFirstRow,
                  .lastRow = kLastRow,
                  .column = kTextColumn,
                  .lastColumn = kLastColumn,
                  .footer = {{kClosingLines[0], TextPlace::At(18, kTextColumn)},
                             {kClosingLines[1], TextPlace::At(19, kTextColumn)}},
                  .morePrompt = "Hit Any Key to See More",
                  .lastPrompt = "Hit Any Key to Continue"});
}

}  // namespace vexo
