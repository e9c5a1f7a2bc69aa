// The command line: GNU-style options read into what the program is asked to do.
// Pure: it neither prints nor exits.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "netmail/NetmailOptions.h"
#include "options/PlatformOptions.h"

namespace vexo {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  PlatformOptions options;
  // Set when the application also goes to the host as netmail.
  std::optional<NetmailOptions> netmail;
  // --on-letter: the operator's command, run on each letter kept; empty for none.
  std::string onLetter;
  // --closing=remote: the closing of a user the letter stays away from, as
  // an applicant served over SSH.
  bool remoteClosing = false;
  // --internet: the questionnaire of a node reached over the Internet.
  bool internetNode = false;
  // --accessible-cursor: the full screen's menus show the cursor on the bar.
  bool accessibleCursor = false;
  // --answers=FILE: the answers from the file ("-" for standard input), no screen.
  std::optional<std::string> answersFile;
  // --dump-answers: the answers of an application written to standard output at the end.
  bool dumpAnswers = false;
  // With UsageError: what was wrong, one line without the program's name.
  std::string error;
};

// arguments: argv[1] to argv[argc - 1].
CommandLine ParseCommandLine(std::span<const char* const> arguments);

std::string_view UsageText();
std::string VersionText();

// The exit statuses, as the usage text documents them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace vexo
