// VEXO-NODE: asks a new sysop about the system and writes VEXONODE.TXT.
#include <cstdio>
#include <new>
#include <string>

#include "cli/CommandLine.h"
#include "console/Console.h"
#include "flow/Questionnaire.h"
#include "platform/Platform.h"

namespace {

// Runs the questionnaire to one of its ends.
vexo::ProgramEnd Run(vexo::Console& console, vexo::Outbox& outbox,
                     const vexo::QuestionnaireSettings& settings) {
  try {
    try {
      vexo::RunQuestionnaireWith(console, outbox, settings);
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

// Why the platform could not open, on stderr unless a door's caller has been told.
int Refuse(const vexo::Refusal& refusal) {
  if (refusal.kind == vexo::Refusal::Kind::CallerTold) return vexo::kExitFailure;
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
  vexo::ProgramEnd end;
  bool screenShown = true;
  std::string lastWord;
  {
    vexo::Platform platform = vexo::OpenPlatform(line.options, {line.netmail, line.onLetter});
    if (platform.refusal) return Refuse(*platform.refusal);
    vexo::Console console(*platform.display, *platform.keyboard, *platform.files);
    end = Run(console, *platform.outbox, {.internetNode = line.internetNode});
    screenShown = console.Finish();
    if (platform.lastWord) lastWord = platform.lastWord();
  }
  if (!lastWord.empty()) std::fprintf(stderr, "vexonode: %s\n", lastWord.c_str());
  // The terminal is restored; now end the way the signal asked for.
  if (end.signal != 0) vexo::DieOfSignal(end.signal);
  return end.failed || !screenShown ? vexo::kExitFailure : vexo::kExitSuccess;
}
