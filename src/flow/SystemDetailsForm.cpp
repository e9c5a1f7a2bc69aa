// " Tell Me About Yourself ": the six questions that identify the new system,
// each checked as soon as it has been typed.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/Colors.h"
#include "flow/FormPieces.h"
#include "flow/FormQuestions.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"

namespace vexo {
namespace {

// The accepted city's and the close's clear of the message line go to 68,
// which also wipes the last character of the city-and-state message.
constexpr int kCityClearEnd = 68;

// The data-number row is laid out for names of at most this many characters;
// a longer name is stored whole but shown cut, so the row stays on the screen.
constexpr std::size_t kLongestLaidOutName = 27;

constexpr const char* kPhoneTemplate = "1-XXX-XXX-XXXX";

// On the message line while an Internet node's data number is asked; its answer clears it.
constexpr std::string_view kNoPhoneHint = "Internet Only?  Leave the Number Empty";

struct Placed {
  int row = 0;
  int column = 0;
  const char* text = nullptr;
  // A phone template is said as well as shown; a guide bar only shown.
  bool said = false;
};

struct Blanks {
  int row = 0;
  int column = 0;
  std::size_t count = 0;
};

// Where a question of the form stands. Each try writes the blanks over the
// last answer and the guide above the question, reads the answer and runs the
// checks in order: the first that fails beeps, writes its message and asks again.
struct Question {
  const FormQuestion& asked;
  Blanks wipe = {};
  Placed guide;
  int row;
  // Written at the question's row before the prompt.
  const char* question = nullptr;
  int promptColumn = kQuestionColumn;
  int clearsOnAcceptance = kClearEnd;
  // The data number's question ends in the system name, and its wipe and answer
  // stand after it: their columns count from the name's end. Its template is
  // written once, after as many blanks as the name has characters.
  bool followsTheName = false;
};

Question DataNumber(const FormQuestion& asked) {
  return {.asked = asked,
          .wipe = {9, 36, 18},
          .guide = {8, 38, kPhoneTemplate, true},
          .row = 9,
          .question = "What is The Phone Number of ",
          .promptColumn = 36,
          .followsTheName = true};
}

struct LaidOutQuestions {
  Question systemName, dataNumber, dataNumberOrNone, sysopName, voiceNumber, city, stateCode;
};

const LaidOutQuestions& Questions() {
  const FormQuestions& asked = TheFormQuestions();
  static const LaidOutQuestions questions = {
      .systemName = {.asked = asked.systemName, .guide = {6, 37, "|-------------------------|"}, .row = 7},
      .dataNumber = DataNumber(asked.dataNumber),
      .dataNumberOrNone = DataNumber(asked.dataNumberOrNone),
      .sysopName = {.asked = asked.sysopName, .guide = {10, 32, "|-----------------------|"}, .row = 11},
      .voiceNumber = {.asked = asked.voiceNumber,
                      .wipe = {13, 47, 24},
                      .guide = {12, 47, kPhoneTemplate, true},
                      .row = 13},
      .city = {.asked = asked.city,
               .wipe = {15, 40, 27},
               .guide = {14, 50, "|----------------|"},
               .row = 15,
               .clearsOnAcceptance = kCityClearEnd},
      .stateCode = {.asked = asked.stateCode,
                    .wipe = {17, 42, 3},
                    .guide = {16, 42, "|--|"},
                    .row = 17,
                    // The close clears the message line.
                    .clearsOnAcceptance = kNoClear},
  };
  return questions;
}

class Form {
 public:
  explicit Form(Questionnaire& questionnaire)
      : questionnaire_(questionnaire),
        face_(questionnaire.face),
        colors_(FormColors(questionnaire.colorMode)) {}

  void Run();

 private:
  void Ask(const Question& question);
  // The check that refuses the answer, or none.
  const AnswerCheck* FirstRefusing(const Question& question, const std::string& answer);

  void Write(int row, int column, std::string_view text, bool said) {
    if (said)
      face_.Say(text, TextPlace::At(row, column));
    else
      face_.Draw(text, TextPlace::At(row, column));
  }
  // The system name as the data-number row shows it.
  std::string_view ShownName() const {
    const std::string& name = questionnaire_.details.systemName;
    return std::string_view(name).substr(0, std::min(name.size(), kLongestLaidOutName));
  }

  Questionnaire& questionnaire_;
  Face& face_;
  ColorPair colors_;
};

void Form::Run() {
  SetWindow(questionnaire_.screenWindow, {.box = {.top = 5, .left = 6, .bottom = 21, .right = 72},
                                          .colors = colors_,
                                          .layout = kPlainBoxLayout,
                                          .frameStyle = kDoubleFrame,
                                          .shadowColor = kNoShadow,
                                          .label = " Tell Me About Yourself "});
  face_.OpenWindow(questionnaire_.screenWindow);
  face_.SetColors(questionnaire_.colorMode ? ColorPair{Blinking(kYellow), kDarkGray}
                                           : ColorPair{kBlack, kLightGray});
  face_.Say("Please Use Proper Case", TextPlace::At(23, 26));
  face_.SetColors(colors_);

  const LaidOutQuestions& questions = Questions();
  Ask(questions.systemName);
  if (questionnaire_.settings.internetNode) {
    face_.Say(kNoPhoneHint, TextPlace::Centered(kMessageRow));
    Ask(questions.dataNumberOrNone);
  } else {
    Ask(questions.dataNumber);
  }
  Ask(questions.sysopName);
  Ask(questions.voiceNumber);
  for (;;) {
    Ask(questions.city);
    Ask(questions.stateCode);
    if (!CityEndsInState(questionnaire_.details)) break;
    face_.Refuse(kCityAndState);
  }

  face_.ClearMessage(kCityClearEnd);
  face_.ClearMessage(kClearEnd);
  face_.WaitForKey("Hit Any Key to Continue the Program", TextPlace::Centered(kMessageRow));
}

void Form::Ask(const Question& question) {
  const int offset = question.followsTheName ? static_cast<int>(ShownName().size()) : 0;
  if (question.followsTheName)
    Write(question.guide.row, question.guide.column,
          std::string(ShownName().size(), ' ') + question.guide.text, question.guide.said);
  std::string& answer = questionnaire_.details.*question.asked.answer;
  for (;;) {
    if (question.wipe.count > 0)
      face_.Draw(std::string(question.wipe.count, ' '),
                 TextPlace::At(question.wipe.row, offset + question.wipe.column));
    if (!question.followsTheName)
      Write(question.guide.row, question.guide.column, question.guide.text, question.guide.said);
    AnswerLine line{
        .row = question.row, .column = offset + question.promptColumn, .prompt = question.asked.prompt};
    if (question.question != nullptr) {
      line.question = question.question;
      line.questionEnd = ShownName();
      line.spoken = question.question + questionnaire_.details.systemName + question.asked.prompt;
    }
    answer = TakenAnswer(question.asked, face_.Answer(line));
    const AnswerCheck* refusing = FirstRefusing(question, answer);
    if (refusing == nullptr) break;
    if (refusing->clearsOnRefusal != kNoClear) face_.ClearMessage(refusing->clearsOnRefusal);
    face_.Refuse(refusing->refusal);
  }
  if (question.clearsOnAcceptance != kNoClear) face_.ClearMessage(question.clearsOnAcceptance);
}

const AnswerCheck* Form::FirstRefusing(const Question& question, const std::string& answer) {
  for (const AnswerCheck& check : question.asked.checks) {
    if (check.clearsFirst != kNoClear) face_.ClearMessage(check.clearsFirst);
    if (!check.passes(answer)) return &check;
  }
  return nullptr;
}

}  // namespace

void AskSystemDetails(Questionnaire& questionnaire) { Form(questionnaire).Run(); }

}  // namespace vexo
