// An application's answers as a file of `key = value` lines, read without a
// screen and written out again: the six typed answers by their keys, each
// menu by its item's number or text, an Internet node's host and services.
// Every answer is held to the checks of the questions it answers, with their
// own messages. Pure: lines in, the record and its problems out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Outbox.h"
#include "flow/Questionnaire.h"
#include "output/SystemDetails.h"

namespace vexo {

struct AnswerProblem {
  // From 1; 0 for the file as a whole.
  std::size_t line = 0;
  std::string message;
  friend bool operator==(const AnswerProblem&, const AnswerProblem&) = default;
};

struct AnswersReading {
  SystemDetails details;
  // In the order of their lines, those of the whole file last; none when the
  // answers are the whole of an application.
  std::vector<AnswerProblem> problems;
};

// lines: the file's lines in code page 437, from line 1; one that is no text
// (its problem said already) is none. Blank lines and lines that start with
// "#" say nothing.
AnswersReading ReadAnswers(const std::vector<std::optional<std::string>>& lines,
                           const QuestionnaireSettings& settings);

// The answers of an application as a file ReadAnswers takes back, one line each.
std::vector<std::string> AnswersFileLines(const SystemDetails& details,
                                          const QuestionnaireSettings& settings);

// Every problem of a file: those of its lines that are no text (`unreadable`,
// said by what read it) and the reading's, in the order of their lines, those
// of the whole file last; when there is none, what the nodelist line's check
// finds in the line the answers make, as the whole file's.
std::vector<AnswerProblem> FileProblems(std::vector<AnswerProblem> unreadable, const AnswersReading& reading);

// The letter written and kept, as after "Y" at the review, and handed to the
// outbox; what became of it there.
LetterSent WriteAcceptedLetter(Console& console, Outbox& outbox, const SystemDetails& details);

}  // namespace vexo
