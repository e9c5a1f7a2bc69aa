// " Thats All She Wrote! ": what became of the letter, told to the user who
// reads it. At the letter's own machine the closing tells how to send it on;
// an applicant whom the letter stays away from is told where it went and
// given back after a key, and a door's caller may see the letter first.
#include <array>
#include <string>
#include <vector>

#include "console/Colors.h"
#include "console/ScreenGrid.h"
#include "flow/ClosingText.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "output/ApplicationLetter.h"

namespace vexo {
namespace {

constexpr int kTextColumn = 8;

void OpenClosingWindow(Questionnaire& questionnaire) {
  OpenFullWidthWindow(questionnaire, {kYellow, kMagenta}, {kWhite, kMagenta}, " Thats All She Wrote! ");
}

void SayRows(Face& face, const std::vector<std::string>& rows, int firstRow) {
  int row = firstRow;
  for (const std::string& text : rows) {
    // A blank row stays blank: the window is cleared.
    if (!text.empty()) face.Say(text, TextPlace::At(row, kTextColumn));
    ++row;
  }
}

// The letter as it was written, a page at a time in the screen's plain
// colours, for the caller's terminal to capture.
void ShowLetterPages(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  face.SetColors({kLightGray, kBlack});
  face.ClearScreen();
  const std::vector<std::string> lines =
      ApplicationLetterLines(questionnaire.details, questionnaire.nodelistFields);
  face.ShowPages({.sentences = lines,
                  .bullet = "",
                  .firstRow = 1,
                  .lastRow = kLetterPageRows,
                  .column = 1,
                  .lastColumn = kScreenColumns,
                  .footer = {},
                  .morePrompt = "Hit Any Key to See More of Your Letter",
                  .lastPrompt = std::string_view(kBackToTheBbs)});
}

[[noreturn]] void End(Questionnaire& questionnaire) {
  questionnaire.face.BeforeEnd();
  questionnaire.console.EndProgram();
}

}  // namespace

void ShowClosingScreen(Questionnaire& questionnaire, const LetterSent& sent) {
  Face& face = questionnaire.face;
  OpenClosingWindow(questionnaire);
  const Closing closing = questionnaire.settings.closing;
  if (closing == Closing::Local) {
    SayRows(face, LocalClosingRows(sent), 7);
    End(questionnaire);
  }
  SayRows(face, RemoteClosingRows(sent, closing), 7);
  if (closing == Closing::Remote) {
    face.WaitForLastKey(kExitTheProgram, TextPlace::Centered(kClosingPromptRow));
    End(questionnaire);
  }
  face.Say(kLetterOffer, TextPlace::At(kClosingPromptRow - 2, kTextColumn));
  const std::vector<std::string> items(kLetterChoices.begin(), kLetterChoices.end());
  const MenuColors colors =
      questionnaire.colorMode ? MenuColors{.normal = {kWhite, kMagenta}, .highlight = {kYellow, kBlack}}
                              : MenuColors{.normal = {kLightGray, kBlack}, .highlight = {kBlack, kLightGray}};
  if (face.Choose({.items = items, .place = {2, kScreenColumns - 1, kClosingPromptRow}, .colors = colors}) ==
      0)
    ShowLetterPages(questionnaire);
  End(questionnaire);
}

}  // namespace vexo
