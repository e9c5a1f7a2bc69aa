#include "platform/Platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/TeeDisplay.h"
#include "platform/batch/BatchDisplay.h"
#include "platform/batch/StreamKeyboard.h"
#include "platform/charsets/LetterBytes.h"
#include "platform/charsets/LocaleCharset.h"
#include "platform/door/DoorPorts.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/files/DiskFileSystem.h"
#include "platform/plain/LinePort.h"
#include "platform/plain/PlainDisplay.h"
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
  // An output that is to carry the answers carries no screen.
  if (options.answersOnOutput) return std::make_unique<PlainDisplay>();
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

// The plain face on the terminal the keys are typed at, never out of its own
// line editing: its text goes where the user reads, standard output or the
// terminal itself (drawnOn, -1 for none); with neither stream a terminal, to
// standard output as a transcript, or to standard error where standard
// output is to carry the answers.
void OpenPlainLines(Platform& platform, const PlatformOptions& options, int drawnOn) {
  const bool keysFromTerminal = isatty(STDIN_FILENO) == 1;
  int output = drawnOn >= 0 ? drawnOn : STDOUT_FILENO;
  if (!keysFromTerminal && isatty(STDOUT_FILENO) != 1 && options.answersOnOutput) output = STDERR_FILENO;
  const LocaleCharset locale = ReadLocaleCharset();
  const Charset charset = ResolveCharset(options.charset, locale.codeset);
  OutputCharset glyphs = charset == Charset::Utf8    ? Utf8Charset()
                         : charset == Charset::Cp437 ? Cp437Charset()
                                                     : NarrowCharset({}, locale.letters);
  auto lines = std::make_unique<LinePort>(LineSettings{.inputFd = STDIN_FILENO,
                                                       .outputFd = output,
                                                       .glyphs = PlainGlyphs(glyphs),
                                                       .transcoder = KeyCharset(charset, locale),
                                                       .echoesLines = !keysFromTerminal},
                                          Signals::Watch(), SystemClock());
  LinePort* finished = lines.get();
  platform.display = std::make_unique<PlainDisplay>([finished] { finished->Finish(); });
  platform.keyboard = std::make_unique<NoKeys>();
  platform.text = std::move(lines);
}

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
  platform.text = std::move(door.text);
  return platform;
}

}  // namespace

bool AsksForPlainFace(const char* accessible) {
  if (accessible == nullptr) return false;
  const std::string value = accessible;
  return !value.empty() && value != "0" && value != "false" && value != "FALSE" && value != "False";
}

Platform OpenPlatform(const PlatformOptions& requested) {
  Signals::Watch();
  PlatformOptions options = requested;
  if (options.face == FaceChoice::Auto && AsksForPlainFace(std::getenv("ACCESSIBLE")))
    options.face = FaceChoice::Plain;
  // Redirected streams are the caller's line then, not batch use.
  if (options.door) return OpenDoorPlatform(options);
  const bool keysFromTerminal = isatty(STDIN_FILENO) == 1;
  const bool screenRedirected = isatty(STDOUT_FILENO) != 1;
  Platform platform;
  platform.files = LetterFilesIn(options.letterCharset, std::make_unique<DiskFileSystem>());
  if (options.face == FaceChoice::None) {
    platform.display = std::make_unique<PlainDisplay>();
    platform.keyboard = std::make_unique<NoKeys>();
    return platform;
  }
  TerminalSession* session = nullptr;
  const LocaleCharset locale = ReadLocaleCharset();
  const Charset charset = ResolveCharset(options.charset, locale.codeset);
  // Keys typed at a terminal are typed at what it shows: with the output redirected
  // the screen is drawn there all the same, and the output gets the last one.
  const int ownTerminal =
      keysFromTerminal && screenRedirected ? OpenControllingTerminal(platform.refusal) : -1;
  if (!platform.refusal.empty()) return platform;
  const int output = screenRedirected ? ownTerminal : STDOUT_FILENO;
  const std::optional<TerminalFacts> shownOn =
      output >= 0 ? std::optional(ReadTerminalFacts(output)) : std::nullopt;
  // A terminal that cannot place the cursor, TERM=dumb among them, is served
  // in plain text.
  if (options.face == FaceChoice::Plain || (shownOn && !FullScreenRefusal(*shownOn).empty())) {
    platform.terminal = std::make_unique<Platform::Terminal>();
    platform.terminal->drawnOn.fd = ownTerminal;
    OpenPlainLines(platform, options, ownTerminal);
    return platform;
  }
  if (shownOn) {
    const TerminalFacts& facts = *shownOn;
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
    if (screenRedirected && !options.answersOnOutput)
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
