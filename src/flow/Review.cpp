// " Is it all Correct?": the answers once more.
#include <string>

#include "console/Colors.h"
#include "console/ScreenGrid.h"
#include "flow/ScreenPieces.h"
#include "flow/Screens.h"
#include "output/InternetServices.h"

namespace vexo {
namespace {

constexpr int kTextColumn = 8;

}  // namespace

bool ReviewAnswers(Questionnaire& questionnaire) {
  Face& face = questionnaire.face;
  OpenFullWidthWindow(questionnaire, {kYellow, kRed}, {kWhite, kRed}, " Is it all Correct?");

  // The names and the city as typed, the numbers and the state code as the
  // nodelist line has them.
  const SystemDetails& details = questionnaire.details;
  const NodelistFields& nodelist = questionnaire.nodelistFields;
  face.Say("My System information is as follows:", TextPlace::At(7, kTextColumn));
  face.Field(8, "  System Name: ", details.systemName);
  face.Field(9, "        Sysop: ", details.sysopName);
  face.Field(10, "  Data Number: ", nodelist.dataNumber);
  face.Field(11, " Voice Number: ", nodelist.voiceNumber);
  face.Field(12, "  City, State: ", details.city + ", " + nodelist.stateCode);
  face.Field(13, "Max Baud Rate: ", details.maxBaudRate);
  face.Field(14, "       Mailer: ", details.mailerName);
  int promptRow = 16;
  if (!details.internetHost.empty()) {
    face.Field(15, "Internet Host: ", details.internetHost);
    promptRow = face.WrappedField(16, "     Services: ", ServicesInWords(details.servicePorts)) + 1;
  }

  for (;;) {
    const std::string answer = Console::UpperCase(
        face.Answer({.row = promptRow, .column = kTextColumn, .prompt = "Is all of the Above Correct?"}));
    if (answer == "Y") return true;
    if (answer == "N") return false;
    face.Retry("Type Y or N and press Enter");
  }
}

}  // namespace vexo
