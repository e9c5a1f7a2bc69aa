#include "output/NodelistEntry.h"

#include <utility>

namespace vexo {

std::string PrepareField(std::string_view text) {
  std::string prepared(text);
  for (char& character : prepared)
    if (character == ' ') character = '_';
  return prepared;
}

std::string AppendFlagComma(std::string_view flag) {
  std::string result(flag);
  if (!result.empty()) result += ',';
  return result;
}

SystemDetails PrepareNodelistFields(SystemDetails typed) {
  SystemDetails d = std::move(typed);
  d.shownSystemName = d.systemName;
  d.systemName = PrepareField(d.systemName);
  d.dataNumber = PrepareField(d.dataNumber);
  d.shownSysopName = d.sysopName;
  d.sysopName = PrepareField(d.sysopName);
  d.voiceNumber = PrepareField(d.voiceNumber);
  d.shownCity = d.city;
  d.city = PrepareField(d.city);
  d.stateCode = PrepareField(d.stateCode);
  d.modemFlag = AppendFlagComma(d.modemFlag);
  d.continuousMailFlag = AppendFlagComma(d.continuousMailFlag);
  d.mailOnlyFlag = AppendFlagComma(d.mailOnlyFlag);
  // Nodelist readers allow no blank and no empty last flag: without an
  // error-correction flag the line ends in the modem flag itself.
  if (d.errorCorrectionFlag.empty() && !d.modemFlag.empty()) d.modemFlag.pop_back();
  return d;
}

std::string ComposeNodelistEntry(const SystemDetails& d) {
  return ",-1," + d.systemName + "," + d.city + "_" + d.stateCode + "," + d.sysopName + "," + d.dataNumber +
         "," + d.maxBaudRate + "," + d.fileRequestFlag + "," + d.continuousMailFlag + d.mailOnlyFlag +
         d.modemFlag + d.errorCorrectionFlag;
}

}  // namespace vexo
