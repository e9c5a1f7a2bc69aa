#include "output/ApplicationLetter.h"

namespace vexo {
namespace {

// A blank line of the letter holds one blank.
const std::string kBlankLine = " ";

}  // namespace

std::vector<std::string> LetterOpening(const SystemDetails& details) {
  return {
      "Dear Network Cooridinator,",
      "I have read the documents in the VEXO-Net archieve and have set up a",
      "VEXO-Net compatibile mail system.  I have used the VEXONODE program",
      "to assist me in getting this message to you and to assist you in",
      "getting me into into the next VEXOLIST.",
      kBlankLine,
      "My System information is as follows:",
      kBlankLine,
      "  System Name: " + details.systemName,
      "        Sysop: " + details.sysopName,
      "  Data Number: " + details.dataNumber,
      " Voice Number: " + details.voiceNumber,
      "  City, State: " + details.city + ", " + details.stateCode,
      "Max Baud Rate: " + details.maxBaudRate,
      "       Mailer: " + details.mailerName,
      kBlankLine,
      "Here is the Line you will need for inclusion in the next VEXOLIST.",
  };
}

std::vector<std::string> LetterClosing(const std::string& nodelistEntry, const SystemDetails& details) {
  return {kBlankLine, nodelistEntry, kBlankLine, "Awaiting your Response,", details.sysopName};
}

NodelistFields WriteApplicationLetter(Console& console, const SystemDetails& details) {
  NodelistFields prepared = PrepareNodelistFields(details);
  console.CreateTextFile(kLetterFileName);
  for (const std::string& line : LetterOpening(details)) console.WriteFileLine(line);
  const std::string entry = ComposeNodelistEntry(prepared);
  for (const std::string& line : LetterClosing(entry, details)) console.WriteFileLine(line);
  // The whole letter takes the name before the review, whatever ends the run there.
  console.FlushTextFile();
  return prepared;
}

}  // namespace vexo
