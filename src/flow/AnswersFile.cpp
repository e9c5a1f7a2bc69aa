#include "flow/AnswersFile.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "console/LineItem.h"
#include "flow/CapabilityMenus.h"
#include "flow/FormQuestions.h"
#include "flow/InternetQuestions.h"
#include "flow/ItemNamed.h"
#include "flow/TypedLine.h"
#include "output/ApplicationLetter.h"
#include "output/NodelistCheck.h"
#include "output/NodelistEntry.h"
#include "text/AsciiCase.h"

namespace vexo {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole file's problems after those of its lines, each in its order.
void OrderByLine(std::vector<AnswerProblem>& problems) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const AnswerProblem& one, const AnswerProblem& other) {
                     const std::size_t first = one.line == 0 ? SIZE_MAX : one.line;
                     const std::size_t second = other.line == 0 ? SIZE_MAX : other.line;
                     return first < second;
                   });
}

struct Given {
  std::size_t line;
  std::string value;
};

class Reader {
 public:
  explicit Reader(const QuestionnaireSettings& settings) : settings_(settings) {}

  void TakeLines(const std::vector<std::optional<std::string>>& lines);
  AnswersReading Answers();

 private:
  void Say(std::size_t line, std::string message) { reading_.problems.push_back({line, std::move(message)}); }
  bool Known(std::string_view key) const;
  // The value given for the key, taken out; none, after its problem, when the
  // key is missing.
  std::optional<Given> Take(std::string_view key);
  // The item of the value as the answer line gives it from the line typed; none after its problem.
  std::optional<std::string> TypedItem(std::string_view key, const Given& given);
  void Form();
  void Menus();
  void Internet();

  QuestionnaireSettings settings_;
  std::map<std::string, Given, std::less<>> given_;
  AnswersReading reading_;
  // False when the data number was refused or missing: whether the dial-up
  // menus are asked is not known then.
  bool dataNumberKnown_ = true;
};

bool Reader::Known(std::string_view key) const {
  for (const FormQuestion* question : AskedFormQuestions(false))
    if (question->key == key) return true;
  for (const CapabilityScreen& screen : CapabilityScreens())
    if (screen.key == key) return true;
  for (const InternetQuestion& question : InternetQuestions())
    if (question.key == key) return true;
  return false;
}

void Reader::TakeLines(const std::vector<std::optional<std::string>>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at]) continue;
    const std::size_t number = at + 1;
    const std::string_view text = WithoutEndBlanks(*lines[at]);
    if (text.empty() || text.starts_with('#')) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      Say(number, "not a 'key = value' line");
      continue;
    }
    const std::string key = Lowered(WithoutEndBlanks(text.substr(0, equals)));
    if (!Known(key)) {
      Say(number, "unknown key " + Quoted(key));
      continue;
    }
    if (const auto first = given_.find(key); first != given_.end()) {
      Say(number, Quoted(key) + " is given twice; first on line " + std::to_string(first->second.line));
      continue;
    }
    given_.emplace(key, Given{number, std::string(text.substr(equals + 1))});
  }
}

std::optional<Given> Reader::Take(std::string_view key) {
  const auto found = given_.find(key);
  if (found == given_.end()) {
    Say(0, "no answer for " + Quoted(key));
    return std::nullopt;
  }
  Given given = std::move(found->second);
  given_.erase(found);
  return given;
}

std::optional<std::string> Reader::TypedItem(std::string_view key, const Given& given) {
  // Typed from the blank after "=" on, as from the answer line's start.
  const std::string_view value = given.value;
  const TypedLine typed = EditTypedLine(value.substr(std::min(value.find_first_not_of(" \t"), value.size())));
  if (typed.refused) {
    Say(given.line, std::string(key) + ": an answer line takes at most 255 characters");
    return std::nullopt;
  }
  const LineItem item = TakeItem(typed.text);
  if (item.redo) {
    Say(given.line, std::string(key) + ": Redo from start; an answer with a comma goes in double quotes");
    return std::nullopt;
  }
  return item.item;
}

void Reader::Form() {
  std::optional<std::size_t> cityLine;
  bool cityAndState = true;
  for (const FormQuestion* question : AskedFormQuestions(settings_.internetNode)) {
    const std::optional<Given> given = Take(question->key);
    std::optional<std::string> item;
    if (given) item = TypedItem(question->key, *given);
    std::optional<Message> refusal;
    if (item) {
      const std::string answer = TakenAnswer(*question, *item);
      refusal = FirstRefusal(*question, answer);
      if (refusal)
        Say(given->line, std::string(question->key) + ": " + std::string(refusal->text));
      else
        reading_.details.*question->answer = answer;
    }
    const bool accepted = item && !refusal;
    if (question->answer == &SystemDetails::dataNumber) dataNumberKnown_ = accepted;
    if (question->answer == &SystemDetails::city && accepted) cityLine = given->line;
    if ((question->answer == &SystemDetails::city || question->answer == &SystemDetails::stateCode) &&
        !accepted)
      cityAndState = false;
  }
  if (cityAndState && cityLine && CityEndsInState(reading_.details))
    Say(*cityLine, "city: " + std::string(kCityAndState.text));
}

void Reader::Menus() {
  for (const CapabilityScreen& screen : CapabilityScreens()) {
    // A dial-up node always has a data number, whether or not this one is given.
    const bool asked = !settings_.internetNode || IsAsked(screen, reading_.details);
    if (dataNumberKnown_ && !asked) {
      if (const auto found = given_.find(screen.key); found != given_.end()) {
        Say(found->second.line, Quoted(screen.key) + " is not asked of a node without a data number");
        given_.erase(found);
      }
      StoreUnasked(screen, reading_.details);
      continue;
    }
    if (!dataNumberKnown_ && !asked && !given_.contains(screen.key)) continue;
    const std::optional<Given> given = Take(screen.key);
    if (!given) continue;
    const std::vector<std::string> items = ItemTexts(screen);
    const std::optional<std::size_t> item = ItemNamed(items, given->value);
    if (!item) {
      Say(given->line, std::string(screen.key) + ": " + Quoted(WithoutEndBlanks(given->value)) +
                           " names none of its items; give a number from 1 to " +
                           std::to_string(items.size()) + " or an item's text");
      continue;
    }
    StoreChoice(screen, *item, reading_.details);
  }
}

void Reader::Internet() {
  for (const InternetQuestion& question : InternetQuestions()) {
    if (!settings_.internetNode) {
      if (const auto found = given_.find(question.key); found != given_.end())
        Say(found->second.line, Quoted(question.key) + " is asked only with --internet");
      continue;
    }
    const std::optional<Given> given = Take(question.key);
    if (!given) continue;
    const std::optional<std::string> answer = TypedItem(question.key, *given);
    if (!answer) continue;
    if (const std::optional<Message> refusal = InternetRefusal(question, *answer))
      Say(given->line, std::string(question.key) + ": " + std::string(refusal->text));
    else
      StoreInternetAnswer(question, reading_.details, *answer);
  }
}

AnswersReading Reader::Answers() {
  Form();
  Menus();
  Internet();
  OrderByLine(reading_.problems);
  return std::move(reading_);
}

// As an answer line gives it back: in double quotes where blanks at its ends
// or a comma would be lost otherwise.
std::string TypedValue(const std::string& value) {
  const LineItem item = TakeItem(value);
  if (!item.redo && item.item == value) return value;
  return "\"" + value + "\"";
}

std::string ServiceValue(const ServicePort& port, const InternetService& service) {
  if (!port) return "no";
  if (*port == service.defaultPort) return "yes";
  return std::to_string(*port);
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line = std::string(key) + " =";
  if (!value.empty()) line += " " + std::string(value);
  return line;
}

}  // namespace

AnswersReading ReadAnswers(const std::vector<std::optional<std::string>>& lines,
                           const QuestionnaireSettings& settings) {
  Reader reader(settings);
  reader.TakeLines(lines);
  return reader.Answers();
}

std::vector<std::string> AnswersFileLines(const SystemDetails& details,
                                          const QuestionnaireSettings& settings) {
  std::vector<std::string> lines = {
      settings.internetNode ? "# VEXO-NODE's answers: vexonode --internet --answers=FILE applies again"
                            : "# VEXO-NODE's answers: vexonode --answers=FILE applies again"};
  for (const FormQuestion* question : AskedFormQuestions(settings.internetNode))
    lines.push_back(KeyLine(question->key, TypedValue(details.*question->answer)));
  for (const CapabilityScreen& screen : CapabilityScreens()) {
    if (!IsAsked(screen, details)) continue;
    if (const std::optional<std::size_t> item = ChosenItem(screen, details))
      lines.push_back(KeyLine(screen.key, screen.choices[*item].text));
  }
  if (!settings.internetNode) return lines;
  for (const InternetQuestion& question : InternetQuestions()) {
    const std::string value =
        question.service == nullptr
            ? TypedValue(details.internetHost)
            : ServiceValue(details.servicePorts[ServiceIndex(*question.service)], *question.service);
    lines.push_back(KeyLine(question.key, value));
  }
  return lines;
}

std::vector<AnswerProblem> FileProblems(std::vector<AnswerProblem> unreadable,
                                        const AnswersReading& reading) {
  std::vector<AnswerProblem> problems = std::move(unreadable);
  problems.insert(problems.end(), reading.problems.begin(), reading.problems.end());
  OrderByLine(problems);
  if (problems.empty())
    for (std::string& problem : CheckNodelistEntry(PrepareNodelistFields(reading.details)))
      problems.push_back({0, std::move(problem)});
  return problems;
}

LetterSent WriteAcceptedLetter(Console& console, Outbox& outbox, const SystemDetails& details) {
  const NodelistFields prepared = PrepareNodelistFields(details);
  WriteApplicationLetter(console, details, prepared);
  return KeepLetter(console, outbox, details, prepared);
}

}  // namespace vexo
