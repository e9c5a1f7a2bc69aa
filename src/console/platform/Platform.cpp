#include "console/platform/Platform.h"

#include <unistd.h>

#include <cstdlib>

#include "console/platform/BatchDisplay.h"
#include "console/platform/Signals.h"
#include "console/platform/StandardStreams.h"
#include "console/platform/StreamKeyboard.h"
#include "console/platform/TerminalCapabilities.h"
#include "console/platform/TerminalDisplay.h"
#include "console/platform/TerminalKeyboard.h"
#include "console/platform/TerminalSession.h"
#include "console/platform/TuneOutput.h"

namespace vexo {

Platform OpenPlatform(const PlatformOptions& options) {
  Signals::Watch();
  const bool keys_from_terminal = isatty(STDIN_FILENO) == 1;
  const bool screen_on_terminal = isatty(STDOUT_FILENO) == 1;
  std::shared_ptr<TerminalSession> session;
  if (keys_from_terminal || screen_on_terminal) {
    const int output = screen_on_terminal ? STDOUT_FILENO : -1;
    TerminalCapabilities capabilities =
        screen_on_terminal ? DetectCapabilities(ReadTerminalFacts(output)) : TerminalCapabilities{};
    if (options.monochrome) capabilities.colors = ColorMode::Monochrome;
    session = std::make_shared<TerminalSession>(keys_from_terminal ? STDIN_FILENO : -1, output, capabilities);
  }

  Platform platform;
  if (screen_on_terminal) {
    platform.display = std::make_unique<TerminalDisplay>(
        session, ChooseTuneOutput(options.sound,
                                  IsRemoteLogin(std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"))));
  } else {
    // A screen output closed at start stays lost, though /dev/null now holds its place.
    const int output = OpenClosedStandardStreams().output ? -1 : STDOUT_FILENO;
    platform.display = std::make_unique<BatchDisplay>(output, !options.monochrome, options.screenDump);
  }

  std::unique_ptr<Keyboard> keyboard;
  if (keys_from_terminal)
    keyboard = std::make_unique<TerminalKeyboard>(session);
  else
    keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO);
  if (session)
    platform.keyboard = std::make_unique<SessionKeyboard>(session, std::move(keyboard));
  else
    platform.keyboard = std::move(keyboard);
  return platform;
}

void DieOfSignal(int signal) { Signals::DieOf(signal); }

}  // namespace vexo
