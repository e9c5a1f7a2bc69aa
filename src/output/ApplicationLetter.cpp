#include "output/ApplicationLetter.h"

namespace vexo {
namespace {

// A blank line of the letter holds one blank.
const std::string kBlankLine = " ";

}  // namespace

std::vector<std::string> LetterOpening(const SystemDetails& details) {
  const std::string dataNumber = details.dataNumber.empty() ? std::string(kUnpublished) : details.dataNumber;
  std::vector<std::string> lines = {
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
      "  Data Number: " + dataNumber,
      " Voice Number: " + details.voiceNumber,
      "  City, State: " + details.city + ", " + details.stateCode,
      "Max Baud Rate: " + details.maxBaudRate,
      "       Mailer: " + details.mailerName,
  };
  if (!details.internetHost.empty()) {
    lines.push_back("Internet Host: " + details.internetHost);
    lines.push_back("     Services: " + ServicesInWords(details.servicePorts));
  }
  lines.push_back(kBlankLine);
  lines.push_back("Here is the Line you will need for inclusion in the next VEXOLIST.");
  return lines;
}

std::vector<std::string> LetterClosing(const std::string& nodelistEntry, const SystemDetails& details) {
  return {kBlankLine, nodelistEntry, kBlankLine, "Awaiting your Response,", details.sysopName};
}

std::vector<std::string> ApplicationLetterLines(const SystemDetails& details,
                                                const NodelistFields& prepared) {
  std::vector<std::string> lines = LetterOpening(details);
  for (std::string& line : LetterClosing(ComposeNodelistEntry(prepared), details))
    lines.push_back(std::move(line));
  return lines;
}

void WriteApplicationLetter(Console& console, const SystemDetails& details, const NodelistFields& prepared) {
  console.CreateTextFile(kLetterFileName);
  for (const std::string& line : ApplicationLetterLines(details, prepared)) console.WriteFileLine(line);
  // The whole letter takes the name before the review, whatever ends the run there.
  console.FlushTextFile();
}

}  // namespace vexo
