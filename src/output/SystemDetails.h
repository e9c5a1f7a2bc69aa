// The answers record: what the sysop typed and chose, as typed and chosen. The
// nodelist line takes them in a form of its own (NodelistFields).
#pragma once

#include <string>

namespace vexo {

struct SystemDetails {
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
  std::string mailerName;
};

}  // namespace vexo
