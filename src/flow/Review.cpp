// " Is it all Correct?": the answers once more, and the closing screen.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/Colors.h"
#include "console/LineInput.h"
#include "console/ScreenGrid.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "output/InternetServices.h"
#include "screen/Window.h"

namespace vexo {
namespace {

// The last column inside the full-width windows.
constexpr int kInnerRight = kScreenColumns - 1;

constexpr int kAnswerColumn = 8;

// Writes the label and the value from column 8, cut where the window ends so
// that a long answer cannot wrap over the rows below.
void WriteAnswer(Console& console, int row, const std::string& label, const std::string& value) {
  console.PlaceCursor(row, kAnswerColumn);
  console.WriteText(label);
  const auto room = static_cast<std::size_t>(kInnerRight + 1 - console.cursorColumn());
  console.WriteLine(value.substr(0, std::min(value.size(), room)));
}

// The services in words on as many rows as they take, broken after a comma, the
// rows after the first under the first's value. Returns the row after the last.
int WriteServices(Console& console, int row, const std::string& label, const std::string& words) {
  const std::size_t room = static_cast<std::size_t>(kInnerRight + 1 - kAnswerColumn) - label.size();
  std::string_view rest = words;
  for (bool first = true; !rest.empty(); first = false) {
    std::size_t cut = rest.size();
    if (cut > room) {
      const std::size_t comma = rest.rfind(", ", room - 1);
      cut = comma == std::string_view::npos ? room : comma + 1;
    }
    WriteAnswer(console, row++, first ? label : std::string(label.size(), ' '),
                std::string(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
  }
  return row;
}

// The text from column 8 on as many rows as it takes, broken at blanks, up to
// the last row given.
void WriteWrapped(Console& console, int row, int lastRow, std::string_view text) {
  const auto room = static_cast<std::size_t>(kInnerRight + 1 - kAnswerColumn);
  while (!text.empty() && row <= lastRow) {
    std::size_t cut = text.size();
    if (cut > room) {
      const std::size_t blank = text.rfind(' ', room);
      cut = blank == std::string_view::npos || blank == 0 ? room : blank;
    }
    WriteAnswer(console, row++, "", std::string(text.substr(0, cut)));
    text.remove_prefix(cut);
    if (text.starts_with(' ')) text.remove_prefix(1);
  }
}

// The review and the closing screen share a full-width window; their texts
// stand in a brighter colour than its frame.
void OpenFullWidthWindow(Questionnaire& questionnaire, ColorPair window, ColorPair text, const char* label) {
  const ColorPair mono{kLightGray, kBlack};
  SetWindow(questionnaire.screenWindow, {.box = {.top = 5, .left = 1, .bottom = 21, .right = kScreenColumns},
                                         .colors = questionnaire.colorMode ? window : mono,
                                         .layout = kPlainBoxLayout,
                                         .frameStyle = kDoubleFrame,
                                         .shadowColor = kNoShadow,
                                         .label = label});
  DrawWindow(questionnaire.console, questionnaire.screenWindow);
  const ColorPair chosen = questionnaire.colorMode ? text : mono;
  questionnaire.console.SetColors(chosen.foreground, chosen.background);
}

}  // namespace

bool ReviewAnswers(Questionnaire& questionnaire) {
  Console& console = questionnaire.console;
  OpenFullWidthWindow(questionnaire, {kYellow, kRed}, {kWhite, kRed}, " Is it all Correct?");

  // The names and the city as typed, the numbers and the state code as the
  // nodelist line has them.
  const SystemDetails& details = questionnaire.details;
  const NodelistFields& nodelist = questionnaire.nodelistFields;
  console.PlaceCursor(7, 8);
  console.WriteLine("My System information is as follows:");
  WriteAnswer(console, 8, "  System Name: ", details.systemName);
  WriteAnswer(console, 9, "        Sysop: ", details.sysopName);
  WriteAnswer(console, 10, "  Data Number: ", nodelist.dataNumber);
  WriteAnswer(console, 11, " Voice Number: ", nodelist.voiceNumber);
  WriteAnswer(console, 12, "  City, State: ", details.city + ", " + nodelist.stateCode);
  WriteAnswer(console, 13, "Max Baud Rate: ", details.maxBaudRate);
  WriteAnswer(console, 14, "       Mailer: ", details.mailerName);
  int promptRow = 16;
  if (!details.internetHost.empty()) {
    WriteAnswer(console, 15, "Internet Host: ", details.internetHost);
    promptRow = WriteServices(console, 16, "     Services: ", ServicesInWords(details.servicePorts)) + 1;
  }

  for (;;) {
    console.PlaceCursor(promptRow, kAnswerColumn);
    const std::string answer = Console::UpperCase(ReadLine(console, "Is all of the Above Correct?"));
    if (answer == "Y") return true;
    if (answer == "N") return false;
    console.Beep();
  }
}

void ShowClosingScreen(Questionnaire& questionnaire, const LetterSent& sent) {
  Console& console = questionnaire.console;
  OpenFullWidthWindow(questionnaire, {kYellow, kMagenta}, {kWhite, kMagenta}, " Thats All She Wrote! ");
  static constexpr std::array<const char*, 8> kLines = {
      "VEXONODE has just created a text file in the default directory.",
      "It is the message that you should send to the host you plan",
      "connecting to.  You can find the closest host by searching thru",
      "a current VEXOLIST.  Then set up your message program to send the",
      "from the address net/-1 where net is the net number of the host you",
      "are sending the message to.  The File in the default directory is ",
      "called VEXONODE.TXT, and you will need to import this into the message",
      "editor you are using.  Good Luck and Have Fun!",
  };
  int row = 7;
  for (const char* line : kLines) {
    console.PlaceCursor(row++, 8);
    console.WriteLine(line);
  }
  // The letter is kept all the same, and the lines above say what to do with it.
  if (sent.netmail == LetterSent::Netmail::Failed) {
    WriteAnswer(console, 16, "", "VEXONODE could not write the netmail packet for " + sent.host + ":");
    WriteWrapped(console, 17, 19, sent.problem + ".");
  }
  console.PlaceCursor(kScreenRows, 1);
  console.EndProgram();
}

}  // namespace vexo
