#include "support/DoorCaller.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "console/Console.h"
#include "console/Keys.h"
#include "flow/Questionnaire.h"
#include "platform/charsets/CodePage437.h"
#include "support/FakePorts.h"
#include "support/KeyPresses.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240;
constexpr unsigned char kBinary = 0, kEcho = 1, kSuppressGoAhead = 3, kWindowSize = 31;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Command(unsigned char verb, unsigned char option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

}  // namespace

std::string DropFileName(DropFileFormat format) { return std::string(FormatName(format)); }

std::string DropFileText(const Call& call) {
  const std::string name = call.firstName + " " + call.lastName;
  const std::string minutes = std::to_string(call.minutesLeft);
  switch (call.format) {
    case DropFileFormat::Door32Sys:
      // As ENiGMA and Mystic write it for a remote caller: telnet, and a handle
      // that is the socket or names none.
      return Lines({"2", std::to_string(call.socket), "38400", "Test BBS 1.0", "7", name, call.alias, "50",
                    minutes, call.ansi ? "1" : "0", "1"});
    case DropFileFormat::DoorSys: return Lines(DoorSysLines(call));
    case DropFileFormat::DorInfo:
      return Lines({"Test BBS", "The", "Sysop", "COM1", "38400 BAUD,N,8,1", "0", call.firstName,
                    call.lastName, "Springfield, IL", call.ansi ? "1" : "0", "50", minutes, "-1"});
  }
  return {};
}

std::vector<std::string> DoorSysLines(const Call& call) {
  const std::string baud = std::to_string(call.baud);
  return {call.socket >= 0 ? "COM0:SOCKET" + std::to_string(call.socket) : "COM1:",
          baud,
          "8",
          std::to_string(call.node),
          baud,
          "Y",
          "Y",
          "Y",
          "Y",
          call.firstName + " " + call.lastName,
          "Springfield, IL",
          "217-555-0199",
          "217-555-0142",
          "SECRET",
          "50",
          "12",
          "01/31/24",
          std::to_string(call.minutesLeft * 60),
          std::to_string(call.minutesLeft),
          call.ansi ? "GR" : "NG",
          call.pageLength > 0 ? std::to_string(call.pageLength) : "",
          "N",
          "",
          "",
          "01/01/99",
          "7",
          "Z",
          "0",
          "0",
          "0",
          "999999",
          "01/01/70",
          "/bbs/node" + std::to_string(call.node) + "/",
          "/bbs/data/",
          "The Sysop",
          call.alias,
          "00:00",
          "Y",
          "N",
          "Y",
          "7",
          "0",
          "01/31/24",
          "12:00",
          "11:00",
          "999",
          "0",
          "0",
          "0",
          "None",
          "0",
          "0"};
}

std::string AliasOf(const Call& call) {
  return call.format == DropFileFormat::DorInfo ? call.firstName + " " + call.lastName : call.alias;
}

std::string CallerPassKeys() { return PassKeys() + "y\r" + Choose(2); }

std::string LocalLetter() {
  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  FakeFileSystem files;
  keyboard.Type(PassKeys() + "y\r");
  {
    Console console(display, keyboard, files);
    try {
      RunQuestionnaire(console);
    } catch (const ProgramEnd&) {
    }
  }
  return files.files["VEXONODE.TXT"];
}

std::string AnsiBbsKeys(std::string_view pcKeys) {
  std::string keys;
  for (std::size_t at = 0; at < pcKeys.size(); ++at) {
    if (pcKeys[at] != '\0') {
      keys += pcKeys[at];
      continue;
    }
    const auto scan = static_cast<std::uint8_t>(pcKeys[++at]);
    switch (scan) {
      case scancode::kUp: keys += "\x1b[A"; break;
      case scancode::kDown: keys += "\x1b[B"; break;
      case scancode::kRight: keys += "\x1b[C"; break;
      case scancode::kLeft: keys += "\x1b[D"; break;
      case scancode::kHome: keys += "\x1b[H"; break;
      case scancode::kEnd: keys += "\x1b[K"; break;
      case scancode::kPgUp: keys += "\x1b[V"; break;
      case scancode::kPgDn: keys += "\x1b[U"; break;
      case scancode::kIns: keys += "\x1b[@"; break;
      // A key the script needs and the client cannot send is the test's mistake.
      default: std::abort();
    }
  }
  return keys;
}

CallerTerminal::CallerTerminal(Settings settings)
    : settings_(std::move(settings)),
      screen_(settings_.rows, 80, TerminalCharset::Cp437, Emulation::AnsiBbs) {}

std::string CallerTerminal::Negotiate(unsigned char verb, unsigned char option) {
  const std::string asked = std::string(verb == kWill ? "WILL "
                                        : verb == kDo ? "DO "
                                                      : "other ") +
                            std::to_string(option);
  if (!asked_.insert(asked).second) return {};
  if (verb == kWill) {
    const bool welcome = option == kEcho || option == kSuppressGoAhead || option == kBinary;
    return Command(welcome ? kDo : kDont, option);
  }
  if (verb != kDo) return {};
  if (option == kBinary) return Command(kWill, option);
  if (option != kWindowSize) return Command(kWont, option);
  const std::string size = {
      static_cast<char>(kIac),           static_cast<char>(kSb),  static_cast<char>(kWindowSize), 0, 80, 0,
      static_cast<char>(settings_.rows), static_cast<char>(kIac), static_cast<char>(kSe)};
  return Command(kWill, option) + size;
}

std::string CallerTerminal::Receive(std::string_view wire) {
  std::string data;
  std::string replies;
  const auto screenByte = [&](char byte) {
    if (!screenStarted_) commandsBeforeScreen_ = commands_;
    screenStarted_ = true;
    data += byte;
  };
  const auto commandEnds = [&] {
    command_.clear();
    ++commands_;
  };
  for (const char signedByte : wire) {
    const auto byte = static_cast<unsigned char>(signedByte);
    if (!settings_.telnet) {
      if (byte == kIac) ++commands_;
      screenByte(signedByte);
      continue;
    }
    if (command_.empty()) {
      if (byte == kIac)
        command_ += signedByte;
      else
        screenByte(signedByte);
      continue;
    }
    command_ += signedByte;
    const auto second = static_cast<unsigned char>(command_[1]);
    if (second == kIac) {
      screenByte(signedByte);
      command_.clear();
    } else if (second >= kWill && second <= kDont) {
      if (command_.size() == 3) {
        replies += Negotiate(second, byte);
        commandEnds();
      }
    } else if (second == kSb) {
      if (command_.size() >= 4 && byte == kSe &&
          static_cast<unsigned char>(command_[command_.size() - 2]) == kIac)
        commandEnds();
    } else {
      commandEnds();
    }
  }
  const std::size_t asked = screen_.queries().size();
  screen_.Feed(data);
  std::string answers = screen_.TakeAnswers();
  for (std::size_t at = asked; at < screen_.queries().size(); ++at)
    if (screen_.queries()[at] == "\x1b[5n") answers += "\x1b[0n";
  return replies + (settings_.answers ? answers : "");
}

std::string CallerTerminal::Keys(std::string_view keys) const {
  std::string wire;
  for (const char key : keys) {
    if (key == '\r' && settings_.telnet)
      wire += settings_.enter;
    else if (static_cast<unsigned char>(key) == kIac && settings_.telnet)
      wire += "\xff\xff";
    else
      wire += key;
  }
  return wire;
}

std::string CallerTerminal::Text() const {
  std::string text;
  for (int row = 1; row <= settings_.rows; ++row) {
    std::string line;
    for (int column = 1; column <= 80; ++column) AppendUtf8(line, screen_.At(row, column).glyph);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + '\n';
  }
  return text;
}

}  // namespace vexo::testing
