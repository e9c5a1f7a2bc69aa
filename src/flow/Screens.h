// The screens of one pass, in the order the driver calls them.
#pragma once

#include "flow/Questionnaire.h"

namespace vexo {

void ShowBanner(Questionnaire& q);
void ShowIntroduction(Questionnaire& q);
// Returns the chosen item, 1, 2 or 3.
int AskPolicyQuestion(Questionnaire& q);
[[noreturn]] void ShowReadItScreen(Questionnaire& q);
[[noreturn]] void ShowWhereToFindScreen(Questionnaire& q);
void AskSystemDetails(Questionnaire& q);
void AskCapabilities(Questionnaire& q);
// True when the answers are accepted.
bool ReviewAnswers(Questionnaire& q);
[[noreturn]] void ShowClosingScreen(Questionnaire& q);

}  // namespace vexo
