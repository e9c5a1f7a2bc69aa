// VEXO-NODE: asks a new sysop about the system and writes VEXONODE.TXT.
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CommandLine.h"
#include "console/Console.h"
#include "flow/AnswersFile.h"
#include "flow/FullScreenFace.h"
#include "flow/PlainFace.h"
#include "flow/Questionnaire.h"
#include "platform/AnswersText.h"
#include "platform/Platform.h"

namespace {

// Runs the call to one of the program's ends.
template <typename Call>
vexo::ProgramEnd Run(vexo::Console& console, Call call) {
  try {
    try {
      call();
    } catch (const std::bad_alloc&) {
      console.Fail(vexo::Failure::OutOfMemory, {vexo::Operation::Memory, 0});
    }
  } catch (const vexo::ProgramEnd& end) {
    return end;
  }
  return {};
}

int Usage(const vexo::CommandLine& line) {
  std::fprintf(stderr, "vexonode: %s\nTry 'vexonode --help'.\n", line.error.c_str());
  return vexo::kExitUsage;
}

// Why the platform could not open, on stderr.
int Refuse(const vexo::Refusal& refusal) {
  std::fprintf(stderr, "vexonode: %s\n", refusal.reason.c_str());
  return refusal.kind == vexo::Refusal::Kind::CommandLine ? vexo::kExitUsage : vexo::kExitFailure;
}

// Help and version go to stdout; a stdout that cannot take them is a failure.
int Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::perror("vexonode: standard output");
    return vexo::kExitFailure;
  }
  return vexo::kExitSuccess;
}

// The accepted answers on standard output, once nothing else is written there.
int DumpAnswers(const vexo::SystemDetails& details, const vexo::QuestionnaireSettings& settings) {
  if (vexo::WriteAnswersText(vexo::AnswersFileLines(details, settings))) return vexo::kExitSuccess;
  std::perror("vexonode: standard output");
  return vexo::kExitFailure;
}

// The whole application from the file, without a screen: each problem of the
// file on a line of its own and no letter, or the letter as after "Y".
int ApplyFromFile(const vexo::CommandLine& line, const vexo::QuestionnaireSettings& settings) {
  const std::string& path = *line.answersFile;
  const vexo::AnswersText text = vexo::ReadAnswersText(path);
  if (!text.error.empty()) {
    std::fprintf(stderr, "vexonode: --answers: %s\n", text.error.c_str());
    return vexo::kExitUsage;
  }
  const vexo::AnswersReading reading = vexo::ReadAnswers(text.lines, settings);
  std::vector<vexo::AnswerProblem> unreadable;
  for (const auto& problem : text.problems) unreadable.push_back({problem.line, problem.message});
  const std::vector<vexo::AnswerProblem> problems = vexo::FileProblems(std::move(unreadable), reading);
  for (const vexo::AnswerProblem& problem : problems) {
    if (problem.line == 0)
      std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.message.c_str());
    else
      std::fprintf(stderr, "%s:%zu: %s\n", path.c_str(), problem.line, problem.message.c_str());
  }
  if (!problems.empty()) return vexo::kExitFailure;

  vexo::ProgramEnd end;
  vexo::LetterSent sent;
  {
    vexo::Platform platform = vexo::OpenPlatform(line.options, {line.netmail, line.onLetter});
    if (platform.refusal) return Refuse(*platform.refusal);
    vexo::Console console(*platform.display, *platform.keyboard, *platform.files);
    end = Run(console, [&] { sent = vexo::WriteAcceptedLetter(console, *platform.outbox, reading.details); });
    console.Finish();
  }
  if (end.failed) {
    std::fprintf(stderr, "vexonode: %s\n", end.report.c_str());
    return vexo::kExitFailure;
  }
  // The letter is kept; what was asked beyond it was not done.
  if (sent.netmail == vexo::LetterSent::Netmail::Failed) {
    std::fprintf(stderr, "vexonode: the netmail packet for %s could not be written: %s\n", sent.host.c_str(),
                 sent.problem.c_str());
    return vexo::kExitFailure;
  }
  return line.dumpAnswers ? DumpAnswers(reading.details, settings) : vexo::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  const vexo::CommandLine line =
      vexo::ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)});
  switch (line.action) {
    case vexo::CommandLine::Action::UsageError: return Usage(line);
    case vexo::CommandLine::Action::Help: return Print(vexo::UsageText());
    case vexo::CommandLine::Action::Version: return Print(vexo::VersionText());
    case vexo::CommandLine::Action::Run: break;
  }
  // A door's caller, and an applicant the operator serves over SSH, cannot
  // reach the letter: only the operator can say so, not the terminal.
  const vexo::Closing closing = line.options.door    ? vexo::Closing::Caller
                                : line.remoteClosing ? vexo::Closing::Remote
                                                     : vexo::Closing::Local;
  const vexo::QuestionnaireSettings settings{.internetNode = line.internetNode, .closing = closing};
  if (line.answersFile) return ApplyFromFile(line, settings);
  vexo::ProgramEnd end;
  bool screenShown = true;
  std::string lastWord;
  std::optional<vexo::SystemDetails> accepted;
  {
    vexo::Platform platform = vexo::OpenPlatform(line.options, {line.netmail, line.onLetter});
    if (platform.refusal) return Refuse(*platform.refusal);
    vexo::Console console(*platform.display, *platform.keyboard, *platform.files);
    std::optional<vexo::PlainFace> plain;
    std::optional<vexo::FullScreenFace> fullScreen;
    vexo::Face& face = platform.text ? static_cast<vexo::Face&>(plain.emplace(console, *platform.text))
                                     : fullScreen.emplace(console, line.accessibleCursor);
    end = Run(console,
              [&] { vexo::RunQuestionnaireOn(console, face, settings, &accepted, platform.outbox.get()); });
    screenShown = console.Finish();
    if (platform.lastWord) lastWord = platform.lastWord();
  }
  if (!lastWord.empty()) std::fprintf(stderr, "vexonode: %s\n", lastWord.c_str());
  // The terminal is restored; now end the way the signal asked for.
  if (end.signal != 0) vexo::DieOfSignal(end.signal);
  if (end.failed || !screenShown) return vexo::kExitFailure;
  // Below the last screen, or alone on a redirected output.
  if (line.dumpAnswers && accepted) return DumpAnswers(*accepted, settings);
  return vexo::kExitSuccess;
}
