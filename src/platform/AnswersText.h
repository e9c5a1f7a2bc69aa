// An answers file as the command line names it ("-" for standard input), read
// into lines of code page 437, and answers written to standard output as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexo {

struct AnswersText {
  // From line 1; a line that is no text is none, and its problem is said.
  std::vector<std::optional<std::string>> lines;
  struct Problem {
    std::size_t line;
    std::string message;
  };
  std::vector<Problem> problems;
  // Why the file could not be read at all; empty when it was.
  std::string error;
};

AnswersText ReadAnswersText(const std::string& path);

// Each line of code page 437 as UTF-8, ended by LF; false when standard
// output did not take them.
bool WriteAnswersText(const std::vector<std::string>& lines);

}  // namespace vexo
