/*
 * Feeds sample answers through PrepareNodelistFields and compares what CheckNodelistEntry says of
 * the result with the sentences expected. Two sweeps build entries from combinations of answers:
 * the dial-up one must draw no sentence, the Internet one exactly one where there is neither a
 * phone nor a proof of receipt. A table then spoils fields after they were prepared and expects
 * the sentences word for word and in order. The composed line goes into the failure messages, so a
 * broken combination can be read off the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/NodelistCheck.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

// A dial-up node's answers with no Internet host and no service ports. Tests take a new copy and
// change what they need, so nothing carries over from one combination to the next.
SystemDetails Typed() {
  const Applicant applicant;
  // The mailer name holds a comma and a trailing blank, yet the sweeps expect no sentence about
  // it: it is not a field of the line.
  return {.systemName = applicant.systemName,
          .dataNumber = applicant.dataNumber,
          .sysopName = applicant.sysopName,
          .voiceNumber = applicant.voiceNumber,
          .city = applicant.city,
          .stateCode = applicant.stateCode,
          .maxBaudRate = "2400",
          .modemFlag = "V22",
          .errorCorrectionFlag = "MNP",
          .continuousMailFlag = "CM",
          .mailOnlyFlag = "",
          .fileRequestFlag = "XA",
          .mailerName = "Binkley,FrontDoor or DBridge ",
          .internetHost = "",
          .servicePorts = {}};
}

// An empty vector means that the entry keeps the rules.
std::vector<std::string> Problems(const NodelistFields& fields) { return CheckNodelistEntry(fields); }

// Every answer the menus can give, with the sample applicant: a dial-up run says nothing.
TEST(CheckNodelistEntry, EveryLineOfTheDialUpMenusKeepsTheRules) {
  // A speed or modem added here must also be counted in the product at the end of the test, which
  // is written out by hand.
  const std::vector<const char*> bauds = {"300", "1200", "2400", "9600", "19200", "38400"};
  // V32,HST is one menu answer that puts two flags in the line. Its inner comma must not be taken
  // for a broken field, unlike one in a system name.
  const std::vector<const char*> modems = {"V21", "V22", "V29",     "V32", "V33", "V34",
                                           "H96", "HST", "V32,HST", "MAX", "PEP"};
  int lines = 0;
  for (const char* baud : bauds)
    for (const char* modem : modems)
      for (const char* correction : {"MNP", "V42", ""})
        for (const char* continuous : {"CM", ""})
          for (const char* mailOnly : {"", "MO"})
            for (const char* request : {"XA", "XB", "XP", "XR", "XW"}) {
              // Built anew inside the innermost loop, so the answers set below are the sole
              // difference from the sample.
              SystemDetails typed = Typed();
              typed.maxBaudRate = baud, typed.modemFlag = modem, typed.errorCorrectionFlag = correction;
              typed.continuousMailFlag = continuous, typed.mailOnlyFlag = mailOnly,
              typed.fileRequestFlag = request;
              const NodelistFields fields = PrepareNodelistFields(typed);
              // An ASSERT leaves the test at the first bad combination and prints its line, rather
              // than repeating one fault through thousands of them.
              ASSERT_EQ(Problems(fields), std::vector<std::string>{}) << ComposeNodelistEntry(fields);
              ++lines;
            }
  // 6 speeds, 11 modems, 3 corrections, 2 continuous mail, 2 mail only and 5 file request answers
  // make 3960 lines. The count fails if a list is shortened or a loop skips a round.
  EXPECT_EQ(lines, 6 * 11 * 3 * 2 * 2 * 5);
}

// Walks 4 hosts, 32 sets of services, usual or other ports, and phone or no phone: 512 rounds. An
// entry without a phone needs a service that proves receipt; with a phone the services do not
// matter.
TEST(CheckNodelistEntry, EveryInternetNodeOfTheQuestionsKeepsTheRulesWithAProofOfReceipt) {
  // The loop variable services is a bit set, with bit n standing for entry n of kInternetServices.
  // The limit 32 is 2 to the power of 5, so a sixth service would need 64 to be covered.
  for (const char* host : {"bbs.example.org", "203.0.113.7", "[2001:db8::1]", "[::ffff:192.0.2.128]"})
    for (int services = 0; services < 32; ++services)
      for (const bool otherPorts : {false, true})
        for (const bool phone : {false, true}) {
          SystemDetails typed = Typed();
          typed.internetHost = host;
          // Speed and modem flags go together with the number. With 2400 left in place the check
          // would also ask for speed 300, and the count of exactly one problem below would no
          // longer hold.
          if (!phone)
            typed.dataNumber = "", typed.maxBaudRate = "300", typed.modemFlag = "",
            typed.errorCorrectionFlag = "";
          bool provesReceipt = false;
          for (std::size_t at = 0; at < kInternetServiceCount; ++at) {
            // For services = 9, bits 0 and 3 are set, so entries 0 and 3 get a port and the other
            // three stay empty.
            if ((services & (1 << at)) == 0) continue;
            // Other ports run from 1000 to 1004, so each service gets a different one and the flag
            // has to name it. With the default port the flag must stay bare, because naming the
            // usual port is itself a problem.
            typed.servicePorts[at] =
                otherPorts ? 1000 + static_cast<int>(at) : kInternetServices[at].defaultPort;
            // One proving service among those chosen is enough. With no service, or with ftp
            // alone, this stays false.
            provesReceipt = provesReceipt || kInternetServices[at].provesReceipt;
          }
          const NodelistFields fields = PrepareNodelistFields(typed);
          const std::vector<std::string> problems = Problems(fields);
          // Without phone and proof just the number of sentences is compared here; the wording is
          // pinned in the table of the next test.
          if (phone || provesReceipt)
            EXPECT_EQ(problems, std::vector<std::string>{}) << ComposeNodelistEntry(fields);
          else
            EXPECT_EQ(problems.size(), 1u) << ComposeNodelistEntry(fields);
        }
}

// The changes are made to prepared fields, not to typed answers. PrepareNodelistFields would turn
// the blank of "Pat Example" into an underscore, and the rule about blanks would never be reached.
TEST(CheckNodelistEntry, EachRuleBrokenIsSaidInASentence) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(NodelistFields&);
    // Compared as a whole, so number, wording and order count. Sentences about fields follow the
    // line: system name, city, state, sysop. An empty list marks a change that is still allowed.
    std::vector<std::string> said;
  };
  // Limits come in pairs: 36 characters of sysop name pass and 37 do not, 157 of line pass and 158
  // do not. The port cases show how the text after a colon is read: the digits in IVM:0023 are
  // judged as a port and refused for the leading zeros, while x23 is judged as an address.
  const Case cases[] = {
      {"a quoted comma",
       [](NodelistFields& f) { f.systemName = "The_Blue,_Lagoon"; },
       {"The System Name holds a Comma, which ends a Field of the Line."}},
      {"commas in the city and the state",
       [](NodelistFields& f) { f.city = "Spring,field", f.stateCode = ",L"; },
       {"The City holds a Comma, which ends a Field of the Line.",
        "The State Code holds a Comma, which ends a Field of the Line."}},
      {"a blank and a tab",
       [](NodelistFields& f) { f.sysopName = "Pat Example", f.city = "Spring\tfield"; },
       {"The City holds a Blank, a Tab or another Control Character.",
        "The Sysops Name holds a Blank, a Tab or another Control Character."}},
      {"beyond ASCII",
       [](NodelistFields& f) { f.sysopName = "Bj\x94rn_Wiberg", f.systemName = "Caf\x82"; },
       {"The System Name holds Characters beyond 7-bit ASCII.",
        "The Sysops Name holds Characters beyond 7-bit ASCII."}},
      {"a long sysop name",
       [](NodelistFields& f) { f.sysopName = std::string(37, 'S'); },
       {"The Sysops Name is over the 36 Characters a Nodelist takes."}},
      {"the longest sysop name", [](NodelistFields& f) { f.sysopName = std::string(36, 'S'); }, {}},
      {"letters in the phone",
       [](NodelistFields& f) { f.dataNumber = "1-ABC-DEF-GHIJ"; },
       {"The Data Number may hold only Digits and Dashes, as in 1-217-555-0142."}},
      {"a phone ending in a dash",
       [](NodelistFields& f) { f.dataNumber = "1-217-555-"; },
       {"The Data Number may hold only Digits and Dashes, as in 1-217-555-0142."}},
      {"a phone of one part",
       [](NodelistFields& f) { f.dataNumber = "12175550142"; },
       {"The Data Number may hold only Digits and Dashes, as in 1-217-555-0142."}},
      {"an Internet node's speed",
       [](NodelistFields& f) { f.dataNumber = "-Unpublished-", f.internetFlags = "INA:a.org,IBN"; },
       {"Without a Phone Number the Speed must be 300."}},
      {"no proof of receipt",
       [](NodelistFields& f) {
         // Speed 300 and the empty modem flags keep the speed rule quiet, so the missing proof of
         // receipt is the one thing left to say. The number is written out as -Unpublished-
         // because preparation is already over.
         f.dataNumber = "-Unpublished-", f.maxBaudRate = "300", f.modemFlag = "", f.errorCorrectionFlag = "";
         f.internetFlags = "INA:bbs.example.org,IFT";
       },
       {"Without a Phone Number the Node must answer binkp, ifcico, telnet or vmodem, the only ones that "
        "prove "
        "that Mail arrived."}},
      {"an empty flag",
       [](NodelistFields& f) { f.modemFlag = "V22,,"; },
       {"The Line has an empty Flag: two Commas in a row, or one at its end."}},
      {"a trailing comma",
       [](NodelistFields& f) { f.errorCorrectionFlag = "MNP,"; },
       {"The Line has an empty Flag: two Commas in a row, or one at its end."}},
      {"a default port",
       [](NodelistFields& f) { f.internetFlags = "INA:bbs.example.org,IBN:24554,ITN:23"; },
       {"The Flag IBN:24554 names its usual Port 24554, which a Nodelist leaves out.",
        "The Flag ITN:23 names its usual Port 23, which a Nodelist leaves out."}},
      {"ports out of range",
       [](NodelistFields& f) { f.internetFlags = "INA:bbs.example.org,IBN:0,IFC:65536,ITN:x23,IVM:0023"; },
       {"The Port in IBN:0 must be a Number from 1 to 65535.",
        "The Port in IFC:65536 must be a Number from 1 to 65535.",
        "The Address in ITN:x23 is not a Host Name, an IPv4 Address or an IPv6 Address in Brackets.",
        "The Port in IVM:0023 must be a Number from 1 to 65535."}},
      {"addresses of their own",
       [](NodelistFields& f) {
         // With an address in each flag no INA flag is needed. Brackets keep the colons of an IPv6
         // address apart from the one before the port, as in [::1]:3142.
         f.internetFlags = "IBN:a.org:24555,IFC:[2001:db8::1],ITN:203.0.113.7:2323,IVM:[::1]:3142";
       },
       {}},
      {"a wrong address, a wrong INA and no INA",
       [](NodelistFields& f) { f.internetFlags = "IBN:bbs_1.example.org,INA:,INA:2001:db8::1,ITN"; },
       {"The Address in IBN:bbs_1.example.org is not a Host Name, an IPv4 Address or an IPv6 Address in "
        "Brackets.",
        "The Flag INA: must give a Host Name, an IPv4 Address or an IPv6 Address in Brackets.",
        "The Flag INA:2001:db8::1 must give a Host Name, an IPv4 Address or an IPv6 Address in Brackets.",
        "The Flag ITN gives no Address, and no INA Flag gives one."}},
      {"flags not written as flags",
       [](NodelistFields& f) { f.internetFlags = "INA:bbs.example.org,IBN:,ITN:a.org:,IVM:a.org:1:2"; },
       {"The Flag IBN: is not written as IBN[:Address][:Port].",
        "The Flag ITN:a.org: is not written as ITN[:Address][:Port].",
        "The Port in IVM:a.org:1:2 must be a Number from 1 to 65535."}},
      {"a flag beyond ASCII",
       [](NodelistFields& f) { f.internetFlags = "INA:b\x82s.example.org,IBN"; },
       {"A Flag holds a Blank, a Control Character or one beyond 7-bit ASCII.",
        "The Flag IBN gives no Address, and no INA Flag gives one."}},
      // Example one's line is 80 characters long, 15 of them its name.
      {"a line of 157", [](NodelistFields& f) { f.systemName = std::string(157 - 65, 'N'); }, {}},
      {"a line of 158",
       [](NodelistFields& f) { f.systemName = std::string(158 - 65, 'N'); },
       {"The Line is 158 Characters long; a Nodelist takes at most 157."}},
  };
  for (const Case& c : cases) {
    // Prepared again for each case, so one case's damage cannot reach the next.
    NodelistFields fields = PrepareNodelistFields(Typed());
    c.change(fields);
    EXPECT_EQ(Problems(fields), c.said) << c.what << ": " << ComposeNodelistEntry(fields);
  }
}

}  // namespace
}  // namespace vexo::testing
