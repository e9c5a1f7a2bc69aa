#include "output/NodelistEntry.h"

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

NodelistFields PrepareNodelistFields(const SystemDetails& typed) {
  NodelistFields prepared{
      .systemName = PrepareField(typed.systemName),
      .dataNumber = PrepareField(typed.dataNumber),
      .sysopName = PrepareField(typed.sysopName),
      .voiceNumber = PrepareField(typed.voiceNumber),
      .city = PrepareField(typed.city),
      .stateCode = PrepareField(typed.stateCode),
      .maxBaudRate = typed.maxBaudRate,
      .modemFlag = AppendFlagComma(typed.modemFlag),
      .errorCorrectionFlag = typed.errorCorrectionFlag,
      .continuousMailFlag = AppendFlagComma(typed.continuousMailFlag),
      .mailOnlyFlag = AppendFlagComma(typed.mailOnlyFlag),
      .fileRequestFlag = typed.fileRequestFlag,
      .internetFlags = InternetFlags(typed.internetHost, typed.servicePorts),
  };
  if (prepared.dataNumber.empty()) prepared.dataNumber = kUnpublished;
  // Nodelist readers allow no blank and no empty last flag: without an
  // error-correction flag the line ends in the modem flag itself.
  if (prepared.errorCorrectionFlag.empty() && !prepared.modemFlag.empty()) prepared.modemFlag.pop_back();
  return prepared;
}

std::string NodelistFlags(const NodelistFields& details) {
  std::string flags = details.fileRequestFlag + "," + details.continuousMailFlag + details.mailOnlyFlag +
                      details.modemFlag + details.errorCorrectionFlag;
  if (details.internetFlags.empty()) return flags;
  // Without a modem the dial-up flags end in a comma already, which then
  // separates the Internet flags.
  if (!details.modemFlag.empty()) flags += ',';
  return flags + details.internetFlags;
}

std::string ComposeNodelistEntry(const NodelistFields& details) {
  return ",-1," + details.systemName + "," + details.city + "_" + details.stateCode + "," +
         details.sysopName + "," + details.dataNumber + "," + details.maxBaudRate + "," +
         NodelistFlags(details);
}

}  // namespace vexo
