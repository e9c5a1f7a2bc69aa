// The nodelist line for the new system: keyword, node number, name, location,
// sysop, phone, baud rate and flags, with blanks written as underscores.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "output/SystemDetails.h"

namespace vexo {

// Longer lines break some nodelist processors.
inline constexpr std::size_t kLongestLine = 157;
// The longest host a line of kLongestLine can hold at all: the shortest answers
// the form and the menus take, a modem and no service, leave it this much room.
inline constexpr std::size_t kLongestHost = 118;

// The phone field of a node that has no phone line, and the speed it must list.
inline constexpr std::string_view kUnpublished = "-Unpublished-";
inline constexpr std::string_view kSpeedWithoutPhone = "300";

// The answers as the nodelist line takes them: the texts with their blanks
// written as underscores, the flags with the commas between them.
struct NodelistFields {
  std::string systemName;
  std::string dataNumber;
  std::string sysopName;
  std::string voiceNumber;
  std::string city;
  std::string stateCode;
  std::string maxBaudRate;
  std::string modemFlag;
  std::string errorCorrectionFlag;
  std::string continuousMailFlag;
  std::string mailOnlyFlag;
  std::string fileRequestFlag;
  // An Internet node's flags, joined: "INA:bbs.example.org,IBN,ITN:2323".
  std::string internetFlags;
};

std::string PrepareField(std::string_view text);

std::string AppendFlagComma(std::string_view flag);

NodelistFields PrepareNodelistFields(const SystemDetails& typed);

// The flag fields, from the file-request flag on: "XA,CM,V22,MNP".
std::string NodelistFlags(const NodelistFields& fields);

std::string ComposeNodelistEntry(const NodelistFields& fields);

}  // namespace vexo
