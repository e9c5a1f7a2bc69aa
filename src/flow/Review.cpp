// " Is it all Correct?": the answers once more, and the closing screen.
#include <array>
#include <string>

#include "console/Colors.h"
#include "console/ScreenGrid.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "output/InternetServices.h"
#include "screen/PagedText.h"

namespace vexo {
namespace {

constexpr int kTextColumn = 8;
// The room from the text's column to the window's inner edge.
constexpr std::size_t kTextWidth = kScreenColumns - kTextColumn;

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
  questionnaire.face.OpenWindow(questionnaire.screenWindow);
  questionnaire.face.SetColors(questionnaire.colorMode ? text : mono);
}

}  // namespace

bool ReviewAnswers(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  OpenFullWidthWindow(questionnaire, {kYellow, kRed}, {kWhite, kRed}, " Is it all Correct?");

  // The names and the city as typed, the numbers and the state code as the
  // nodelist line has them.
  const SystemDetails& details = questionnaire.details;
  const NodelistFields& nodelist = questionnaire.nodelistFields;
  face.Say("My System information is as follows:", TextPlace::At(7, kTextColumn));
  face.Field(8, "  System Name: ", details.systemName);
  face.Field(9, "        Sysop: ", details.sysopName);
  face.Field(10, "  Data Number: ", nodelist.dataNumber);
  face.Field(11, " Voice Number: ", nodelist.voiceNumber);
  face.Field(12, "  City, State: ", details.city + ", " + nodelist.stateCode);
  face.Field(13, "Max Baud Rate: ", details.maxBaudRate);
  face.Field(14, "       Mailer: ", details.mailerName);
  int promptRow = 16;
  if (!details.internetHost.empty()) {
    face.Field(15, "Internet Host: ", details.internetHost);
    promptRow = face.WrappedField(16, "     Services: ", ServicesInWords(details.servicePorts)) + 1;
  }

  for (;;) {
    const std::string answer = Console::UpperCase(
        face.Answer({.row = promptRow, .column = kTextColumn, .prompt = "Is all of the Above Correct?"}));
    if (answer == "Y") return true;
    if (answer == "N") return false;
    face.Retry("Type Y or N and press Enter");
  }
}

void ShowClosingScreen(Questionnaire& questionnaire, const LetterSent& sent) {
  Face& face = questionnaire.face;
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
  for (const char* line : kLines) face.Say(line, TextPlace::At(row++, kTextColumn));
  // The letter is kept all the same, and the lines above say what to do with it.
  if (sent.netmail == LetterSent::Netmail::Failed) {
    face.Say("VEXONODE could not write the netmail packet for " + sent.host + ":",
             TextPlace::At(16, kTextColumn));
    row = 17;
    for (const std::string& part : SentenceRows(sent.problem + ".", kTextWidth))
      if (row <= 19) face.Say(part, TextPlace::At(row++, kTextColumn));
  }
  face.BeforeEnd();
  questionnaire.console.EndProgram();
}

}  // namespace vexo
