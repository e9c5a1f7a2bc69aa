// The answers record: what the sysop said of the system, and after the nodelist
// step the typed forms of the three fields that usually hold blanks.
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
  std::string shownSystemName;
  std::string shownSysopName;
  std::string shownCity;
};

}  // namespace vexo
