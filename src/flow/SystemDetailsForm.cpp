// " Tell Me About Yourself ": the six questions that identify the new system,
// each checked as soon as it has been typed.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Colors.h"
#include "console/LineInput.h"
#include "flow/FormPieces.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "screen/Centering.h"
#include "screen/Window.h"

namespace vexo {
namespace {

// The last column a clear of the message line blanks. Most stop at kClearEnd; the
// empty city's goes to 67, and the accepted city's and the close's to 68, which
// also wipes the last character of the city-and-state message.
constexpr int kEmptyCityClearEnd = 67;
constexpr int kCityClearEnd = 68;
constexpr int kNoClear = 0;

// The data-number row is laid out for names of at most this many characters;
// a longer name is stored whole but shown cut, so the row stays on the screen.
constexpr std::size_t kLongestLaidOutName = 27;

constexpr Message kPhoneFormat{16, "Phone Number must be in this format 1-NNN-NNN-NNNN"};
constexpr Message kStateCodeLength{26, "State Code must be two Characters"};
constexpr Message kCityAndState{12, "It Looks Like you entered the City and State on one Line"};

constexpr const char* kPhoneTemplate = "1-XXX-XXX-XXXX";

bool Answered(const std::string& answer) { return !answer.empty(); }

// "1-" first, "-" as the 6th and the 10th character; nothing else is looked at.
bool IsPhoneNumber(const std::string& answer) {
  return answer.substr(0, 2) == "1-" && answer.size() >= 10 && answer[5] == '-' && answer[9] == '-';
}

// A node reached over the Internet alone has no data number.
bool IsPhoneNumberOrNone(const std::string& answer) { return answer.empty() || IsPhoneNumber(answer); }

bool HasTwoCharacters(const std::string& answer) { return answer.size() == 2; }

// On the message line while an Internet node's data number is asked; its answer clears it.
constexpr std::string_view kNoPhoneHint = "Internet Only?  Leave the Number Empty";

// One test of an answer, and the message that refuses it.
struct Check {
  bool (*passes)(const std::string& answer);
  Message refusal;
  // The last columns to which the message line is cleared before the test,
  // whether the answer passes or not, and before the refusal's message.
  int clearsFirst = kNoClear;
  int clearsOnRefusal = kNoClear;
};

struct Placed {
  int row = 0;
  int column = 0;
  const char* text = nullptr;
};

struct Blanks {
  int row = 0;
  int column = 0;
  std::size_t count = 0;
};

// Each try writes the blanks over the last answer and the guide above the
// question, reads the answer and runs the checks in order: the first that
// fails beeps, writes its message and asks again.
struct Question {
  std::string SystemDetails::*answer;
  Blanks wipe = {};
  Placed guide;
  int row;
  // Written at the question's row before the prompt.
  const char* question = nullptr;
  int promptColumn = kQuestionColumn;
  const char* prompt;
  bool trimmed = false;  // trailing blanks, which only a quoted answer still has, removed
  std::vector<Check> checks;
  int clearsOnAcceptance = kClearEnd;
  // The data number's question ends in the system name, and its wipe and answer
  // stand after it: their columns count from the name's end. Its template is
  // written once, after as many blanks as the name has characters.
  bool followsTheName = false;
};

struct FormQuestions {
  Question systemName, dataNumber, dataNumberOrNone, sysopName, voiceNumber, city, stateCode;
};

Question DataNumber(std::vector<Check> checks) {
  return {.answer = &SystemDetails::dataNumber,
          .wipe = {9, 36, 18},
          .guide = {8, 38, kPhoneTemplate},
          .row = 9,
          .question = "What is The Phone Number of ",
          .promptColumn = 36,
          .prompt = "? ",
          .checks = std::move(checks),
          .followsTheName = true};
}

const FormQuestions& Questions() {
  static const FormQuestions questions = {
      .systemName = {.answer = &SystemDetails::systemName,
                     .guide = {6, 37, "|-------------------------|"},
                     .row = 7,
                     .prompt = "What is The Name of Your BBS? ",
                     .trimmed = true,
                     .checks = {{.passes = Answered, .refusal = kInputRequired}}},
      .dataNumber =
          DataNumber({{.passes = Answered, .refusal = kInputRequired, .clearsFirst = kClearEnd},
                      {.passes = IsPhoneNumber, .refusal = kPhoneFormat, .clearsFirst = kClearEnd}}),
      .dataNumberOrNone =
          DataNumber({{.passes = IsPhoneNumberOrNone, .refusal = kPhoneFormat, .clearsFirst = kClearEnd}}),
      .sysopName = {.answer = &SystemDetails::sysopName,
                    .guide = {10, 32, "|-----------------------|"},
                    .row = 11,
                    .prompt = "What is The Sysops Name? ",
                    .checks = {{.passes = Answered, .refusal = {26, "Input is Required"}}}},
      .voiceNumber = {.answer = &SystemDetails::voiceNumber,
                      .wipe = {13, 47, 24},
                      .guide = {12, 47, kPhoneTemplate},
                      .row = 13,
                      .prompt = "What is the Sysops Voice Phone Number? ",
                      .checks = {{.passes = Answered, .refusal = kInputRequired, .clearsFirst = kClearEnd},
                                 {.passes = IsPhoneNumber, .refusal = kPhoneFormat}}},
      .city =
          {.answer = &SystemDetails::city,
           .wipe = {15, 40, 27},
           .guide = {14, 50, "|----------------|"},
           .row = 15,
           .prompt = "What is the City where the BBS Is Located? ",
           .checks = {{.passes = Answered, .refusal = kInputRequired, .clearsOnRefusal = kEmptyCityClearEnd}},
           .clearsOnAcceptance = kCityClearEnd},
      .stateCode = {.answer = &SystemDetails::stateCode,
                    .wipe = {17, 42, 3},
                    .guide = {16, 42, "|--|"},
                    .row = 17,
                    .prompt = "What is the Two Letter State Code? ",
                    .trimmed = true,
                    .checks = {{.passes = Answered, .refusal = kInputRequired, .clearsFirst = kClearEnd},
                               {.passes = HasTwoCharacters, .refusal = kStateCodeLength}},
                    // The close clears the message line.
                    .clearsOnAcceptance = kNoClear},
  };
  return questions;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Form {
 public:
  explicit Form(Questionnaire& questionnaire)
      : questionnaire_(questionnaire),
        console_(questionnaire.console),
        colors_(FormColors(questionnaire.colorMode)) {}

  void Run();

 private:
  void Ask(const Question& question);
  // The check that refuses the answer, or none.
  const Check* FirstRefusing(const Question& question, const std::string& answer);
  // False, after its message, when the state code is the end of the city.
  bool CityAndStateApart();

  void Write(int row, int column, std::string_view text) { WriteAt(console_, row, column, text); }
  void ClearMessage(int lastColumn) { vexo::ClearMessage(console_, lastColumn); }
  void Refuse(const Message& message) { vexo::Refuse(console_, message); }
  // The system name as the data-number row shows it.
  std::string_view ShownName() const {
    const std::string& name = questionnaire_.details.systemName;
    return std::string_view(name).substr(0, std::min(name.size(), kLongestLaidOutName));
  }

  Questionnaire& questionnaire_;
  Console& console_;
  ColorPair colors_;
};

void Form::Run() {
  SetWindow(questionnaire_.screenWindow, {.box = {.top = 5, .left = 6, .bottom = 21, .right = 72},
                                          .colors = colors_,
                                          .layout = kPlainBoxLayout,
                                          .frameStyle = kDoubleFrame,
                                          .shadowColor = kNoShadow,
                                          .label = " Tell Me About Yourself "});
  DrawWindow(console_, questionnaire_.screenWindow);
  if (questionnaire_.colorMode)
    console_.SetColors(Blinking(kYellow), kDarkGray);
  else
    console_.SetColors(kBlack, kLightGray);
  Write(23, 26, "Please Use Proper Case");
  console_.SetColors(colors_.foreground, colors_.background);

  const FormQuestions& questions = Questions();
  Ask(questions.systemName);
  if (questionnaire_.settings.internetNode) {
    CenterOnRow(console_, kNoPhoneHint, kMessageRow);
    Ask(questions.dataNumberOrNone);
  } else {
    Ask(questions.dataNumber);
  }
  Ask(questions.sysopName);
  Ask(questions.voiceNumber);
  do {
    Ask(questions.city);
    Ask(questions.stateCode);
  } while (!CityAndStateApart());

  ClearMessage(kCityClearEnd);
  ClearMessage(kClearEnd);
  CenterOnRow(console_, "Hit Any Key to Continue the Program", kMessageRow);
  console_.WaitForKey();
}

void Form::Ask(const Question& question) {
  const int offset = question.followsTheName ? static_cast<int>(ShownName().size()) : 0;
  if (question.followsTheName)
    Write(question.guide.row, question.guide.column,
          std::string(ShownName().size(), ' ') + question.guide.text);
  std::string& answer = questionnaire_.details.*question.answer;
  for (;;) {
    if (question.wipe.count > 0)
      Write(question.wipe.row, offset + question.wipe.column, std::string(question.wipe.count, ' '));
    if (!question.followsTheName) Write(question.guide.row, question.guide.column, question.guide.text);
    if (question.question != nullptr) {
      console_.PlaceCursor(question.row, kQuestionColumn);
      console_.WriteText(question.question);
      console_.WriteLine(ShownName());
    }
    console_.PlaceCursor(question.row, offset + question.promptColumn);
    answer = ReadLine(console_, question.prompt);
    if (question.trimmed) answer = WithoutTrailingBlanks(answer);
    const Check* refusing = FirstRefusing(question, answer);
    if (refusing == nullptr) break;
    if (refusing->clearsOnRefusal != kNoClear) ClearMessage(refusing->clearsOnRefusal);
    Refuse(refusing->refusal);
  }
  if (question.clearsOnAcceptance != kNoClear) ClearMessage(question.clearsOnAcceptance);
}

const Check* Form::FirstRefusing(const Question& question, const std::string& answer) {
  for (const Check& check : question.checks) {
    if (check.clearsFirst != kNoClear) ClearMessage(check.clearsFirst);
    if (!check.passes(answer)) return &check;
  }
  return nullptr;
}

bool Form::CityAndStateApart() {
  // A one-character city has no last two characters and never matches.
  const std::string& city = questionnaire_.details.city;
  if (city.size() >= 2 && city.substr(city.size() - 2) == questionnaire_.details.stateCode) {
    Refuse(kCityAndState);
    return false;
  }
  return true;
}

}  // namespace

void AskSystemDetails(Questionnaire& questionnaire) { Form(questionnaire).Run(); }

}  // namespace vexo
