#include <gtest/gtest.h>

#include "output/NodelistEntry.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

TEST(PrepareField, OnlyBlanksBecomeUnderscoresAndTheLengthStays) {
  struct Case {
    const char* typed;
    const char* prepared;
  };
  for (const Case c : {Case{"", ""}, Case{"Blue Lagoon BBS", "Blue_Lagoon_BBS"}, Case{"  a  ", "__a__"},
                       Case{"a,b\tc_d", "a,b\tc_d"}, Case{"\xb3 \xff", "\xb3_\xff"}})
    EXPECT_EQ(PrepareField(c.typed), c.prepared) << '"' << c.typed << '"';
}

TEST(AppendFlagComma, AFlagGetsItsCommaAndNoFlagStaysEmpty) {
  EXPECT_EQ(AppendFlagComma("CM"), "CM,");
  EXPECT_EQ(AppendFlagComma("V32,HST"), "V32,HST,");
  EXPECT_EQ(AppendFlagComma(""), "");
}

SystemDetails ExampleOne() {
  const Applicant applicant;
  SystemDetails details;
  details.systemName = applicant.systemName;
  details.dataNumber = applicant.dataNumber;
  details.sysopName = applicant.sysopName;
  details.voiceNumber = applicant.voiceNumber;
  details.city = applicant.city;
  details.stateCode = applicant.stateCode;
  details.maxBaudRate = "2400";
  details.modemFlag = "V22";
  details.errorCorrectionFlag = "MNP";
  details.continuousMailFlag = "CM";
  details.fileRequestFlag = "XA";
  details.mailerName = "Binkley,FrontDoor or DBridge ";
  return details;
}

TEST(ComposeNodelistEntry, TheWorkedLinesTheirFlagOrderAndTheEndWithoutErrorCorrection) {
  struct Case {
    const char* what;
    void (*change)(SystemDetails&);
    const char* line;
  };
  const Case cases[] = {
      {"example one", [](SystemDetails&) {},
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP"},
      {"dual standard, no error correction",
       [](SystemDetails& d) {
         d.maxBaudRate = "9600", d.modemFlag = "V32,HST", d.errorCorrectionFlag = "";
         d.continuousMailFlag = "", d.mailOnlyFlag = "MO", d.fileRequestFlag = "XW";
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,9600,XW,MO,V32,HST"},
      {"every flag",
       [](SystemDetails& d) {
         d.city = "San Luis Obispo", d.stateCode = "CA", d.modemFlag = "V32";
         d.errorCorrectionFlag = "V42", d.mailOnlyFlag = "MO", d.fileRequestFlag = "XB";
       },
       ",-1,Blue_Lagoon_BBS,San_Luis_Obispo_CA,Pat_Example,1-217-555-0142,2400,XB,CM,MO,V32,V42"},
      {"modem flag alone",
       [](SystemDetails& d) {
         d.continuousMailFlag = "", d.modemFlag = "PEP", d.errorCorrectionFlag = "";
         d.fileRequestFlag = "XR";
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XR,PEP"},
      {"a quoted comma adds a field",
       [](SystemDetails& d) { d.systemName = "The Blue, Lagoon", d.sysopName = " Pat  Example "; },
       ",-1,The_Blue,_Lagoon,Springfield_IL,_Pat__Example_,1-217-555-0142,2400,XA,CM,V22,MNP"},
      {"blanks in number and state", [](SystemDetails& d) { d.dataNumber = "1 217", d.stateCode = "N Y"; },
       ",-1,Blue_Lagoon_BBS,Springfield_N_Y,Pat_Example,1_217,2400,XA,CM,V22,MNP"},
  };
  for (const Case& c : cases) {
    SystemDetails typed = ExampleOne();
    c.change(typed);
    const SystemDetails kept = typed;
    EXPECT_EQ(ComposeNodelistEntry(PrepareNodelistFields(typed)), c.line) << c.what;
    EXPECT_EQ(typed.systemName, kept.systemName) << "the typed answers stay as they are";
  }
}

TEST(PrepareNodelistFields, PreparesTheFieldsTheLineAndTheReviewTake) {
  SystemDetails typed = ExampleOne();
  typed.voiceNumber = "1 217 555 0199";
  typed.city = "Spring field";
  const NodelistFields prepared = PrepareNodelistFields(typed);
  EXPECT_EQ(prepared.systemName, "Blue_Lagoon_BBS");
  EXPECT_EQ(prepared.sysopName, "Pat_Example");
  EXPECT_EQ(prepared.voiceNumber, "1_217_555_0199");
  EXPECT_EQ(prepared.city, "Spring_field");
  EXPECT_EQ(prepared.continuousMailFlag, "CM,");
  EXPECT_EQ(prepared.modemFlag, "V22,");
  EXPECT_EQ(prepared.mailOnlyFlag, "");
  EXPECT_EQ(prepared.errorCorrectionFlag, "MNP");
  EXPECT_EQ(prepared.fileRequestFlag, "XA");
  EXPECT_EQ(prepared.maxBaudRate, "2400");
}

}  // namespace
}  // namespace vexo::testing

namespace vexo::testing {
namespace {

// No data number, and the answers of the dial-up menus it is not asked.
void InternetOnly(SystemDetails& d) {
  d.dataNumber = "", d.maxBaudRate = "300", d.modemFlag = "", d.errorCorrectionFlag = "";
}

// An Internet node's answers: the form's with or without a data number, the
// dial-up menus' only with one, the host and the ports of the services it runs.
TEST(ComposeNodelistEntry, InternetNodesListTheirHostAndServicesAfterTheDialUpFlags) {
  struct Case {
    const char* what;
    void (*change)(SystemDetails&);
    const char* line;
  };
  const Case cases[] = {
      {"binkp and telnet on another port",
       [](SystemDetails& d) {
         InternetOnly(d);
         d.internetHost = "bbs.example.org", d.servicePorts = {{24554, {}, {}, 2323, {}}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,INA:bbs.example.org,IBN,ITN:"
       "2323"},
      {"every service, binkp on another port, mail only",
       [](SystemDetails& d) {
         InternetOnly(d);
         d.mailOnlyFlag = "MO", d.internetHost = "bbs.example.org",
         d.servicePorts = {{24555, 60179, 21, 23, 3141}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,MO,INA:bbs.example.org,IBN:"
       "24555,"
       "IFC,IFT,ITN,IVM"},
      {"no continuous mail, an IPv4 address, ifcico alone",
       [](SystemDetails& d) {
         InternetOnly(d);
         d.continuousMailFlag = "", d.fileRequestFlag = "XW", d.internetHost = "203.0.113.7";
         d.servicePorts = {{{}, 60179, {}, {}, {}}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XW,INA:203.0.113.7,IFC"},
      {"an IPv6 address in brackets, vmodem on another port",
       [](SystemDetails& d) {
         InternetOnly(d);
         d.internetHost = "[2001:db8::1]", d.servicePorts = {{24554, {}, {}, {}, 3142}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,INA:[2001:db8::1],IBN,IVM:"
       "3142"},
      {"a phone line and binkp",
       [](SystemDetails& d) {
         d.internetHost = "bbs.example.org", d.servicePorts = {{24554, {}, {}, {}, {}}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP,INA:bbs.example.org,"
       "IBN"},
      {"a phone line without error correction, ftp and telnet",
       [](SystemDetails& d) {
         d.errorCorrectionFlag = "", d.modemFlag = "V32,HST", d.internetHost = "bbs.example.org";
         d.servicePorts = {{{}, {}, 21, 23, {}}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V32,HST,INA:bbs.example.org,"
       "IFT,"
       "ITN"},
      {"a host and no service", [](SystemDetails& d) { d.internetHost = "bbs.example.org"; },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP,INA:bbs.example."
       "org"},
      {"ports without a host are not listed",
       [](SystemDetails& d) {
         d.servicePorts = {{24554, {}, {}, {}, {}}};
       },
       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP"},
  };
  for (const Case& c : cases) {
    SystemDetails typed = ExampleOne();
    c.change(typed);
    const NodelistFields prepared = PrepareNodelistFields(typed);
    EXPECT_EQ(ComposeNodelistEntry(prepared), c.line) << c.what;
    EXPECT_EQ(",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example," + prepared.dataNumber + "," +
                  prepared.maxBaudRate + "," + NodelistFlags(prepared),
              c.line)
        << c.what << ": the flags the line ends in";
  }
}

// The host the Internet window takes at its longest fits a line of the shortest
// answers exactly.
TEST(ComposeNodelistEntry, TheLongestHostFitsTheShortestLine) {
  const SystemDetails shortest{
      .systemName = "X",
      .dataNumber = "1-234-678-",
      .sysopName = "X",
      .voiceNumber = "1-234-678-",
      .city = "X",
      .stateCode = "XX",
      .maxBaudRate = "300",
      .modemFlag = "V21",
      .errorCorrectionFlag = "",
      .continuousMailFlag = "",
      .mailOnlyFlag = "",
      .fileRequestFlag = "XA",
      .mailerName = "",
      .internetHost = std::string(63, 'a') + "." + std::string(kLongestHost - 68, 'b') + ".org",
      .servicePorts = {}};
  EXPECT_EQ(ComposeNodelistEntry(PrepareNodelistFields(shortest)).size(), kLongestLine);
}

}  // namespace
}  // namespace vexo::testing
