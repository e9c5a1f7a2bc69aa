#include "platform/Platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/TeeDisplay.h"
#include "platform/batch/BatchDisplay.h"
#include "platform/batch/StreamKeyboard.h"
#include "platform/charsets/LetterBytes.h"
#include "platform/charsets/LocaleCharset.h"
#include "platform/door/DoorPorts.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/files/DiskFileSystem.h"
#include "platform/outbox/DiskOutbox.h"
#include "platform/process/Clock.h"
#include "platform/process/Signals.h"
#include "platform/process/StandardStreams.h"
#include "platform/sound/TuneOutput.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "platform/terminal/TerminalSession.h"

namespace vexo {
namespace {

OutputCharset ScreenCharset(Charset charset, const LocaleCharset& locale, const TerminalFacts& facts) {
  switch (charset) {
    case Charset::Cp437: return Cp437Charset();
    case Charset::Ascii:
    case Charset::Auto: break;
    case Charset::Utf8: return Utf8Charset();
  }
  return NarrowCharset(facts.lineDrawing, locale.letters);
}

// Keys come in the screen's charset; an ASCII screen in a locale of its own
// 8-bit charset types that.
InputTranscoder KeyCharset(Charset charset, const LocaleCharset& locale) {
  if (charset == Charset::Cp437) return InputTranscoder::Cp437();
  if (charset == Charset::Utf8 || IsUtf8Codeset(locale.codeset)) return {};
  return InputTranscoder(locale.typed);
}

// The terminal a user who redirected the screen still types at, opened to draw
// on; -1 with the refusal when there is none.
int OpenControllingTerminal(std::string& refusal) {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    refusal = std::string("standard output is redirected and there is no terminal to show the screen on (") +
              "/dev/tty: " + std::strerror(errno) + ")";
  return fd;
}

std::unique_ptr<Display> ScreenCopy(const PlatformOptions& options) {
  // A screen output closed at start stays lost, though /dev/null now holds its place.
  const int output = OpenClosedStandardStreams().output ? -1 : STDOUT_FILENO;
  return std::make_unique<BatchDisplay>(output, !options.monochrome, options.screenDump);
}

}  // namespace

struct Platform::Terminal {
  // The controlling terminal opened to draw on, or -1; declared first, so closed
  // after the session that draws on it.
  struct Descriptor {
    int fd = -1;
    ~Descriptor() {
      if (fd >= 0) close(fd);
    }
  } drawnOn;
  std::unique_ptr<TerminalSession> session;
};

Platform::Platform() = default;
Platform::~Platform() = default;
Platform::Platform(Platform&&) noexcept = default;
Platform& Platform::operator=(Platform&&) noexcept = default;

namespace {

Platform OpenDoorPlatform(const PlatformOptions& options) {
  DoorPorts door = OpenDoor(options, Signals::Watch(), SystemClock());
  Platform platform;
  if (door.refusal != DoorPorts::Refusal::None) {
    platform.refusal = door.reason;
    platform.refusalKind = door.refusal == DoorPorts::Refusal::CommandLine ? Platform::Refusal::CommandLine
                                                                           : Platform::Refusal::CallerTold;
    return platform;
  }
  platform.terminal = std::make_unique<Platform::Terminal>();
  platform.terminal->session = std::move(door.session);
  platform.display = std::move(door.display);
  platform.keyboard = std::move(door.keyboard);
  platform.files = std::move(door.files);
  platform.outbox = std::make_unique<NoOutbox>();
  return platform;
}

}  // namespace

Platform OpenPlatform(const PlatformOptions& options, LetterDelivery delivery) {
  Signals::Watch();
  if (std::string refusal = PrepareDelivery(delivery); !refusal.empty()) {
    Platform platform;
    platform.refusal = std::move(refusal);
    platform.refusalKind = Platform::Refusal::CommandLine;
    return platform;
  }
  // Redirected streams are the caller's line then, not batch use.
  if (options.door) return OpenDoorPlatform(options);
  const bool keysFromTerminal = isatty(STDIN_FILENO) == 1;
  const bool screenRedirected = isatty(STDOUT_FILENO) != 1;
  Platform platform;
  auto disk = std::make_unique<DiskFileSystem>();
  platform.outbox = std::make_unique<DiskOutbox>(std::move(delivery), *disk);
  platform.files = LetterFilesIn(options.letterCharset, std::move(disk));
  TerminalSession* session = nullptr;
  const LocaleCharset locale = ReadLocaleCharset();
  const Charset charset = ResolveCharset(options.charset, locale.codeset);
  // Keys typed at a terminal are typed at what it shows: with the output redirected
  // the screen is drawn there all the same, and the output gets the last one.
  const int ownTerminal =
      keysFromTerminal && screenRedirected ? OpenControllingTerminal(platform.refusal) : -1;
  if (!platform.refusal.empty()) return platform;
  const int output = screenRedirected ? ownTerminal : STDOUT_FILENO;
  if (output >= 0) {
    const TerminalFacts facts = ReadTerminalFacts(output);
    platform.refusal = FullScreenRefusal(facts);
    if (!platform.refusal.empty()) {
      if (ownTerminal >= 0) close(ownTerminal);
      return platform;
    }
    TerminalCapabilities capabilities = DetectCapabilities(facts);
    if (options.monochrome) capabilities.colors = ColorMode::Monochrome;
    platform.terminal = std::make_unique<Platform::Terminal>();
    platform.terminal->drawnOn.fd = ownTerminal;
    platform.terminal->session = std::make_unique<TerminalSession>(
        keysFromTerminal ? STDIN_FILENO : -1, output, capabilities,
        std::make_shared<const OutputCharset>(ScreenCharset(charset, locale, facts)));
    session = platform.terminal->session.get();
  }

  if (session) {
    platform.display = std::make_unique<TerminalDisplay>(
        *session,
        ChooseTuneOutput(options.sound, IsRemoteLogin(std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY"))),
        options.animation);
    if (screenRedirected)
      platform.display = std::make_unique<TeeDisplay>(std::move(platform.display), ScreenCopy(options));
  } else {
    platform.display = ScreenCopy(options);
  }

  std::unique_ptr<Keyboard> keyboard;
  if (keysFromTerminal)
    keyboard = std::make_unique<TerminalKeyboard>(*session, KeyCharset(charset, locale));
  else
    keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO);
  if (session)
    platform.keyboard = std::make_unique<SessionKeyboard>(*session, std::move(keyboard));
  else
    platform.keyboard = std::move(keyboard);
  return platform;
}

void DieOfSignal(int signal) { Signals::DieOf(signal); }

}  // namespace vexo
