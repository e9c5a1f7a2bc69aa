// Any bytes as an answers file, with or without --internet: read into lines
// and answers without a crash; a file without a problem gives answers that,
// written out again and read back, are the same answers, and every problem
// names a line of the file or none.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/AnswersFile.h"
#include "platform/charsets/TextLines.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const vexo::QuestionnaireSettings settings{.internetNode = (data[0] & 1) != 0};
  std::vector<std::optional<std::string>> lines;
  for (vexo::TextLine& line : vexo::DecodeTextLines({reinterpret_cast<const char*>(data + 1), size - 1})) {
    Require(line.text.has_value() == line.problem.empty());
    lines.push_back(std::move(line.text));
  }
  const vexo::AnswersReading reading = vexo::ReadAnswers(lines, settings);
  for (const vexo::AnswerProblem& problem : reading.problems) {
    Require(problem.line <= lines.size() && !problem.message.empty());
    if (problem.line > 0) Require(lines[problem.line - 1].has_value());
  }
  if (!reading.problems.empty()) return 0;
  const std::vector<std::string> written = vexo::AnswersFileLines(reading.details, settings);
  const vexo::AnswersReading again = vexo::ReadAnswers({written.begin(), written.end()}, settings);
  Require(again.problems.empty());
  Require(vexo::AnswersFileLines(again.details, settings) == written);
  return 0;
}
