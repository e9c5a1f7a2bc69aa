#include "platform/Platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "options/Quoting.h"
#include "platform/TeeDisplay.h"
#include "platform/batch/BatchDisplay.h"
#include "platform/batch/StreamKeyboard.h"
#include "platform/charsets/LetterBytes.h"
#include "platform/charsets/LocaleCharset.h"
#include "platform/door/DoorPorts.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/drawing/TerminalDescription.h"
#include "platform/files/DiskFileSystem.h"
#include "platform/outbox/DiskOutbox.h"
#include "platform/plain/LinePort.h"
#include "platform/plain/PlainDisplay.h"
#include "platform/process/Clock.h"
#include "platform/process/Environment.h"
#include "platform/process/Signals.h"
#include "platform/process/StandardStreams.h"
#include "platform/process/Trace.h"
#include "platform/sound/TuneOutput.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "platform/terminal/TerminalSession.h"

namespace vexo {
namespace {

// An ASCII screen draws its lines through the terminal's line-drawing set, or
// with ASCII stand-ins where there is none.
OutputCharset ScreenCharset(Charset charset, const LocaleCharset& locale,
                            const LineDrawingFacts& lineDrawing) {
  switch (charset) {
    case Charset::Cp437: return Cp437Charset();
    case Charset::Ascii:
    case Charset::Auto: break;
    case Charset::Utf8: return Utf8Charset();
  }
  return NarrowCharset(lineDrawing, locale.letters);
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
int OpenControllingTerminal(std::optional<Refusal>& refusal) {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    refusal = {Refusal::Kind::Terminal,
               std::string("standard output is redirected and there is no terminal to show the screen on (") +
                   "/dev/tty: " + std::strerror(errno) + ")"};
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

// The ports a door runs on, from what its options name.
void OpenDoorPorts(Platform& platform, const PlatformOptions& options, LetterDelivery delivery,
                   const Environment& environment, SignalSource& signals, Clock& clock) {
  DoorPorts door = OpenDoor(options, environment, signals, clock, *platform.trace);
  if (door.refusal) {
    platform.refusal = std::move(door.refusal);
    return;
  }
  platform.terminal = std::make_unique<Platform::Terminal>();
  platform.terminal->session = std::move(door.session);
  platform.display = std::move(door.display);
  platform.keyboard = std::move(door.keyboard);
  platform.files = std::move(door.files);
  platform.outbox = std::make_unique<DiskOutbox>(std::move(delivery), *door.place);
  platform.lastWord = std::move(door.lastWord);
  platform.text = std::move(door.text);
}

// The trace the command line or the environment asks for; why not, when its
// file cannot be had.
std::optional<Refusal> OpenTrace(Trace& trace, const PlatformOptions& options, const Environment& environment,
                                 Clock& clock) {
  const bool named = !options.trace.empty();
  const std::string& path = named ? options.trace : environment.trace;
  if (path.empty()) return std::nullopt;
  const std::string why = trace.Open(path, clock);
  if (why.empty()) return std::nullopt;
  return Refusal{Refusal::Kind::CommandLine,
                 (named ? "--trace: " : "VEXONODE_TRACE: ") + Escaped(path) + ": " + why};
}

const char* CharsetName(Charset charset) {
  switch (charset) {
    case Charset::Auto: return "auto";
    case Charset::Utf8: return "UTF-8";
    case Charset::Cp437: return "code page 437";
    case Charset::Ascii: return "ASCII with the line-drawing set";
  }
  return "?";
}

const char* TuneOutputName(TuneOutput output) {
  switch (output) {
    case TuneOutput::Tones: return "tones on the sound device";
    case TuneOutput::Bell: return "the bell";
    case TuneOutput::Silence: return "silence";
  }
  return "?";
}

// ACCESSIBLE asks for the plain face with any value but none, 0 or false.
bool AsksForPlainFace(const std::optional<std::string>& accessible) {
  return accessible && !accessible->empty() && *accessible != "0" && *accessible != "false" &&
         *accessible != "FALSE" && *accessible != "False";
}

// What the standard streams are, as OpenPlatform found them.
struct Streams {
  bool keysFromTerminal = false;
  bool screenRedirected = false;
};

// The plain face on the terminal the keys are typed at, never out of its own
// line editing: its text goes where the user reads, standard output or the
// terminal itself (drawnOn, -1 for none); with neither stream a terminal, to
// standard output as a transcript, or to standard error where standard
// output is to carry the answers.
void OpenPlainLines(Platform& platform, const PlatformOptions& options, const Streams& streams, int drawnOn,
                    Charset charset, const LocaleCharset& locale, SignalSource& signals, Clock& clock) {
  int output = drawnOn >= 0 ? drawnOn : STDOUT_FILENO;
  if (!streams.keysFromTerminal && streams.screenRedirected && options.answersOnOutput)
    output = STDERR_FILENO;
  platform.trace->Note("chosen", [&] { return std::string("the plain face, in ") + CharsetName(charset); });
  // Text only: no line-drawing set.
  const OutputCharset glyphs = ScreenCharset(charset, locale, {});
  auto lines = std::make_unique<LinePort>(LineSettings{.inputFd = STDIN_FILENO,
                                                       .outputFd = output,
                                                       .glyphs = PlainGlyphs(glyphs),
                                                       .transcoder = KeyCharset(charset, locale),
                                                       .echoesLines = !streams.keysFromTerminal},
                                          signals, clock);
  LinePort* finished = lines.get();
  platform.terminal = std::make_unique<Platform::Terminal>();
  platform.terminal->drawnOn.fd = drawnOn;
  platform.display = std::make_unique<PlainDisplay>([finished] { finished->Finish(); });
  platform.keyboard = std::make_unique<NoKeys>();
  platform.text = std::move(lines);
}

// The session on the terminal the screen is drawn on; false, with nothing
// opened, when that terminal cannot place the cursor.
bool OpenTerminalSession(Platform& platform, int keys, int output, int ownTerminal, Charset charset,
                         const LocaleCharset& locale, const PlatformOptions& options,
                         const Environment& environment, SignalSource& signals, Clock& clock) {
  Trace& trace = *platform.trace;
  const TerminalFacts facts =
      ReadTerminalFacts(output, {environment.term, environment.colorTerm, environment.noColor});
  trace.Note("terminal", [&] { return Described(facts); });
  if (std::string why = FullScreenRefusal(facts); !why.empty()) {
    trace.Note("chosen", [&] { return "no full screen: " + why; });
    return false;
  }
  TerminalCapabilities capabilities = DetectCapabilities(facts);
  if (options.monochrome) capabilities.colors = ColorMode::Monochrome;
  trace.Note("chosen", [&] { return Described(capabilities); });
  trace.Note("chosen", [&] {
    return std::string("the screen's bytes: ") + CharsetName(charset) + " (locale " +
           (environment.locale.empty() ? std::string("none") : environment.locale) + ", its charset " +
           locale.codeset + ")";
  });
  platform.terminal = std::make_unique<Platform::Terminal>();
  platform.terminal->drawnOn.fd = ownTerminal;
  platform.terminal->session = std::make_unique<TerminalSession>(
      keys, output, capabilities,
      std::make_shared<const OutputCharset>(ScreenCharset(charset, locale, facts.lineDrawing)), signals,
      clock, trace);
  return true;
}

}  // namespace

Platform OpenPlatform(const PlatformOptions& requested, LetterDelivery delivery) {
  // The one place the process's signals, clock and environment are reached
  // for; every port is handed them. The signals come first: they put /dev/null
  // on a closed standard stream before anything else is opened.
  SignalSource& signals = Signals::Watch();
  Clock& clock = SystemClock();
  const Environment environment = ReadEnvironment();
  Platform platform;
  platform.trace = std::make_unique<Trace>();
  platform.refusal = OpenTrace(*platform.trace, requested, environment, clock);
  if (platform.refusal) return platform;
  if (std::string why = PrepareDelivery(delivery); !why.empty()) {
    platform.refusal = Refusal{Refusal::Kind::CommandLine, std::move(why)};
    return platform;
  }
  Trace& trace = *platform.trace;
  PlatformOptions options = requested;
  if (options.face == FaceChoice::Auto && AsksForPlainFace(environment.accessible))
    options.face = FaceChoice::Plain;
  // Redirected streams are the caller's line then, not batch use.
  if (options.door) {
    OpenDoorPorts(platform, options, std::move(delivery), environment, signals, clock);
    return platform;
  }
  const bool keysFromTerminal = isatty(STDIN_FILENO) == 1;
  const bool screenRedirected = isatty(STDOUT_FILENO) != 1;
  trace.Note("streams", [&] {
    return std::string("keys from ") + (keysFromTerminal ? "the terminal" : "a file or a pipe") +
           ", screen " + (screenRedirected ? "redirected" : "on the terminal");
  });
  auto disk = std::make_unique<DiskFileSystem>();
  platform.outbox = std::make_unique<DiskOutbox>(std::move(delivery), *disk);
  platform.files = LetterFilesIn(options.letterCharset, std::move(disk));
  if (options.face == FaceChoice::None) {
    platform.display = std::make_unique<PlainDisplay>();
    platform.keyboard = std::make_unique<NoKeys>();
    return platform;
  }
  const LocaleCharset locale = ReadLocaleCharset(environment.locale);
  const Charset charset = ResolveCharset(options.charset, locale.codeset);
  // Keys typed at a terminal are typed at what it shows: with the output redirected
  // the screen is drawn there all the same, and the output gets the last one.
  const int ownTerminal =
      keysFromTerminal && screenRedirected ? OpenControllingTerminal(platform.refusal) : -1;
  if (platform.refusal) return platform;
  const int output = screenRedirected ? ownTerminal : STDOUT_FILENO;
  // A terminal that cannot place the cursor, TERM=dumb among them, is served in plain text.
  if (options.face == FaceChoice::Plain ||
      (output >= 0 &&
       !OpenTerminalSession(platform, keysFromTerminal ? STDIN_FILENO : -1, output, ownTerminal, charset,
                            locale, options, environment, signals, clock))) {
    OpenPlainLines(platform, options,
                   {.keysFromTerminal = keysFromTerminal, .screenRedirected = screenRedirected}, ownTerminal,
                   charset, locale, signals, clock);
    return platform;
  }
  TerminalSession* session = platform.terminal ? platform.terminal->session.get() : nullptr;

  if (session) {
    const bool remote = IsRemoteLogin(environment.sshConnection.c_str(), environment.sshTty.c_str());
    const DisplayChoices choices{ChooseTuneOutput(options.sound, remote), options.animation,
                                 session->capabilities().colors != ColorMode::Monochrome};
    trace.Note("chosen", [&] {
      return std::string("the tune as ") + TuneOutputName(choices.tune) +
             (remote ? " (a login over the network)" : "");
    });
    platform.display = std::make_unique<TerminalDisplay>(*session, choices, signals, clock, trace);
    if (screenRedirected && !options.answersOnOutput)
      platform.display = std::make_unique<TeeDisplay>(std::move(platform.display), ScreenCopy(options));
  } else {
    platform.display = ScreenCopy(options);
  }

  std::unique_ptr<Keyboard> keyboard;
  if (keysFromTerminal)
    keyboard = std::make_unique<TerminalKeyboard>(*session, signals, clock, KeyCharset(charset, locale));
  else
    keyboard = std::make_unique<StreamKeyboard>(STDIN_FILENO, signals, clock);
  if (session)
    platform.keyboard = std::make_unique<SessionKeyboard>(*session, std::move(keyboard), signals, clock);
  else
    platform.keyboard = std::move(keyboard);
  return platform;
}

void DieOfSignal(int signal) { Signals::DieOf(signal); }

}  // namespace vexo
