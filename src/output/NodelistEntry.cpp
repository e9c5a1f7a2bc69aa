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
  SystemDetails prepared = std::move(typed);
  prepared.shownSystemName = prepared.systemName;
  prepared.systemName = PrepareField(prepared.systemName);
  prepared.dataNumber = PrepareField(prepared.dataNumber);
  prepared.shownSysopName = prepared.sysopName;
  prepared.sysopName = PrepareField(prepared.sysopName);
  prepared.voiceNumber = PrepareField(prepared.voiceNumber);
  prepared.shownCity = prepared.city;
  prepared.city = PrepareField(prepared.city);
  prepared.stateCode = PrepareField(prepared.stateCode);
  prepared.modemFlag = AppendFlagComma(prepared.modemFlag);
  prepared.continuousMailFlag = AppendFlagComma(prepared.continuousMailFlag);
  prepared.mailOnlyFlag = AppendFlagComma(prepared.mailOnlyFlag);
  // Nodelist readers allow no blank and no empty last flag: without an
  // error-correction flag the line ends in the modem flag itself.
  if (prepared.errorCorrectionFlag.empty() && !prepared.modemFlag.empty()) prepared.modemFlag.pop_back();
  return prepared;
}

std::string ComposeNodelistEntry(const SystemDetails& details) {
  return ",-1," + details.systemName + "," + details.city + "_" + details.stateCode + "," +
         details.sysopName + "," + details.dataNumber + "," + details.maxBaudRate + "," +
         details.fileRequestFlag + "," + details.continuousMailFlag + details.mailOnlyFlag +
         details.modemFlag + details.errorCorrectionFlag;
}

}  // namespace vexo
