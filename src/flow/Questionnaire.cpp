#include "flow/Questionnaire.h"

#include "flow/Screens.h"
#include "output/ApplicationLetter.h"
#include "screen/DisplayProbe.h"

namespace vexo {
namespace {

// Returns only when the answers were rejected at the review.
void RunPass(Questionnaire& q) {
  q.colorMode = IsColorDisplay(q.console) == 1;
  q.console.ClearScreen();
  ShowBanner(q);
  ShowIntroduction(q);
  switch (AskPolicyQuestion(q)) {
    case 2: ShowReadItScreen(q);
    case 3: ShowWhereToFindScreen(q);
    default: break;
  }
  AskSystemDetails(q);
  AskCapabilities(q);
  q.details = WriteApplicationLetter(q.console, q.details);
  if (ReviewAnswers(q)) ShowClosingScreen(q);
}

}  // namespace

void RunQuestionnaire(Console& console) {
  Questionnaire q(console);
  for (;;) {
    RunPass(q);
    console.CloseTextFile();
    // The pass created the file; if something else has removed it meanwhile,
    // there is nothing left to delete and no reason to stop.
    if (console.FileExists(kLetterFileName)) console.DeleteFile(kLetterFileName);
    console.ClearScreen();
  }
}

}  // namespace vexo
