/*
 * Defines the form's questions as data, each with its key, record field, prompt and ordered
 * checks, and the few functions that apply them. An item should go through TakenAnswer before
 * FirstRefusal, because a system name of blanks alone is refused only once trimming has emptied
 * it. CityEndsInState compares two answers and so stands apart from the checks, which see one.
 */
#include "flow/FormQuestions.h"

namespace vexo {
namespace {

// The last column a clear of the message line blanks: most stop at kClearEnd;
// the empty city's goes to 67.
constexpr int kEmptyCityClearEnd = 67;

constexpr Message kPhoneFormat{16, "Phone Number must be in this format 1-NNN-NNN-NNNN"};
constexpr Message kStateCodeLength{26, "State Code must be two Characters"};

bool Answered(const std::string& answer) { return !answer.empty(); }

// "1-" first, "-" as the 6th and the 10th character; nothing else is looked at.
bool IsPhoneNumber(const std::string& answer) {
  // The length is tested before the 6th and 10th characters are read, so a short answer is refused
  // without reading past its end. In "1-800-555-1234" the dashes stand at indexes 5 and 9.
  return answer.substr(0, 2) == "1-" && answer.size() >= 10 && answer[5] == '-' && answer[9] == '-';
}

// A node reached over the Internet alone has no data number.
bool IsPhoneNumberOrNone(const std::string& answer) { return answer.empty() || IsPhoneNumber(answer); }

bool HasTwoCharacters(const std::string& answer) { return answer.size() == 2; }

// Both forms of the question share the key and the field, so they differ in their checks alone.
FormQuestion DataNumber(std::vector<AnswerCheck> checks) {
  return {.key = "data-number",
          .answer = &SystemDetails::dataNumber,
          .prompt = "? ",
          .checks = std::move(checks)};
}

}  // namespace

// Checks run in the order listed: an empty voice number is told that input is required, and only a
// filled one gets as far as the format message.
const FormQuestions& TheFormQuestions() {
  static const FormQuestions questions = {
      .systemName = {.key = "system-name",
                     .answer = &SystemDetails::systemName,
                     .prompt = "What is The Name of Your BBS? ",
                     .trimmed = true,
                     .checks = {{.passes = Answered, .refusal = kInputRequired}}},
      .dataNumber =
          DataNumber({{.passes = Answered, .refusal = kInputRequired, .clearsFirst = kClearEnd},
                      {.passes = IsPhoneNumber, .refusal = kPhoneFormat, .clearsFirst = kClearEnd}}),
      .dataNumberOrNone =
          DataNumber({{.passes = IsPhoneNumberOrNone, .refusal = kPhoneFormat, .clearsFirst = kClearEnd}}),
      .sysopName = {.key = "sysop-name",
                    .answer = &SystemDetails::sysopName,
                    .prompt = "What is The Sysops Name? ",
                    .checks = {{.passes = Answered, .refusal = {26, "Input is Required"}}}},
      .voiceNumber = {.key = "voice-number",
                      .answer = &SystemDetails::voiceNumber,
                      .prompt = "What is the Sysops Voice Phone Number? ",
                      .checks = {{.passes = Answered, .refusal = kInputRequired, .clearsFirst = kClearEnd},
                                 {.passes = IsPhoneNumber, .refusal = kPhoneFormat}}},
      .city = {.key = "city",
               .answer = &SystemDetails::city,
               .prompt = "What is the City where the BBS Is Located? ",
               .checks = {{.passes = Answered,
                           .refusal = kInputRequired,
                           .clearsOnRefusal = kEmptyCityClearEnd}}},
      .stateCode = {.key = "state",
                    .answer = &SystemDetails::stateCode,
                    .prompt = "What is the Two Letter State Code? ",
                    .trimmed = true,
                    .checks = {{.passes = Answered, .refusal = kInputRequired, .clearsFirst = kClearEnd},
                               {.passes = HasTwoCharacters, .refusal = kStateCodeLength}}},
  };
  return questions;
}

// The pointers lead into the static table and stay good until the program ends; the node's kind
// changes only the second entry.
std::array<const FormQuestion*, 6> AskedFormQuestions(bool internetNode) {
  const FormQuestions& all = TheFormQuestions();
  return {&all.systemName, internetNode ? &all.dataNumberOrNone : &all.dataNumber,
          &all.sysopName,  &all.voiceNumber,
          &all.city,       &all.stateCode};
}

std::string TakenAnswer(const FormQuestion& question, std::string item) {
  // For "NY  " the last non-blank is at index 1, so erasing starts at 2. When all are blanks the
  // search gives npos, and npos + 1 wraps to 0, which empties the item.
  if (question.trimmed) item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

std::optional<Message> FirstRefusal(const FormQuestion& question, const std::string& answer) {
  for (const AnswerCheck& check : question.checks)
    if (!check.passes(answer)) return check.refusal;
  return std::nullopt;
}

bool CityEndsInState(const SystemDetails& details) {
  // A one-character city has no last two characters and never matches.
  const std::string& city = details.city;
  // "Albany NY" with the state "NY" matches. The size test must come first, as size() - 2 would
  // wrap around for a shorter city. Case counts, so "Albany Ny" does not match "NY".
  return city.size() >= 2 && city.substr(city.size() - 2) == details.stateCode;
}

}  // namespace vexo
