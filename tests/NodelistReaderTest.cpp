// The lines the program writes, read by a nodelist reader of its own: crashmail's
// crashlist indexes a nodelist that holds them, and crashgetnode must find each
// node with the name, location, sysop, phone, speed and flags of its line.
// Skipped where crashmail is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "output/NodelistEntry.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

// The shell's command -v ends with status 0 when it finds the program, and std::system then
// returns 0. Its output is thrown away.
bool Installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The empty text before a leading comma counts as a field, so in ",-1,Blue_Lagoon_BBS" the name is
// at index 2. Location, sysop, phone and speed follow at 3 to 6, the flags from 7 on.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream split(line);
  for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
  return fields;
}

// What crashgetnode says after a label: "Flags: XA,CM".
std::string Said(const std::string& output, const std::string& label) {
  // The newline in the search text makes the label match at the start of a line only, so the
  // caller puts one in front of the output for the sake of its first line.
  const std::size_t at = output.find("\n" + label + ": ");
  if (at == std::string::npos) return "(not said)";
  // The 3 covers the newline, the colon and the blank: for "Flags" the value starts 8 characters
  // after the match.
  const std::size_t start = at + label.size() + 3;
  // If no newline follows, find gives npos and the count becomes huge; substr then stops at the
  // end of the text.
  return output.substr(start, output.find('\n', start) - start);
}

// Number, speed, modem and error correction switch together on phone, so a node without a number
// gets speed 300 and no modem flags.
SystemDetails Answers(const char* host, ServicePorts ports, bool phone) {
  const Applicant applicant;
  SystemDetails d{.systemName = applicant.systemName,
                  .dataNumber = phone ? applicant.dataNumber : "",
                  .sysopName = applicant.sysopName,
                  .voiceNumber = applicant.voiceNumber,
                  .city = applicant.city,
                  .stateCode = applicant.stateCode,
                  .maxBaudRate = phone ? "9600" : "300",
                  .modemFlag = phone ? "V32" : "",
                  .errorCorrectionFlag = phone ? "V42" : "",
                  .continuousMailFlag = "CM",
                  .mailOnlyFlag = "",
                  .fileRequestFlag = "XA",
                  .mailerName = "",
                  .internetHost = host,
                  .servicePorts = ports};
  return d;
}

TEST(NodelistReader, CrashmailFindsEveryNodeWithItsFieldsAndFlags) {
  if (!Installed("crashlist") || !Installed("crashgetnode")) GTEST_SKIP() << "crashmail is not installed";
  RunDirectory directory("nodelist");

  // The real program's Internet node, as a sysop types it.
  directory.Write("keys", ToFormKeys() +
                              "Blue Lagoon BBS\r\rPat Example\r1-217-555-0199\rSpringfield\rIL\r " +
                              "\r\r\r" + "bbs.example.org\ry\rn\rn\r2323\rn\r " + "y\r");
  ASSERT_EQ(RunProgram(directory.path(), "--internet < keys > screen.txt"), 0);
  const std::string letter = Slurp(directory / "VEXONODE.TXT");
  // The line is found by its beginning after a line end. Adding 2 skips that CR and LF, and the
  // next pair ends the line.
  const std::size_t at = letter.find("\r\n,-1,");
  ASSERT_NE(at, std::string::npos) << letter;
  std::vector<std::string> lines = {letter.substr(at + 2, letter.find("\r\n", at + 2) - at - 2)};
  // Five composed lines join the program's own, so the list holds nodes 1 to 6.
  for (const SystemDetails& answers : {Answers("bbs.example.org", {{24554, {}, {}, 2323, {}}}, false),
                                       Answers("203.0.113.7", {{24555, 60179, 21, 23, 3141}}, false),
                                       Answers("[2001:db8::1]", {{{}, {}, {}, {}, 3142}}, false),
                                       Answers("bbs.example.org", {{24554}}, true), Answers("", {}, true)})
    lines.push_back(ComposeNodelistEntry(PrepareNodelistFields(answers)));

  // A coordinator lists each under a number of its own.
  std::string nodelist =
      ";A VEXOLIST for Friday, January 1, 2027 -- Day number 001 : 00000\r\n"
      "Zone,1,VEXO_Zone,Springfield_IL,Zed_Coordinator,-Unpublished-,300,CM,INA:zc.example.org,IBN\r\n"
      "Host,100,VEXO_Net,Springfield_IL,Nat_Host,1-217-555-0100,9600,CM,XA,V32,V42\r\n";
  // Dropping the first three characters, ",-1", leaves the rest from its comma on, so the first
  // line becomes ",1,Blue_Lagoon_BBS,...". Under Zone 1 and Host 100 that is node 1:100/1.
  for (std::size_t node = 0; node < lines.size(); ++node) {
    ASSERT_TRUE(lines[node].starts_with(",-1,")) << lines[node];
    nodelist += "," + std::to_string(node + 1) + lines[node].substr(3) + "\r\n";
  }
  directory.Write("VEXOLIST.001", nodelist + "\x1a");
  directory.Write("cmnodelist.prefs", "VEXOLIST\n");
  // Single quotes keep a path with blanks together as one argument in the shell.
  const std::string dir = "'" + directory.path().string() + "'";
  // The index must exist before crashgetnode can look anything up. A program that hangs is stopped
  // after 20 seconds and fails the test through its exit status.
  ASSERT_EQ(std::system(("timeout 20 crashlist " + dir + " > /dev/null").c_str()), 0);

  for (std::size_t node = 0; node < lines.size(); ++node) {
    const std::string found = directory.path() / ("node" + std::to_string(node + 1));
    const std::string command =
        "timeout 20 crashgetnode 1:100/" + std::to_string(node + 1) + " " + dir + " > '" + found + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << lines[node];
    const std::string output = "\n" + Slurp(found);
    const std::vector<std::string> fields = Fields(lines[node]);
    // Index 7 is read below without a further check, so a shorter line has to stop the test here.
    ASSERT_GE(fields.size(), 8u) << lines[node];
    SCOPED_TRACE(lines[node]);
    // The closing .0 keeps 1:100/1 from matching a longer node number such as 1:100/10.
    EXPECT_NE(output.find("Node 1:100/" + std::to_string(node + 1) + ".0"), std::string::npos) << output;
    EXPECT_EQ(Said(output, "Name"), fields[2]);
    EXPECT_EQ(Said(output, "Location"), fields[3]);
    EXPECT_EQ(Said(output, "Sysop"), fields[4]);
    EXPECT_EQ(Said(output, "Phone"), fields[5]);
    EXPECT_EQ(Said(output, "Baud"), fields[6]);
    // Puts the flags split at commas back into one text, since crashgetnode prints them on a
    // single line.
    std::string flags = fields[7];
    for (std::size_t flag = 8; flag < fields.size(); ++flag) flags += "," + fields[flag];
    EXPECT_EQ(Said(output, "Flags"), flags);
  }
  // The loop shows that crashmail reads back what a line holds, not that the typed keys led to the
  // right line. This comparison covers that for the program's own entry.
  EXPECT_EQ(lines.front(),
            ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,INA:bbs.example.org,IBN,"
            "ITN:2323");
}

}  // namespace
}  // namespace vexo::testing
