#include "flow/Questionnaire.h"

#include <string>
#include <vector>

#include "flow/Screens.h"
#include "output/ApplicationLetter.h"
#include "output/NodelistCheck.h"
#include "screen/DisplayProbe.h"

namespace vexo {
namespace {

// Returns only when the answers were rejected at the review.
void RunPass(Questionnaire& questionnaire) {
  questionnaire.colorMode = IsColorDisplay(questionnaire.console);
  questionnaire.console.ClearScreen();
  ShowBanner(questionnaire);
  ShowIntroduction(questionnaire);
  // Not having read the documents, or not finding them, ends the program there.
  const PolicyAnswer policyAnswer = AskPolicyQuestion(questionnaire);
  if (policyAnswer == PolicyAnswer::HaveNotYetRead) ShowReadItScreen(questionnaire);
  if (policyAnswer == PolicyAnswer::NeedHelpFinding) ShowWhereToFindScreen(questionnaire);
  AskSystemDetails(questionnaire);
  AskCapabilities(questionnaire);
  if (questionnaire.settings.internetNode) AskInternetNode(questionnaire);
  questionnaire.nodelistFields = PrepareNodelistFields(questionnaire.details);
  // The line goes into the letter as it is; what is wrong with it is said first.
  const std::vector<std::string> problems = CheckNodelistEntry(questionnaire.nodelistFields);
  if (!problems.empty()) ShowLineProblems(questionnaire, problems);
  WriteApplicationLetter(questionnaire.console, questionnaire.details, questionnaire.nodelistFields);
  if (!ReviewAnswers(questionnaire)) return;
  // Kept first: nothing that becomes of the netmail or the operator's command
  // can cost the letter.
  questionnaire.console.CloseTextFile();
  const LetterSent sent =
      questionnaire.outbox.Send({ApplicationLetterLines(questionnaire.details, questionnaire.nodelistFields),
                                 questionnaire.details.sysopName});
  ShowClosingScreen(questionnaire, sent);
}

}  // namespace

void RunQuestionnaire(Console& console) { RunQuestionnaireWith(console, {}); }

void RunQuestionnaireWith(Console& console, const QuestionnaireSettings& settings) {
  NoOutbox outbox;
  RunQuestionnaireWith(console, outbox, settings);
}

void RunQuestionnaireWith(Console& console, Outbox& outbox, const QuestionnaireSettings& settings) {
  Questionnaire questionnaire(console, outbox, settings);
  for (;;) {
    RunPass(questionnaire);
    // The refused letter goes; an older one it replaced comes back.
    console.WithdrawTextFile();
    console.ClearScreen();
  }
}

}  // namespace vexo
