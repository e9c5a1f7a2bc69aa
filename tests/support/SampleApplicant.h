// The applicant the tests apply as: a system in Springfield, its answers to the
// form and its picks in the six capability menus, and the keys that type them.
#pragma once

#include <string>

namespace vexo::testing {

struct Applicant {
  std::string systemName = "Blue Lagoon BBS";
  std::string dataNumber = "1-217-555-0142";
  std::string sysopName = "Pat Example";
  std::string voiceNumber = "1-217-555-0199";
  std::string city = "Springfield";
  std::string stateCode = "IL";
  // Menu items, from 1: 2400 baud, V22, MNP, continuous mail, a BBS (not mail
  // only), Bark and WaZOO requests.
  int baud = 3;
  int modem = 2;
  int errorCorrection = 1;
  int continuousMail = 1;
  int mailOnly = 1;
  int fileRequest = 1;
};

// From the banner into the form: a key for each introduction window, then
// "I have read the required Documents".
std::string ToFormKeys();
// The six answers, each ended by Enter, and the key that leaves the form.
std::string FormKeys(const Applicant& applicant = {});
std::string MenuKeys(const Applicant& applicant = {});
// A whole pass up to the review question.
std::string PassKeys(const Applicant& applicant = {});
// The same pass typed at the plain face, a line each: Enter for the two
// introduction windows, the policy's item 1, the six answers (a "\r" in one
// ends a refused try, as in its keys), Enter to leave the form, the six
// menus' item numbers.
std::string PlainPassLines(const Applicant& applicant = {});

}  // namespace vexo::testing
