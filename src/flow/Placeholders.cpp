// Stand-ins for the screens still to come: each shows its title and takes the key
// or answer its screen will take.
#include "flow/Screens.h"
#include "screen/Centering.h"

namespace vexo {
namespace {

void Title(Questionnaire& q, const char* title, int row) {
  q.console.SetColors(7, 0);
  CenterOnRow(q.console, title, row);
}

}  // namespace

void ShowBanner(Questionnaire& q) {
  Console& c = q.console;
  c.SetColors(q.colorMode ? 13 : 7, 0);
  CenterOnRow(c, "VEXO-NODE v2.2", 1);
  CenterOnRow(c, "A Tool to obtain a Node Number for new VEXO-Net Sysops", 2);
  c.SetColors(q.colorMode ? 12 : 7, 0);
  CenterOnRow(c, "Written by the VEXO-Net Node Desk for every new Sysop", 3);
}

void ShowIntroduction(Questionnaire& q) {
  Title(q, " What it Does? ", 5);
  q.console.WaitForKey();
  Title(q, " What you need to Do ", 7);
  q.console.WaitForKey();
}

int AskPolicyQuestion(Questionnaire& q) {
  Title(q, " Policies and Procedures", 8);
  for (;;) {
    const int key = q.console.WaitForKey();
    if (key >= '1' && key <= '3') return key - '0';
  }
}

void ShowReadItScreen(Questionnaire& q) {
  Title(q, " You Got to Read It! ", 5);
  q.console.PlaceCursor(25, 1);
  q.console.WaitForKey();
  q.console.EndProgram();
}

void ShowWhereToFindScreen(Questionnaire& q) {
  Title(q, " Where to Find It? ", 5);
  q.console.PlaceCursor(25, 1);
  q.console.WaitForKey();
  q.console.EndProgram();
}

void AskSystemDetails(Questionnaire& q) {
  Title(q, " Tell Me About Yourself ", 5);
  q.details.systemName = "Blue Lagoon BBS";
  q.details.dataNumber = "1-217-555-0142";
  q.details.sysopName = "Pat Example";
  q.details.voiceNumber = "1-217-555-0199";
  q.details.city = "Springfield";
  q.details.stateCode = "IL";
  q.console.WaitForKey();
}

void AskCapabilities(Questionnaire& q) {
  Title(q, "Maximum Baud Rate?", 8);
  q.details.maxBaudRate = "2400";
  q.details.modemFlag = "V22";
  q.details.errorCorrectionFlag = "MNP";
  q.details.continuousMailFlag = "CM";
  q.details.mailOnlyFlag = "";
  q.details.fileRequestFlag = "XA";
  q.details.mailerName = "Binkley,FrontDoor or DBridge ";
}

bool ReviewAnswers(Questionnaire& q) {
  Title(q, " Is it all Correct?", 5);
  for (;;) {
    const int key = q.console.WaitForKey();
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
    q.console.Beep();
  }
}

void ShowClosingScreen(Questionnaire& q) {
  Title(q, " Thats All She Wrote! ", 5);
  q.console.PlaceCursor(25, 1);
  q.console.EndProgram();
}

}  // namespace vexo
