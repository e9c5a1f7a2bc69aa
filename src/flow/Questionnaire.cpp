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
  ShowClosingScreen(questionnaire, KeepLetter(questionnaire.console, questionnaire.outbox,
                                              questionnaire.details, questionnaire.nodelistFields));
}

}  // namespace

LetterSent KeepLetter(Console& console, Outbox& outbox, const SystemDetails& details,
                      const NodelistFields& prepared) {
  console.CloseTextFile();
  return outbox.Send({ApplicationLetterLines(details, prepared), details.sysopName});
}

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
