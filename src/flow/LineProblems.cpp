// " The Line Breaks the Rules! ": what is wrong with the nodelist line, said
// before the letter carries it as it is.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/ScreenGrid.h"
#include "flow/FormPieces.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "screen/Centering.h"
#include "screen/Window.h"

namespace vexo {
namespace {

constexpr int kTextColumn = 8;
constexpr int kSentenceColumn = 10;
constexpr int kLastColumn = kScreenColumns - 1;
constexpr int kFirstRow = 9;
constexpr int kLastRow = 16;
// Before each sentence, a small square of code page 437.
constexpr std::string_view kBullet = "\xFE";

constexpr std::array<const char*, 2> kClosingLines = {
    "The Letter will hold the Line as it stands.  To change your Answers,",
    "say N when asked \"Is all of the Above Correct?\"",
};

// The rows of one sentence, broken at blanks to fit between its column and the
// window's end.
std::vector<std::string> SentenceRows(std::string_view sentence) {
  constexpr auto kWidth = static_cast<std::size_t>(kLastColumn - kSentenceColumn + 1);
  std::vector<std::string> rows;
  while (sentence.size() > kWidth) {
    std::size_t cut = sentence.rfind(' ', kWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kWidth;
    rows.emplace_back(sentence.substr(0, cut));
    sentence.remove_prefix(cut);
    if (sentence.starts_with(' ')) sentence.remove_prefix(1);
  }
  rows.emplace_back(sentence);
  return rows;
}

// The sentences in pages of the rows the window has for them, none broken
// across two.
std::vector<std::vector<std::string>> Pages(const std::vector<std::string>& problems) {
  constexpr auto kRows = static_cast<std::size_t>(kLastRow - kFirstRow + 1);
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& problem : problems) {
    std::vector<std::string> rows = SentenceRows(problem);
    rows.front().insert(0, std::string(kBullet) + " ");
    for (std::size_t at = 1; at < rows.size(); ++at) rows[at].insert(0, "  ");
    if (!pages.back().empty() && pages.back().size() + rows.size() > kRows) pages.emplace_back();
    pages.back().insert(pages.back().end(), rows.begin(), rows.end());
  }
  return pages;
}

}  // namespace

void ShowLineProblems(Questionnaire& questionnaire, const std::vector<std::string>& problems) {
  Console& console = questionnaire.console;
  const ColorPair window = questionnaire.colorMode ? ColorPair{kWhite, kRed} : ColorPair{kBlack, kLightGray};
  const ColorPair text = questionnaire.colorMode ? ColorPair{kYellow, kRed} : window;
  SetWindow(questionnaire.screenWindow, {.box = {.top = 5, .left = 1, .bottom = 21, .right = kScreenColumns},
                                         .colors = window,
                                         .layout = kPlainBoxLayout,
                                         .frameStyle = kDoubleFrame,
                                         .shadowColor = kNoShadow,
                                         .label = " The Line Breaks the Rules! "});
  DrawWindow(console, questionnaire.screenWindow);
  console.SetColors(text.foreground, text.background);
  console.Beep();
  WriteAt(console, 7, kTextColumn, "Your Line for the next VEXOLIST does not keep the Nodelist Rules:");
  int row = 18;
  for (const char* line : kClosingLines) WriteAt(console, row++, kTextColumn, line);

  const std::vector<std::vector<std::string>> pages = Pages(problems);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    row = kFirstRow;
    for (const std::string& line : pages[page]) WriteAt(console, row++, kTextColumn, line);
    const bool last = page + 1 == pages.size();
    ClearMessage(console);
    CenterOnRow(console, last ? "Hit Any Key to Continue" : "Hit Any Key to See More", kMessageRow);
    console.WaitForKey();
    if (last) break;
    for (row = kFirstRow; row <= kLastRow; ++row)
      WriteAt(console, row, kTextColumn,
              std::string(static_cast<std::size_t>(kLastColumn - kTextColumn + 1), ' '));
  }
}

}  // namespace vexo
