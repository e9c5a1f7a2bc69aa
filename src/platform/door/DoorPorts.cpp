#include "platform/door/DoorPorts.h"

#include "bbs/CallLimits.h"
#include "options/Quoting.h"
#include "platform/charsets/InputTranscoder.h"
#include "platform/charsets/LetterBytes.h"
#include "platform/charsets/OutputCharset.h"
#include "platform/door/BbsConnection.h"
#include "platform/door/CallerKeyboard.h"
#include "platform/door/CallerLines.h"
#include "platform/door/DoorLine.h"
#include "platform/door/DropFileReading.h"
#include "platform/door/LetterDirectoryFiles.h"
#include "platform/door/LineProbe.h"
#include "platform/door/SysopLetters.h"
#include "platform/door/TelnetLine.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/drawing/TerminalDescription.h"
#include "platform/plain/PlainDisplay.h"
#include "platform/sound/TuneOutput.h"
#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalKeyboard.h"

namespace vexo {
namespace {

OutputCharset DoorCharset(Charset charset) {
  switch (charset) {
    case Charset::Utf8: return Utf8Charset();
    // No line-drawing set: the ANSI-BBS clients do not switch charsets.
    case Charset::Ascii: return NarrowCharset({}, {});
    case Charset::Auto:
    case Charset::Cp437: break;
  }
  return Cp437Charset();
}

InputTranscoder DoorKeyCharset(Charset charset) {
  return charset == Charset::Utf8 ? InputTranscoder() : InputTranscoder::Cp437();
}

// The plain face's text as the caller reads it: code page 437, or ASCII for
// a caller without ANSI, or the UTF-8 the sysop asked for.
GlyphBytes CallerGlyphs(Charset charset, bool asciiCaller) {
  if (charset == Charset::Utf8) return PlainGlyphs(Utf8Charset());
  if (charset == Charset::Ascii || asciiCaller) return PlainGlyphs(NarrowCharset({}, {}));
  return PlainGlyphs(Cp437Charset());
}

// Lines on the caller's line, CR LF ended, which the door edits and echoes
// itself, within the call's limits.
void OpenPlainDoor(DoorPorts& ports, const DoorLine& line, Charset charset, bool asciiCaller,
                   const CallLimits& limits, SignalSource& signals, Clock& clock) {
  LineSettings settings{.inputFd = line.inputFd,
                        .outputFd = line.outputFd,
                        .lineEnd = "\r\n",
                        .glyphs = CallerGlyphs(charset, asciiCaller),
                        .transcoder = DoorKeyCharset(charset),
                        .caller = true};
  if (line.kind == DoorLine::Kind::Telnet) settings.codec = std::make_unique<TelnetLine>();
  auto lines = std::make_unique<CallerLines>(std::make_unique<LinePort>(std::move(settings), signals, clock),
                                             limits, line.inputFd, signals, clock);
  CallerLines* finished = lines.get();
  ports.display = std::make_unique<PlainDisplay>([finished] { finished->Finish(); });
  ports.keyboard = std::make_unique<NoKeys>();
  ports.text = std::move(lines);
}

// The caller's line: a connection to the BBS's server where the sysop names
// one, otherwise the line the BBS hands over, settled.
SettledLine TakeLine(const DoorOptions& door, const DropFile& dropFile, const Environment& environment,
                     SignalSource& signals, Clock& clock, Trace& trace) {
  if (door.connect) {
    const BbsConnection connection = ConnectToBbs(*door.connect, signals, clock);
    if (connection.fd < 0) return {{}, std::nullopt, connection.refusal};
    return {{DoorLine::Kind::Raw, connection.fd, connection.fd}, std::nullopt, ""};
  }
  const DoorLine line = ChooseLine(LookAtLine(
      dropFile, environment.doorSocket ? environment.doorSocket->c_str() : nullptr, door.protocol));
  return SettleLine(line, door.line, dropFile.emulation == Emulation::Ansi, signals, clock, trace);
}

// For the sysop, once the door has ended.
std::string KeptLetterNote(const std::string& kept) {
  if (kept.empty()) return kept;
  return "the confirmed letter could not be put in its directory; it is kept as " + Escaped(kept);
}

}  // namespace

DoorPorts OpenDoor(const PlatformOptions& options, const Environment& environment, SignalSource& signals,
                   Clock& clock, Trace& trace) {
  const DoorOptions& door = *options.door;
  DoorPorts ports;
  const DropFileResult read = ReadDropFile(door.dropFile);
  if (!read.file) {
    ports.refusal = {Refusal::Kind::CommandLine, "--door: " + read.error};
    return ports;
  }
  const DropFile& dropFile = *read.file;
  if (std::string refusal = PrepareLetters(door.lettersDirectory); !refusal.empty()) {
    ports.refusal = {Refusal::Kind::CommandLine, std::move(refusal)};
    return ports;
  }

  SettledLine settled = TakeLine(door, dropFile, environment, signals, clock, trace);
  if (!settled.refusal.empty()) {
    ports.refusal = {Refusal::Kind::CommandLine, std::move(settled.refusal)};
    return ports;
  }
  const DoorLine& line = settled.line;
  trace.Note("door", [&] {
    return Escaped(door.dropFile) + " (" + std::string(FormatName(dropFile.format)) + "): the caller " +
           Quoted(dropFile.alias) + ", " + std::to_string(dropFile.minutesLeft) +
           " minutes left, page length " + std::to_string(dropFile.pageLength) +
           (dropFile.emulation == Emulation::Ascii ? ", no ANSI" : ", ANSI");
  });
  trace.Note("door", [&] {
    switch (line.kind) {
      case DoorLine::Kind::Telnet:
        return "the caller's line: telnet on socket " + std::to_string(line.inputFd);
      case DoorLine::Kind::Raw:
        return "the caller's line: socket " + std::to_string(line.inputFd) + ", bytes as they are";
      case DoorLine::Kind::Streams: break;
    }
    return std::string("the caller's line: the standard streams");
  });
  // The sysop's limit where the BBS cannot tell the caller's time.
  const int minutesLeft =
      door.callMinutes > 0 ? std::min(door.callMinutes, dropFile.minutesLeft) : dropFile.minutesLeft;
  const CallLimits limits(clock.Now(), std::chrono::minutes(minutesLeft),
                          std::chrono::minutes(door.idleMinutes));
  trace.Note("door", [&] {
    return "the limits: " + std::to_string(minutesLeft) + " minutes of time, " +
           std::to_string(door.idleMinutes) + " idle";
  });
  auto files = std::make_unique<LetterDirectoryFiles>(door.lettersDirectory, dropFile.alias);
  ports.lastWord = [&kept = files->Kept()] { return KeptLetterNote(kept); };
  ports.place = files.get();
  ports.files = LetterFilesIn(options.letterCharset, std::move(files));
  // A caller without ANSI, or one who asked for plain text, gets the plain face.
  if (dropFile.emulation == Emulation::Ascii || options.face == FaceChoice::Plain) {
    trace.Note("chosen", [&] { return std::string("the plain face"); });
    OpenPlainDoor(ports, line, options.charset, dropFile.emulation == Emulation::Ascii, limits, signals,
                  clock);
    return ports;
  }

  // TERM is the BBS's, not the caller's: every caller has an ANSI-BBS terminal.
  TerminalCapabilities capabilities = AnsiBbsCapabilities();
  if (options.monochrome || !environment.noColor.empty()) capabilities.colors = ColorMode::Monochrome;
  trace.Note("chosen", [&] { return "an ANSI-BBS terminal: " + Described(capabilities); });
  RemoteCaller caller;
  if (line.kind == DoorLine::Kind::Telnet) caller.codec = std::make_unique<TelnetLine>();
  caller.rows = dropFile.pageLength;
  caller.reported = settled.size;
  ports.session =
      std::make_unique<TerminalSession>(line.inputFd, line.outputFd, capabilities,
                                        std::make_shared<const OutputCharset>(DoorCharset(options.charset)),
                                        signals, clock, trace, std::move(caller));
  TerminalSession& session = *ports.session;
  const bool monochrome = capabilities.colors == ColorMode::Monochrome;
  // The caller hears the bell of its own terminal, far from this machine's speaker.
  ports.display = std::make_unique<TerminalDisplay>(
      session, DisplayChoices{ChooseTuneOutput(options.sound, true), options.animation, !monochrome}, signals,
      clock, trace);
  auto keys = std::make_unique<TerminalKeyboard>(session, signals, clock, DoorKeyCharset(options.charset));
  ports.keyboard = std::make_unique<CallerKeyboard>(
      session, std::make_unique<SessionKeyboard>(session, std::move(keys), signals, clock), limits,
      monochrome, clock, trace);
  return ports;
}

}  // namespace vexo
