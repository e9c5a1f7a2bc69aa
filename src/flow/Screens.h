// The screens of one pass, in the order the driver calls them.
#pragma once

#include <string>
#include <vector>

#include "flow/Questionnaire.h"

namespace vexo {

void ShowBanner(Questionnaire& questionnaire);
void ShowIntroduction(Questionnaire& questionnaire);
// The policy menu's items, in their order from 1.
enum class PolicyAnswer { HaveRead = 1, HaveNotYetRead, NeedHelpFinding };
PolicyAnswer AskPolicyQuestion(Questionnaire& questionnaire);
[[noreturn]] void ShowReadItScreen(Questionnaire& questionnaire);
[[noreturn]] void ShowWhereToFindScreen(Questionnaire& questionnaire);
void AskSystemDetails(Questionnaire& questionnaire);
void AskCapabilities(Questionnaire& questionnaire);
// An Internet node's host and the services it answers.
void AskInternetNode(Questionnaire& questionnaire);
// What is wrong with the nodelist line, before the letter carries it.
void ShowLineProblems(Questionnaire& questionnaire, const std::vector<std::string>& problems);
// True when the answers are accepted.
bool ReviewAnswers(Questionnaire& questionnaire);
// Ends the program; what became of the netmail, when it failed, is said too.
[[noreturn]] void ShowClosingScreen(Questionnaire& questionnaire, const LetterSent& sent);

}  // namespace vexo
