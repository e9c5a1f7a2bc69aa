#include "flow/Questionnaire.h"

#include <string>
#include <vector>

#include "flow/FullScreenFace.h"
#include "flow/Screens.h"
#include "output/ApplicationLetter.h"
#include "output/NodelistCheck.h"
#include "screen/DisplayProbe.h"

namespace vexo {
namespace {

// Returns only when the answers were rejected at the review.
void RunPass(Questionnaire& questionnaire, std::optional<SystemDetails>* accepted) {
  questionnaire.colorMode = IsColorDisplay(questionnaire.console);
  questionnaire.face.ClearScreen();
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
  if (accepted != nullptr) *accepted = questionnaire.details;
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
  FullScreenFace face(console);
  RunQuestionnaireOn(console, face, settings);
}

void RunQuestionnaireOn(Console& console, Face& face, const QuestionnaireSettings& settings,
                        std::optional<SystemDetails>* accepted, Outbox* outbox) {
  NoOutbox nowhere;
  Questionnaire questionnaire(console, face, outbox != nullptr ? *outbox : nowhere, settings);
  try {
    for (;;) {
      RunPass(questionnaire, accepted);
      // The refused letter goes; an older one it replaced comes back.
      console.WithdrawTextFile();
      face.ClearScreen();
    }
  } catch (const ProgramEnd& end) {
    face.Ended(end);
    throw;
  }
}

}  // namespace vexo
