// " Tell Me About Yourself ": the six questions that identify the new system,
// each checked as soon as it has been typed.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/Colors.h"
#include "console/LineInput.h"
#include "flow/ScreenParts.h"
#include "flow/Screens.h"
#include "screen/Centering.h"
#include "screen/Window.h"

namespace vexo {
namespace {

constexpr int kMessageRow = 20;
// The data-number row is laid out for names of at most this many characters;
// a longer name is stored whole but shown cut, so the row stays on the screen.
constexpr std::size_t kLongestLaidOutName = 27;

class Form {
 public:
  explicit Form(Questionnaire& questionnaire)
      : questionnaire_(questionnaire),
        console_(questionnaire.console),
        colors_(questionnaire.colorMode ? ColorPair{kWhite, kBlue} : ColorPair{kBlack, kLightGray}) {}

  void Run();

 private:
  void AskSystemName();
  void AskDataNumber();
  void AskSysopName();
  void AskVoiceNumber();
  void AskCity();
  // False when the state code looks like the end of the city: ask the city again.
  bool AskStateCode();

  void Write(int row, int column, std::string_view text) {
    console_.PlaceCursor(row, column);
    console_.WriteLine(text);
  }
  void ClearMessage(std::size_t blanks = 59) { Write(kMessageRow, 8, std::string(blanks, ' ')); }
  void Refuse(int column, std::string_view message) {
    console_.Beep();
    Write(kMessageRow, column, message);
  }
  std::string Ask(int row, int column, std::string_view prompt) {
    console_.PlaceCursor(row, column);
    return ReadLine(console_, prompt);
  }

  Questionnaire& questionnaire_;
  Console& console_;
  ColorPair colors_;
};

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "1-" first, "-" as the 6th and the 10th character; nothing else is looked at.
bool IsPhoneNumber(std::string_view number) {
  return number.substr(0, 2) == "1-" && number.size() >= 10 && number[5] == '-' && number[9] == '-';
}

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

  AskSystemName();
  AskDataNumber();
  AskSysopName();
  AskVoiceNumber();
  do AskCity();
  while (!AskStateCode());

  ClearMessage(61);
  ClearMessage(59);
  CenterOnRow(console_, "Hit Any Key to Continue the Program", kMessageRow);
  console_.WaitForKey();
}

void Form::AskSystemName() {
  for (;;) {
    console_.SetColors(colors_.foreground, colors_.background);
    Write(6, 37, "|-------------------------|");
    questionnaire_.details.systemName = WithoutTrailingBlanks(Ask(7, 8, "What is The Name of Your BBS? "));
    if (!questionnaire_.details.systemName.empty()) break;
    Refuse(26, "Input is required");
  }
  ClearMessage();
}

void Form::AskDataNumber() {
  const std::string& name = questionnaire_.details.systemName;
  const std::size_t shownLength = std::min(name.size(), kLongestLaidOutName);
  const int answerColumn = static_cast<int>(shownLength) + 36;
  Write(8, 38, std::string(shownLength, ' ') + "1-XXX-XXX-XXXX");
  for (;;) {
    Write(9, answerColumn, std::string(18, ' '));
    console_.PlaceCursor(9, 8);
    console_.WriteText("What is The Phone Number of ");
    console_.WriteLine(std::string_view(name).substr(0, shownLength));
    questionnaire_.details.dataNumber = Ask(9, answerColumn, "? ");
    ClearMessage();
    if (questionnaire_.details.dataNumber.empty()) {
      Refuse(26, "Input is required");
      continue;
    }
    ClearMessage();
    if (IsPhoneNumber(questionnaire_.details.dataNumber)) break;
    Refuse(16, "Phone Number must be in this format 1-NNN-NNN-NNNN");
  }
  ClearMessage();
}

void Form::AskSysopName() {
  for (;;) {
    Write(10, 32, "|-----------------------|");
    questionnaire_.details.sysopName = Ask(11, 8, "What is The Sysops Name? ");
    if (!questionnaire_.details.sysopName.empty()) break;
    Refuse(26, "Input is Required");
  }
  ClearMessage();
}

void Form::AskVoiceNumber() {
  for (;;) {
    Write(13, 47, std::string(24, ' '));
    Write(12, 47, "1-XXX-XXX-XXXX");
    questionnaire_.details.voiceNumber = Ask(13, 8, "What is the Sysops Voice Phone Number? ");
    ClearMessage();
    if (questionnaire_.details.voiceNumber.empty()) {
      Refuse(26, "Input is required");
      continue;
    }
    if (IsPhoneNumber(questionnaire_.details.voiceNumber)) break;
    Refuse(16, "Phone Number must be in this format 1-NNN-NNN-NNNN");
  }
  ClearMessage();
}

void Form::AskCity() {
  for (;;) {
    Write(15, 40, std::string(27, ' '));
    Write(14, 50, "|----------------|");
    questionnaire_.details.city = Ask(15, 8, "What is the City where the BBS Is Located? ");
    if (!questionnaire_.details.city.empty()) break;
    ClearMessage(60);
    Refuse(26, "Input is required");
  }
  ClearMessage(61);
}

bool Form::AskStateCode() {
  for (;;) {
    Write(17, 42, std::string(3, ' '));
    Write(16, 42, "|--|");
    questionnaire_.details.stateCode =
        WithoutTrailingBlanks(Ask(17, 8, "What is the Two Letter State Code? "));
    ClearMessage();
    if (questionnaire_.details.stateCode.empty()) {
      Refuse(26, "Input is required");
      continue;
    }
    if (questionnaire_.details.stateCode.size() != 2) {
      Refuse(26, "State Code must be two Characters");
      continue;
    }
    break;
  }
  // A one-character city has no last two characters and never matches.
  const std::string& city = questionnaire_.details.city;
  if (city.size() >= 2 && city.substr(city.size() - 2) == questionnaire_.details.stateCode) {
    Refuse(12, "It Looks Like you entered the City and State on one Line");
    return false;
  }
  return true;
}

}  // namespace

void AskSystemDetails(Questionnaire& questionnaire) { Form(questionnaire).Run(); }

}  // namespace vexo
