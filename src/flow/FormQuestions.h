// The form's six questions as the form and the answers file share them: each
// one's key, the field of the record it fills, and the checks that refuse an
// answer, in order, with the form's own messages.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/FormPieces.h"
#include "output/SystemDetails.h"

namespace vexo {

inline constexpr int kNoClear = 0;

struct AnswerCheck {
  bool (*passes)(const std::string& answer);
  Message refusal;
  // The last columns to which the full screen clears the message row before
  // the test, whether the answer passes or not, and before the refusal's message.
  int clearsFirst = kNoClear;
  int clearsOnRefusal = kNoClear;
};

struct FormQuestion {
  // The answers file's name for the question.
  std::string_view key;
  std::string SystemDetails::*answer;
  const char* prompt;
  // Trailing blanks, which only a quoted answer still has, removed.
  bool trimmed = false;
  std::vector<AnswerCheck> checks;
};

struct FormQuestions {
  // An Internet node's data number may be left empty.
  FormQuestion systemName, dataNumber, dataNumberOrNone, sysopName, voiceNumber, city, stateCode;
};

const FormQuestions& TheFormQuestions();

// The six in the order they are asked of the node.
std::array<const FormQuestion*, 6> AskedFormQuestions(bool internetNode);

// The answer as the record takes it from the line's item.
std::string TakenAnswer(const FormQuestion& question, std::string item);

// The message of the first check that refuses the answer; none when all pass.
std::optional<Message> FirstRefusal(const FormQuestion& question, const std::string& answer);

inline constexpr Message kCityAndState{12, "It Looks Like you entered the City and State on one Line"};

// The state code is the city's end, as when both were typed on the city's line.
bool CityEndsInState(const SystemDetails& details);

}  // namespace vexo
