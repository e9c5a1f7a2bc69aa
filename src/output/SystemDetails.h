// The answers record: what the sysop typed and chose, as typed and chosen. The
// nodelist line takes them in a form of its own (NodelistFields).
#pragma once

#include <string>

#include "output/InternetServices.h"

namespace vexo {

struct SystemDetails {
  std::string systemName;
  // Empty only for a node reached over the Internet alone.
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
  // A node reached over the Internet: its host name or address, empty for one
  // reached only by phone, and the port of each of kInternetServices it runs.
  std::string internetHost;
  ServicePorts servicePorts{};
};

}  // namespace vexo
