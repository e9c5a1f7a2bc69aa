#include "support/SampleApplicant.h"

#include "support/KeyPresses.h"

namespace vexo::testing {

std::string ToFormKeys() { return "  " + Choose(1); }

std::string FormKeys(const Applicant& applicant) {
  return applicant.systemName + "\r" + applicant.dataNumber + "\r" + applicant.sysopName + "\r" +
         applicant.voiceNumber + "\r" + applicant.city + "\r" + applicant.stateCode + "\r" + " ";
}

std::string MenuKeys(const Applicant& applicant) {
  return Choose(applicant.baud) + Choose(applicant.modem) + Choose(applicant.errorCorrection) +
         Choose(applicant.continuousMail) + Choose(applicant.mailOnly) + Choose(applicant.fileRequest);
}

std::string PlainPassLines(const Applicant& applicant) {
  std::string lines = "\n\n1\n";
  for (const std::string* answer : {&applicant.systemName, &applicant.dataNumber, &applicant.sysopName,
                                    &applicant.voiceNumber, &applicant.city, &applicant.stateCode})
    lines += *answer + "\n";
  for (char& character : lines)
    if (character == '\r') character = '\n';
  lines += "\n";
  for (const int item : {applicant.baud, applicant.modem, applicant.errorCorrection, applicant.continuousMail,
                         applicant.mailOnly, applicant.fileRequest})
    lines += std::to_string(item) + "\n";
  return lines;
}

std::string PassKeys(const Applicant& applicant) {
  return ToFormKeys() + FormKeys(applicant) + MenuKeys(applicant);
}

}  // namespace vexo::testing
