// The drop file a bulletin-board system writes for a door: DOOR32.SYS, DOOR.SYS
// (31 or 52 lines) or DORINFOn.DEF, read into one record. Pure: the caller gives
// the file's name and its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

enum class DropFileFormat { Door32Sys, DoorSys, DorInfo };

// How the caller is connected, as DOOR32.SYS counts it.
enum class CommType {
  Local,   // the sysop at the BBS's own console
  Serial,  // a remote caller on a line the BBS hands over (standard streams here)
  Telnet,  // a remote caller on the socket in commHandle
};

enum class Emulation { Ascii, Ansi };

struct DropFile {
  DropFileFormat format = DropFileFormat::Door32Sys;
  CommType commType = CommType::Local;
  // The socket or line handle; -1 when the file gives none.
  long commHandle = -1;
  long baud = 0;
  // The BBS's name, or its software and version where the format has only that.
  std::string bbsName;
  std::string sysopName;
  std::string realName;
  std::string alias;
  std::string location;
  int securityLevel = 0;
  int minutesLeft = 0;
  Emulation emulation = Emulation::Ansi;
  // Rows of the caller's screen; 0 when the format does not say.
  int pageLength = 0;
  // 0 when the file does not say.
  int nodeNumber = 0;
  long userRecord = 0;
  friend bool operator==(const DropFile&, const DropFile&) = default;
};

struct DropFileResult {
  std::optional<DropFile> file;
  // Without a file: what is wrong, one line that names the file.
  std::string error;
};

// The format a file of this name holds, whatever its case and directory.
std::optional<DropFileFormat> FormatFromName(std::string_view path);

// Names and other texts keep the BBS's code page 437 bytes, trimmed, without
// control bytes; CR LF and LF both end a line.
DropFileResult ParseDropFile(std::string_view path, std::string_view contents);

std::string_view FormatName(DropFileFormat format);

}  // namespace vexo
