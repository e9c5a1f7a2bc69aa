// " Where on the Internet? ": an Internet node's host and the services its
// mailer answers, typed and checked as the form's answers are.
#include <array>
#include <optional>
#include <string>

#include "flow/FormPieces.h"
#include "flow/InternetQuestions.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"

namespace vexo {
namespace {

constexpr int kLastColumn = 71;
constexpr int kHostRow = 9;
constexpr int kFirstServiceRow = 13;
constexpr int kServiceColumn = 10;
// Over the host's answer, as the form's guides stand over theirs.
const std::string kHostGuide = "|" + std::string(60, '-') + "|";

constexpr const char* kHostQuestion = "What is the Host Name or Address of Your BBS?";

constexpr std::array<const char*, 2> kServiceIntroduction = {
    "Which of these does Your Mailer Answer on the Internet?",
    "Type Y for the Port shown, N for No, or the Port it uses:",
};

// Where a question stands: its prompt, and the row's answer to the window's end.
struct Place {
  int row;
  int column;
  std::string prompt;
};

// "  binkp (IBN, Port 24554)? ", each as long as the longest, so that the
// answers start in one column.
std::string ServicePrompt(const InternetService& service) {
  std::string name = service.name;
  name.insert(0, 6 - name.size(), ' ');
  std::string prompt = name + " (" + service.flag + ", Port " + std::to_string(service.defaultPort) + ")? ";
  prompt.resize(26, ' ');
  return prompt;
}

Place PlaceOf(const InternetQuestion& question) {
  if (question.service == nullptr) return {kHostRow, kQuestionColumn, "? "};
  const auto index = static_cast<int>(ServiceIndex(*question.service));
  return {kFirstServiceRow + index, kServiceColumn, ServicePrompt(*question.service)};
}

// Asks until the answer passes: each answer clears the message line, and a
// refused one beeps and leaves its message there while the next is typed.
void Ask(Questionnaire& questionnaire, const InternetQuestion& question) {
  Face& face = questionnaire.face;
  const Place place = PlaceOf(question);
  const int answerColumn = place.column + static_cast<int>(place.prompt.size());
  for (;;) {
    face.Draw(std::string(static_cast<std::size_t>(kLastColumn - answerColumn + 1), ' '),
              TextPlace::At(place.row, answerColumn));
    // The host's question stands once above its answer; the plain face asks it each time.
    const std::string answer = face.Answer({.row = place.row,
                                            .column = place.column,
                                            .prompt = place.prompt,
                                            .spoken = question.service == nullptr ? kHostQuestion : ""});
    face.ClearMessage(kClearEnd);
    const std::optional<Message> refusal = InternetRefusal(question, answer);
    if (!refusal) {
      StoreInternetAnswer(question, questionnaire.details, answer);
      return;
    }
    face.Refuse(*refusal);
  }
}

}  // namespace

void AskInternetNode(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  SetWindow(questionnaire.screenWindow, {.box = {.top = 5, .left = 6, .bottom = 21, .right = 72},
                                         .colors = FormColors(questionnaire.colorMode),
                                         .layout = kPlainBoxLayout,
                                         .frameStyle = kDoubleFrame,
                                         .shadowColor = kNoShadow,
                                         .label = " Where on the Internet? "});
  face.OpenWindow(questionnaire.screenWindow);
  face.Draw(kHostQuestion, TextPlace::At(kHostRow - 2, kQuestionColumn));
  face.Draw(kHostGuide, TextPlace::At(kHostRow - 1, kQuestionColumn + 1));
  for (const InternetQuestion& question : InternetQuestions()) {
    // Written once the host is in: a "Redo from start" under its answer runs onto their rows.
    if (question.service == kInternetServices.data()) {
      int row = kFirstServiceRow - static_cast<int>(kServiceIntroduction.size());
      for (const char* line : kServiceIntroduction) face.Say(line, TextPlace::At(row++, kQuestionColumn));
    }
    Ask(questionnaire, question);
  }
  face.ClearMessage(kClearEnd);
  face.WaitForKey("Hit Any Key to Continue the Program", TextPlace::Centered(kMessageRow));
}

}  // namespace vexo
