// What a door runs on, opened from the drop file its options name: the caller's
// line as a terminal session drawn for an ANSI-BBS terminal in code page 437,
// the display and keyboard on it within the call's limits, and the letters'
// files; for a caller without ANSI, or with the plain face asked for, plain
// lines on the caller's line instead of the session. Or why it cannot run: a
// drop file or letters directory that does not serve.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/FileSystem.h"
#include "console/Ports.h"
#include "console/TextPort.h"
#include "options/PlatformOptions.h"
#include "platform/files/LetterPlace.h"
#include "platform/process/Clock.h"
#include "platform/process/Environment.h"
#include "platform/process/Refusal.h"
#include "platform/process/SignalSource.h"
#include "platform/process/Trace.h"
#include "platform/terminal/TerminalSession.h"

namespace vexo {

struct DoorPorts {
  // Declared first, so that the line is given back only once the ports are gone.
  std::unique_ptr<TerminalSession> session;
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<FileSystem> files;
  // Where `files` keeps each caller's letter.
  const LetterPlace* place = nullptr;
  // The plain face's lines; empty for the full screen.
  std::unique_ptr<TextPort> text;
  // Set, and the ports absent, when the door cannot run: a drop file or letters
  // directory that cannot serve.
  std::optional<Refusal> refusal;
  // What the sysop must be told once the door has ended (a letter kept
  // aside); empty when nothing.
  std::function<std::string()> lastWord;
};

// options.door must be set. Of the environment, NO_COLOR and DOOR_SOCKET_FD count.
DoorPorts OpenDoor(const PlatformOptions& options, const Environment& environment, SignalSource& signals,
                   Clock& clock, Trace& trace);

}  // namespace vexo
