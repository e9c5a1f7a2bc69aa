#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <optional>

#include "netmail/OutboundPlace.h"
#include "options/Quoting.h"
#include "text/AsciiCase.h"

namespace vexo {
namespace {

enum class Option {
  Help,
  Version,
  Charset,
  Monochrome,
  NoAnimation,
  Sound,
  ScreenDump,
  LetterCharset,
  Door,
  Letters,
  IdleMinutes,
  Protocol,
  Minutes,
  Connect,
  ConnectRemote,
  Line,
  Trace,
  Netmail,
  NetmailTo,
  PacketPassword,
  PacketPasswordFile,
  Outbound,
  OutboundZone,
  Internet,
  OnLetter,
  Closing,
  Plain,
  AccessibleCursor,
  Answers,
  DumpAnswers,
};

// What else the command line must ask for an option to mean anything.
enum class Needs { Nothing, Door, Netmail };

struct OptionRow {
  std::string_view name;
  char shortName;  // 0: long form only
  bool takesValue;
  Option option;
  Needs needs = Needs::Nothing;
};

constexpr std::array kOptions{
    OptionRow{"help", 'h', false, Option::Help},
    OptionRow{"version", 'V', false, Option::Version},
    OptionRow{"charset", 0, true, Option::Charset},
    OptionRow{"monochrome", 0, false, Option::Monochrome},
    OptionRow{"no-animation", 0, false, Option::NoAnimation},
    OptionRow{"sound", 0, true, Option::Sound},
    OptionRow{"screen-dump", 0, true, Option::ScreenDump},
    OptionRow{"letter-charset", 0, true, Option::LetterCharset},
    OptionRow{"door", 0, true, Option::Door},
    OptionRow{"letters", 0, true, Option::Letters, Needs::Door},
    OptionRow{"idle-minutes", 0, true, Option::IdleMinutes, Needs::Door},
    OptionRow{"protocol", 0, true, Option::Protocol, Needs::Door},
    OptionRow{"minutes", 0, true, Option::Minutes, Needs::Door},
    OptionRow{"connect", 0, true, Option::Connect, Needs::Door},
    OptionRow{"connect-remote", 0, false, Option::ConnectRemote, Needs::Door},
    OptionRow{"line", 0, true, Option::Line, Needs::Door},
    OptionRow{"trace", 0, true, Option::Trace},
    OptionRow{"netmail", 0, true, Option::Netmail},
    OptionRow{"netmail-to", 0, true, Option::NetmailTo, Needs::Netmail},
    OptionRow{"packet-password", 0, true, Option::PacketPassword, Needs::Netmail},
    OptionRow{"packet-password-file", 0, true, Option::PacketPasswordFile, Needs::Netmail},
    OptionRow{"outbound", 0, true, Option::Outbound, Needs::Netmail},
    OptionRow{"outbound-zone", 0, true, Option::OutboundZone, Needs::Netmail},
    OptionRow{"internet", 0, false, Option::Internet},
    OptionRow{"on-letter", 0, true, Option::OnLetter},
    OptionRow{"closing", 0, true, Option::Closing},
    OptionRow{"plain", 0, false, Option::Plain},
    OptionRow{"accessible-cursor", 0, false, Option::AccessibleCursor},
    OptionRow{"answers", 0, true, Option::Answers},
    OptionRow{"dump-answers", 0, false, Option::DumpAnswers},
};

template <typename Value>
struct Choice {
  std::string_view word;
  Value value;
};

constexpr std::array kCharsets{
    Choice<Charset>{"auto", Charset::Auto},
    Choice<Charset>{"utf-8", Charset::Utf8},
    Choice<Charset>{"cp437", Charset::Cp437},
    Choice<Charset>{"ascii", Charset::Ascii},
};

constexpr std::array kSounds{
    Choice<SoundChoice>{"auto", SoundChoice::Auto},
    Choice<SoundChoice>{"speaker", SoundChoice::Speaker},
    Choice<SoundChoice>{"bell", SoundChoice::Bell},
    Choice<SoundChoice>{"off", SoundChoice::Off},
};

constexpr std::array kScreenDumps{
    Choice<ScreenDump>{"text", ScreenDump::Text},
    Choice<ScreenDump>{"ansi", ScreenDump::Ansi},
};

// Whether the letter stays with the user: at the machine it is written on, or
// away from one who cannot reach it.
constexpr std::array kClosings{
    Choice<bool>{"local", false},
    Choice<bool>{"remote", true},
};

constexpr std::array kLetterCharsets{
    Choice<LetterCharset>{"cp437", LetterCharset::Cp437},
    Choice<LetterCharset>{"utf-8", LetterCharset::Utf8},
};

// As the BBS names the caller's protocol (Synchronet's %p), in any case: only a
// telnet caller's socket carries telnet.
constexpr std::array kProtocols{
    Choice<DoorProtocol>{"telnet", DoorProtocol::Telnet},
    Choice<DoorProtocol>{"raw", DoorProtocol::Raw},
    Choice<DoorProtocol>{"ssh", DoorProtocol::Raw},
    Choice<DoorProtocol>{"rlogin", DoorProtocol::Raw},
};

constexpr std::array kLines{
    Choice<LineChoice>{"auto", LineChoice::Auto},
    Choice<LineChoice>{"stdio", LineChoice::Stdio},
    Choice<LineChoice>{"socket", LineChoice::Socket},
};

// The longest idle a door waits out: a day.
constexpr int kMostIdleMinutes = 24 * 60;

template <typename Value, std::size_t Count>
std::optional<Value> Lookup(const std::array<Choice<Value>, Count>& choices, std::string_view word) {
  for (const auto& choice : choices)
    if (choice.word == word) return choice.value;
  return std::nullopt;
}

// lowest to highest, in at most `longest` digits alone.
std::optional<int> Number(std::string_view text, std::size_t longest, int lowest, int highest) {
  if (text.empty() || text.size() > longest ||
      !std::all_of(text.begin(), text.end(), [](char digit) { return digit >= '0' && digit <= '9'; }))
    return std::nullopt;
  int number = 0;
  for (const char digit : text) number = number * 10 + (digit - '0');
  if (number < lowest || number > highest) return std::nullopt;
  return number;
}

// 1 to kMostIdleMinutes, in digits alone.
std::optional<int> Minutes(std::string_view text) { return Number(text, 4, 1, kMostIdleMinutes); }

// HOST:PORT, an IPv6 host in brackets ([::1]:8888); the port 1 to 65535.
std::optional<ConnectTarget> ReadConnectTarget(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  // A name's letters, digits, dots and hyphens; an IPv6 address's hex digits and colons.
  std::string_view allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
    allowed = "0123456789abcdefABCDEF:.";
  }
  if (host.find_first_not_of(allowed) != std::string_view::npos) return std::nullopt;
  const std::optional<int> number = Number(port, 5, 1, 65535);
  if (!number) return std::nullopt;
  return ConnectTarget{std::string(host), *number, false};
}

// The command line as far as it is read, with what only the whole can tell.
struct Reading {
  CommandLine line;
  DoorOptions door;
  bool doorGiven = false;
  // The first option given that only a door takes.
  std::string doorOnly;
  bool screenDumpGiven = false;
  NetmailOptions netmail;
  bool netmailGiven = false;
  // The first option given that only netmail takes.
  std::string netmailOnly;
  std::optional<int> outboundZone;
  bool passwordGiven = false;
  bool connectRemote = false;
};

// A long option may be shortened to any prefix that names one option alone.
std::optional<OptionRow> FindLong(std::string_view name, std::string& error) {
  std::optional<OptionRow> found;
  int matches = 0;
  for (const auto& row : kOptions) {
    if (row.name == name) return row;
    if (row.name.starts_with(name)) {
      found = row;
      ++matches;
    }
  }
  if (matches == 1) return found;
  error = matches == 0 ? "unrecognized option " + Quoted("--" + std::string(name))
                       : "option " + Quoted("--" + std::string(name)) + " is ambiguous";
  return std::nullopt;
}

std::optional<OptionRow> FindShort(char letter) {
  for (const auto& row : kOptions)
    if (row.shortName != 0 && row.shortName == letter) return row;
  return std::nullopt;
}

// Applies one option; false with the error set when its value is not one it takes.
bool Apply(Reading& reading, const OptionRow& row, std::string_view value) {
  CommandLine& line = reading.line;
  // The first of them given is named where what it needs is missing.
  std::string& needing = row.needs == Needs::Door ? reading.doorOnly : reading.netmailOnly;
  if (row.needs != Needs::Nothing && needing.empty()) needing = "--" + std::string(row.name);
  const auto invalid = [&] {
    line.error = "invalid argument " + Quoted(value) + " for " + Quoted("--" + std::string(row.name));
    return false;
  };
  // A netmail option's refusal says why; a password is never repeated.
  const auto refused = [&](const std::string& problem, bool showValue = true) {
    if (problem.empty()) return true;
    line.error = "invalid argument " + (showValue ? Quoted(value) + " " : "") + "for " +
                 Quoted("--" + std::string(row.name)) + ": " + problem;
    return false;
  };
  switch (row.option) {
    case Option::Help: line.action = CommandLine::Action::Help; return true;
    case Option::Version:
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
      return true;
    case Option::Monochrome: line.options.monochrome = true; return true;
    case Option::NoAnimation: line.options.animation = false; return true;
    case Option::Internet: line.internetNode = true; return true;
    case Option::Plain: line.options.face = FaceChoice::Plain; return true;
    case Option::AccessibleCursor: line.accessibleCursor = true; return true;
    case Option::Answers:
      if (value.empty()) return invalid();
      line.answersFile = std::string(value);
      return true;
    case Option::DumpAnswers:
      line.dumpAnswers = true;
      line.options.answersOnOutput = true;
      return true;
    case Option::Charset: {
      const auto charset = Lookup(kCharsets, value);
      if (!charset) return invalid();
      line.options.charset = *charset;
      return true;
    }
    case Option::Sound: {
      const auto sound = Lookup(kSounds, value);
      if (!sound) return invalid();
      line.options.sound = *sound;
      return true;
    }
    case Option::ScreenDump: {
      const auto dump = Lookup(kScreenDumps, value);
      if (!dump) return invalid();
      line.options.screenDump = *dump;
      reading.screenDumpGiven = true;
      return true;
    }
    case Option::LetterCharset: {
      const auto charset = Lookup(kLetterCharsets, value);
      if (!charset) return invalid();
      line.options.letterCharset = *charset;
      return true;
    }
    case Option::Door:
      if (value.empty()) return invalid();
      reading.door.dropFile = value;
      reading.doorGiven = true;
      return true;
    case Option::Letters:
      if (value.empty()) return invalid();
      reading.door.lettersDirectory = value;
      return true;
    case Option::IdleMinutes: {
      const auto minutes = Minutes(value);
      if (!minutes) return invalid();
      reading.door.idleMinutes = *minutes;
      return true;
    }
    case Option::Protocol: {
      const auto protocol = Lookup(kProtocols, Lowered(value));
      if (!protocol) return invalid();
      reading.door.protocol = *protocol;
      return true;
    }
    case Option::Minutes: {
      const auto minutes = Minutes(value);
      if (!minutes) return invalid();
      reading.door.callMinutes = *minutes;
      return true;
    }
    case Option::Connect: {
      const auto target = ReadConnectTarget(value);
      if (!target) return refused("not HOST:PORT");
      reading.door.connect = target;
      return true;
    }
    case Option::ConnectRemote: reading.connectRemote = true; return true;
    case Option::Line: {
      const auto choice = Lookup(kLines, value);
      if (!choice) return invalid();
      reading.door.line = *choice;
      return true;
    }
    case Option::Trace:
      if (value.empty()) return invalid();
      line.options.trace = value;
      return true;
    case Option::Netmail: {
      const HostAddressReading host = ReadHostAddress(value);
      if (!host.address) return refused(host.problem);
      reading.netmail.host = *host.address;
      reading.netmailGiven = true;
      return true;
    }
    case Option::NetmailTo: reading.netmail.hostName = value; return refused(HostNameProblem(value));
    case Option::PacketPassword:
      reading.netmail.packetPassword = value;
      reading.passwordGiven = true;
      return refused(PacketPasswordProblem(value), false);
    case Option::PacketPasswordFile:
      if (value.empty()) return invalid();
      reading.netmail.packetPasswordFile = value;
      return true;
    case Option::Closing: {
      const auto remote = Lookup(kClosings, value);
      if (!remote) return invalid();
      line.remoteClosing = *remote;
      return true;
    }
    case Option::OnLetter:
      if (value.find_first_not_of(' ') == std::string_view::npos) return invalid();
      line.onLetter = value;
      return true;
    case Option::Outbound:
      if (value.empty()) return invalid();
      reading.netmail.outbound = OutboundOptions{std::string(value), 0};
      return true;
    case Option::OutboundZone: {
      const ZoneReading zone = ReadZone(value);
      if (!zone.zone) return refused(zone.problem);
      reading.outboundZone = zone.zone;
      return true;
    }
  }
  return true;
}

// What the netmail's options say together; the error, empty when they go together.
std::string CombineNetmail(Reading& reading) {
  if (!reading.netmailGiven)
    return reading.netmailOnly.empty() ? "" : "option " + Quoted(reading.netmailOnly) + " needs '--netmail'";
  NetmailOptions& netmail = reading.netmail;
  if (reading.passwordGiven && !netmail.packetPasswordFile.empty())
    return "options '--packet-password' and '--packet-password-file' cannot be used together";
  if (!netmail.outbound) {
    if (reading.outboundZone) return "option '--outbound-zone' needs '--outbound'";
  } else {
    // An outbound is its mailer's own zone's unless told: the host's.
    netmail.outbound->zone = reading.outboundZone.value_or(netmail.host.zone);
    if (netmail.outbound->zone != netmail.host.zone && !NamesItsDirectory(netmail.outbound->directory))
      return "invalid argument " + Quoted(netmail.outbound->directory) + " for '--outbound': zone " +
             std::to_string(netmail.host.zone) + "'s outbound is named after it, so give it by its name";
  }
  reading.line.netmail = netmail;
  return {};
}

// What the options say together; the error, empty when they go together.
std::string Combine(Reading& reading) {
  // A run from a file has no screen, and a door's caller types the answers;
  // a door's standard output may be the caller's line.
  if (reading.line.answersFile) {
    if (reading.doorGiven) return "options '--answers' and '--door' cannot be used together";
    reading.line.options.face = FaceChoice::None;
  }
  if (reading.line.dumpAnswers && reading.doorGiven)
    return "options '--dump-answers' and '--door' cannot be used together";
  if (!reading.doorGiven)
    return reading.doorOnly.empty() ? "" : "option " + Quoted(reading.doorOnly) + " needs '--door'";
  // A door's screen is the caller's, its tune the caller's bell.
  if (reading.screenDumpGiven) return "options '--screen-dump' and '--door' cannot be used together";
  if (reading.line.options.sound == SoundChoice::Speaker)
    return "options '--sound=speaker' and '--door' cannot be used together";
  if (reading.connectRemote) {
    if (!reading.door.connect) return "option '--connect-remote' needs '--connect'";
    reading.door.connect->remote = true;
  }
  reading.line.options.door = reading.door;
  return {};
}

CommandLine Refuse(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  Reading reading;
  CommandLine& line = reading.line;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--") {
      if (at + 1 < arguments.size()) return Refuse("extra operand " + Quoted(arguments[at + 1]));
      break;
    }
    if (argument.starts_with("--")) {
      const std::string_view body = argument.substr(2);
      const std::size_t equals = body.find('=');
      std::string error;
      const auto row = FindLong(body.substr(0, equals), error);
      if (!row) return Refuse(error);
      const std::string shown = Quoted("--" + std::string(row->name));
      std::string_view value;
      if (row->takesValue) {
        if (equals != std::string_view::npos) {
          value = body.substr(equals + 1);
        } else if (at + 1 < arguments.size()) {
          value = arguments[++at];
        } else {
          return Refuse("option " + shown + " requires an argument");
        }
      } else if (equals != std::string_view::npos) {
        return Refuse("option " + shown + " doesn't allow an argument");
      }
      if (!Apply(reading, *row, value)) return Refuse(line.error);
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      // Short options may be bundled: -hV.
      for (const char letter : argument.substr(1)) {
        const auto row = FindShort(letter);
        if (!row) return Refuse("invalid option -- " + Quoted(std::string_view(&letter, 1)));
        Apply(reading, *row, {});
      }
      continue;
    }
    return Refuse("extra operand " + Quoted(argument));
  }
  if (line.action != CommandLine::Action::Run) return line;
  std::string error = Combine(reading);
  if (error.empty()) error = CombineNetmail(reading);
  if (!error.empty()) return Refuse(std::move(error));
  return line;
}

std::string_view UsageText() {
  return R"(Usage: vexonode [OPTION]...
Ask the sysop of a new bulletin board system about it, on an 80x25 text screen,
and write VEXONODE.TXT in the current directory: a letter to the VEXO-Net
coordinator that ends in the system's nodelist line.

Options:
  --charset=SET      the bytes the screen is written in: auto (from the
                     locale, the default), utf-8, cp437 (for a PC font) or
                     ascii (line drawing where the terminal has it)
  --monochrome       show the monochrome screens, as NO_COLOR does
  --no-animation     open windows at once, without their explosion
  --sound=HOW        the menu's warning tune: auto (tones at the machine's own
                     terminal, the bell elsewhere; the default), speaker, bell
                     or off
  --screen-dump=FORM with output redirected, write the last screen as text
                     (the default) or as ansi (code page 437 art with colours)
  --trace=FILE       write to FILE what the terminal was asked, what it
                     answered and what was chosen from that, as
                     VEXONODE_TRACE=FILE does; for a report of a problem
  --internet         apply for a node reached over the Internet: ask its host
                     and the services its mailer answers; the data number may
                     then be left empty
  --plain            plain lines of text for a screen reader instead of the
                     full screen, as ACCESSIBLE=1 asks too; a terminal that
                     cannot place the cursor (TERM=dumb) gets them anyway
  --accessible-cursor
                     on the full screen, show the cursor on a menu's
                     highlighted item, for a screen reader that follows it
  --answers=FILE     apply without a screen, with the answers in FILE ('-'
                     for standard input): one 'key = value' a line; every
                     problem of the file is said as FILE:LINE: message
  --dump-answers     once the application is accepted, write its answers to
                     standard output in that form (after the screen is gone;
                     a redirected output then takes the answers alone)
  --letter-charset=SET
                     the bytes of VEXONODE.TXT: cp437 (the default, as a DOS
                     message editor reads them) or utf-8; its nodelist line
                     is 7-bit ASCII either way
  -h, --help         show this help and exit
  -V, --version      show the version and exit

As a door of a bulletin board system, for a caller:
  --door=FILE        the drop file the BBS wrote for the caller: DOOR32.SYS,
                     DOOR.SYS or DORINFO1.DEF
  --letters=DIR      put each caller's letter in a directory of its own
                     under DIR (the current directory unless told)
  --idle-minutes=N   end the door when the caller has typed nothing for N
                     minutes, 1 to 1440 (10 unless told)
  --protocol=NAME    what the drop file's socket carries: telnet (the
                     default), or raw, ssh or rlogin for a passthru socket
                     with the caller's bytes as they are (Synchronet's %p)
  --minutes=N        end the call after N minutes at most, 1 to 1440, for a
                     BBS whose drop file does not tell the caller's time
  --line=WHERE       where the caller is when the drop file names a socket and
                     standard input and output are a terminal: auto (where
                     the caller's terminal answers, the default), stdio (the
                     BBS relays the socket itself) or socket
  --connect=HOST:PORT  connect to the BBS for the caller's line, which carries
                     the caller's bytes as they are (ENiGMA's io: socket);
                     HOST an address or localhost; --connect-remote lets a
                     name be looked up

The application as netmail to the host, beside the letter:
  --netmail=ZONE:NET/NODE
                     write it as a netmail packet to that host (node 0 of
                     the net when /NODE is left out), from ZONE:NET/-1:
                     VEXONODE.PKT beside the letter
  --netmail-to=NAME  the name it is addressed to (Coordinator unless told)
  --packet-password-file=FILE
                     the packet's password, at most 8 characters: the first
                     line of FILE, which other users may not read
  --packet-password=WORD
                     the packet's password itself; other users of the
                     machine see it in the process list
  --outbound=DIR     put the packet into the mailer's BinkleyTerm-style
                     outbound DIR instead, where the host's netmail goes
  --outbound-zone=N  the zone DIR is the outbound of (the host's unless told)

Once a letter is kept:
  --on-letter=COMMAND
                     run COMMAND through /bin/sh with the letter's path as
                     $1 and the packet's as $2, without waiting for it; what
                     it prints, and its failure, go to VEXONODE.LOG beside
                     the letters
  --closing=WHO      local (the default): the closing tells how to send the
                     letter on; remote: for an applicant the letter stays
                     away from (served over SSH), it says where the letter
                     went and waits for a key (a door's callers always)

An older VEXONODE.TXT is replaced only once the new letter is whole.

Batch use: with input and output redirected, `vexonode < keys > screen.txt`
takes its keys from the file and writes the last screen to the output.
ACCESSIBLE set to anything but empty, 0 or false asks for the plain face.

Exit status:
  0  the program reached one of its own ends
  1  it ended with its fatal error report (or could not use the terminal, or
     the answers file has problems)
  2  the command line was wrong
A signal that ends the program ends it as that signal.

All of it, in full: man vexonode
)";
}

std::string VersionText() {
  return std::string("VEXO-NODE ") + VEXONODE_VERSION + R"(
Copyright (C) 2026 the VEXO-NODE developers.
License MIT: use, copy, change and pass it on, keeping this notice.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
}

}  // namespace vexo
