// The nodelist line for the new system: keyword, node number, name, location,
// sysop, phone, baud rate and flags, with blanks written as underscores.
#pragma once

#include <string>
#include <string_view>

#include "output/SystemDetails.h"

namespace vexo {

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
};

std::string PrepareField(std::string_view text);

std::string AppendFlagComma(std::string_view flag);

NodelistFields PrepareNodelistFields(const SystemDetails& typed);

std::string ComposeNodelistEntry(const NodelistFields& fields);

}  // namespace vexo
