// Picks the real display and keyboard for the standard streams: a terminal where
// they are one, the redirected forms where they are not; and the real files. As
// a door, the caller's line from the drop file and the letters' directories.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/FileSystem.h"
#include "console/Outbox.h"
#include "console/Ports.h"
#include "console/TextPort.h"
#include "options/PlatformOptions.h"
#include "platform/outbox/LetterDelivery.h"
#include "platform/process/Refusal.h"

namespace vexo {

class Trace;

struct Platform {
  Platform();
  ~Platform();
  Platform(Platform&&) noexcept;
  Platform& operator=(Platform&&) noexcept;

  // The trace, off unless asked for; declared first, so that it outlives all
  // that writes to it.
  std::unique_ptr<Trace> trace;
  // The terminal session the ports use and the terminal it draws on, held here
  // alone; empty when neither stream is a terminal. Declared before the ports,
  // so that the terminal is given back only once they are gone.
  struct Terminal;
  std::unique_ptr<Terminal> terminal;
  // The plain face's lines, where the questionnaire is plain text; empty for
  // the full screen. Before the display, which ends its last line.
  std::unique_ptr<TextPort> text;
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<FileSystem> files;
  // Where each letter goes once it is kept.
  std::unique_ptr<Outbox> outbox;
  // Why the program cannot run here; set only when display and keyboard are not there.
  std::optional<Refusal> refusal;
  // What the user must still be told once the run has ended and the terminal
  // is given back, for stderr; empty when nothing.
  std::function<std::string()> lastWord;
};

// With FaceChoice::None only the files, and a display and keyboard that show
// and read nothing; the plain face (asked for, ACCESSIBLE, a terminal that
// cannot place the cursor) with a text port.
// `delivery` is checked first: what cannot serve is refused before anything else.
Platform OpenPlatform(const PlatformOptions& options, LetterDelivery delivery = {});

// Once the platform is closed and the terminal given back: ends the process as
// the signal that ended the run would have.
[[noreturn]] void DieOfSignal(int signal);

}  // namespace vexo
