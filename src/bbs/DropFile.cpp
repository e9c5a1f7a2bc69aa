#include "bbs/DropFile.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "bbs/DropFileLines.h"
#include "options/Quoting.h"
#include "text/AsciiCase.h"

namespace vexo {
namespace {

using Lines = std::vector<std::string>;

// A field as the one-line report shows it: printable ASCII only, and not too long.
std::string Shown(std::string_view field) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (const char c : TextField(field)) {
    if (shown.size() == kLongest) return shown + "...";
    shown += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return shown;
}

// A field the door acts on is checked; the others are kept when they read well.
class FieldReader {
 public:
  FieldReader(std::string_view path, const Lines& lines) : path_(path), lines_(lines) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // number: 1-based; an absent line reads as empty.
  std::string_view Raw(std::size_t number) const {
    return number <= lines_.size() ? std::string_view(lines_[number - 1]) : std::string_view();
  }
  std::string Text(std::size_t number) const { return TextField(Raw(number)); }

  int Lenient(std::size_t number) const {
    const std::optional<long> value = WholeNumber(Raw(number));
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : 0;
  }

  int Checked(std::size_t number, std::string_view what, long low, long high, std::string_view expected) {
    const std::optional<long> value = WholeNumber(Raw(number));
    if (value && *value >= low && *value <= high) return static_cast<int>(*value);
    Fail(number, what, expected);
    return 0;
  }

  long Handle(std::size_t number) {
    const std::optional<long> value = WholeNumber(Raw(number));
    if (value) return *value;
    Fail(number, "comm handle", "a number");
    return -1;
  }

  std::optional<ComPort> Port(std::size_t number) {
    std::optional<ComPort> port = ParseComPort(Raw(number));
    if (!port) Fail(number, "COM port", "COM0 for a local caller or COM1 and up");
    return port;
  }

  void Fail(std::size_t number, std::string_view what, std::string_view expected) {
    if (Failed()) return;
    error_ = Escaped(path_) + ": line " + std::to_string(number) + " (" + std::string(what) + ") reads \"" +
             Shown(Raw(number)) + "\"; expected " + std::string(expected);
  }

 private:
  std::string_view path_;
  const Lines& lines_;
  std::string error_;
};

constexpr long kMaxMinutes = INT_MAX;
constexpr std::string_view kMinutes = "a number of minutes";

DropFile ReadDoor32Sys(FieldReader& fields) {
  DropFile file;
  file.format = DropFileFormat::Door32Sys;
  constexpr CommType kCommTypes[] = {CommType::Local, CommType::Serial, CommType::Telnet};
  file.commType = kCommTypes[fields.Checked(1, "comm type", 0, 2, "0 (local), 1 (serial) or 2 (telnet)")];
  if (file.commType != CommType::Local) file.commHandle = fields.Handle(2);
  file.baud = LeadingNumber(fields.Raw(3));
  file.bbsName = fields.Text(4);
  file.userRecord = fields.Lenient(5);
  file.realName = fields.Text(6);
  file.alias = fields.Text(7);
  file.securityLevel = fields.Lenient(8);
  file.minutesLeft = fields.Checked(9, "minutes left", 0, kMaxMinutes, kMinutes);
  // Avatar, RIP and the later emulations all fall back to ANSI.
  const int emulation = fields.Checked(10, "emulation", 0, INT_MAX, "0 (ASCII) or 1 (ANSI)");
  file.emulation = emulation == 0 ? Emulation::Ascii : Emulation::Ansi;
  file.nodeNumber = fields.Lenient(11);
  return file;
}

void ReadPort(FieldReader& fields, std::size_t line, DropFile& file) {
  const std::optional<ComPort> port = fields.Port(line);
  if (!port) return;
  if (port->socket) {
    file.commType = CommType::Telnet;
    file.commHandle = *port->socket;
  } else {
    file.commType = port->port == 0 ? CommType::Local : CommType::Serial;
  }
}

Emulation DoorSysGraphics(FieldReader& fields) {
  const std::string mode = fields.Text(20);
  if (EqualsIgnoringCase(mode, "GR") || EqualsIgnoringCase(mode, "RIP")) return Emulation::Ansi;
  // 7E is a 7-bit caller: no code page 437 frames.
  if (!EqualsIgnoringCase(mode, "NG") && !EqualsIgnoringCase(mode, "7E"))
    fields.Fail(20, "graphics mode", "GR (ANSI), NG or 7E");
  return Emulation::Ascii;
}

DropFile ReadDoorSys(FieldReader& fields) {
  DropFile file;
  file.format = DropFileFormat::DoorSys;
  ReadPort(fields, 1, file);
  file.baud = LeadingNumber(fields.Raw(2));
  file.nodeNumber = fields.Lenient(4);
  file.realName = fields.Text(10);
  file.location = fields.Text(11);
  file.securityLevel = fields.Lenient(15);
  file.minutesLeft = fields.Checked(19, "minutes left", 0, kMaxMinutes, kMinutes);
  // Some BBSes write a fixed number of minutes beside the true seconds.
  const int seconds = fields.Lenient(18);
  if (seconds > 0) file.minutesLeft = std::min(file.minutesLeft, seconds / 60);
  file.emulation = DoorSysGraphics(fields);
  file.pageLength = std::max(0, fields.Lenient(21));
  file.userRecord = fields.Lenient(26);
  file.sysopName = fields.Text(35);
  file.alias = fields.Text(36);
  if (file.alias.empty()) file.alias = file.realName;
  return file;
}

std::string JoinedName(std::string first, const std::string& last) {
  // A one-word name comes with "NLN" (no last name), or twice.
  if (last.empty() || last == first || EqualsIgnoringCase(last, "NLN")) return first;
  return first.empty() ? last : first + ' ' + last;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// DORINFOn.DEF names its node; 1 to 9 mean the same everywhere, letters do not.
int DorInfoNode(std::string_view path) {
  const std::string_view name = BaseName(path);
  constexpr std::size_t kDigitAt = 7;
  if (name.size() <= kDigitAt) return 0;
  const char digit = name[kDigitAt];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

DropFile ReadDorInfo(FieldReader& fields, std::string_view path) {
  DropFile file;
  file.format = DropFileFormat::DorInfo;
  file.bbsName = fields.Text(1);
  file.sysopName = JoinedName(fields.Text(2), fields.Text(3));
  ReadPort(fields, 4, file);
  file.baud = LeadingNumber(fields.Raw(5));
  file.realName = JoinedName(fields.Text(7), fields.Text(8));
  file.alias = file.realName;
  file.location = fields.Text(9);
  const int graphics = fields.Checked(10, "graphics", 0, INT_MAX, "0 (ASCII) or 1 (ANSI)");
  file.emulation = graphics == 0 ? Emulation::Ascii : Emulation::Ansi;
  file.securityLevel = fields.Lenient(11);
  file.minutesLeft = fields.Checked(12, "minutes left", 0, kMaxMinutes, kMinutes);
  file.nodeNumber = DorInfoNode(path);
  return file;
}

// The lines each format needs; later ones may be missing.
std::size_t LinesNeeded(DropFileFormat format) {
  switch (format) {
    case DropFileFormat::Door32Sys: return 10;
    case DropFileFormat::DoorSys: return 20;
    case DropFileFormat::DorInfo: return 12;
  }
  return 0;
}

std::string_view LinesWritten(DropFileFormat format) {
  switch (format) {
    case DropFileFormat::Door32Sys: return "11";
    case DropFileFormat::DoorSys: return "31 or 52";
    case DropFileFormat::DorInfo: return "13";
  }
  return "";
}

// For a file whose name says nothing: what its lines look like.
std::optional<DropFileFormat> FormatFromLines(const Lines& lines) {
  const auto line = [&](std::size_t number) {
    return number <= lines.size() ? std::string_view(lines[number - 1]) : std::string_view();
  };
  const auto isCom = [](std::string_view field, bool colon) {
    const std::optional<ComPort> port = ParseComPort(field);
    const bool hasCom = field.size() > 3 && EqualsIgnoringCase(field.substr(0, 3), "com");
    return port && hasCom && (field.find(':') != std::string_view::npos) == colon;
  };
  if (isCom(line(1), true)) return DropFileFormat::DoorSys;
  if (isCom(line(4), false)) return DropFileFormat::DorInfo;
  const std::optional<long> commType = WholeNumber(line(1));
  if (commType && *commType >= 0 && *commType <= 2 && lines.size() >= LinesNeeded(DropFileFormat::Door32Sys))
    return DropFileFormat::Door32Sys;
  return std::nullopt;
}

}  // namespace

std::optional<DropFileFormat> FormatFromName(std::string_view path) {
  const std::string_view name = BaseName(path);
  if (EqualsIgnoringCase(name, "door32.sys")) return DropFileFormat::Door32Sys;
  if (EqualsIgnoringCase(name, "door.sys")) return DropFileFormat::DoorSys;
  // DORINFO1.DEF, and one per node: DORINFO2.DEF ... DORINFOF.DEF and beyond.
  constexpr std::string_view kStem = "dorinfo";
  constexpr std::string_view kExtension = ".def";
  if (name.size() == kStem.size() + 1 + kExtension.size() &&
      EqualsIgnoringCase(name.substr(0, kStem.size()), kStem) &&
      EqualsIgnoringCase(name.substr(kStem.size() + 1), kExtension)) {
    const char node = name[kStem.size()];
    const bool alphanumeric =
        (node >= '0' && node <= '9') || (node >= 'a' && node <= 'z') || (node >= 'A' && node <= 'Z');
    if (alphanumeric) return DropFileFormat::DorInfo;
  }
  return std::nullopt;
}

std::string_view FormatName(DropFileFormat format) {
  switch (format) {
    case DropFileFormat::Door32Sys: return "DOOR32.SYS";
    case DropFileFormat::DoorSys: return "DOOR.SYS";
    case DropFileFormat::DorInfo: return "DORINFO1.DEF";
  }
  return "";
}

DropFileResult ParseDropFile(std::string_view path, std::string_view contents) {
  const Lines lines = DropFileLines(contents);
  const std::string shown = Escaped(path);
  std::optional<DropFileFormat> format = FormatFromName(path);
  if (!format) format = FormatFromLines(lines);
  if (!format) return {std::nullopt, shown + ": not a DOOR32.SYS, DOOR.SYS or DORINFO1.DEF drop file"};
  if (lines.size() < LinesNeeded(*format)) {
    const char* noun = lines.size() == 1 ? " line; a " : " lines; a ";
    return {std::nullopt, shown + ": has " + std::to_string(lines.size()) + noun +
                              std::string(FormatName(*format)) + " file has " +
                              std::string(LinesWritten(*format))};
  }

  FieldReader fields(path, lines);
  DropFile file;
  switch (*format) {
    case DropFileFormat::Door32Sys: file = ReadDoor32Sys(fields); break;
    case DropFileFormat::DoorSys: file = ReadDoorSys(fields); break;
    case DropFileFormat::DorInfo: file = ReadDorInfo(fields, path); break;
  }
  if (fields.Failed()) return {std::nullopt, fields.Error()};
  if (file.realName.empty()) file.realName = file.alias;
  if (file.alias.empty()) file.alias = file.realName;
  return {file, ""};
}

}  // namespace vexo
