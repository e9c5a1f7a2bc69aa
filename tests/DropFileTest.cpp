#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bbs/DropFile.h"
#include "platform/door/DropFileReading.h"
#include "support/DoorCaller.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

std::string Describe(const DropFile& file) {
  constexpr const char* kComm[] = {"local", "serial", "telnet"};
  return std::string(FormatName(file.format)) + " comm=" + kComm[static_cast<int>(file.commType)] +
         " handle=" + std::to_string(file.commHandle) + " baud=" + std::to_string(file.baud) + " bbs=[" +
         file.bbsName + "] sysop=[" + file.sysopName + "] real=[" + file.realName + "] alias=[" + file.alias +
         "] from=[" + file.location + "] level=" + std::to_string(file.securityLevel) +
         " minutes=" + std::to_string(file.minutesLeft) +
         (file.emulation == Emulation::Ansi ? " ansi" : " ascii") +
         " rows=" + std::to_string(file.pageLength) + " node=" + std::to_string(file.nodeNumber) +
         " record=" + std::to_string(file.userRecord);
}

std::string Lines(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(end);
  return text;
}

DropFile Door32(CommType comm, long handle, long baud, std::string bbs, long record, std::string real,
                std::string alias, int level, int minutes, Emulation emulation, int node) {
  DropFile file;
  file.format = DropFileFormat::Door32Sys;
  file.commType = comm;
  file.commHandle = handle;
  file.baud = baud;
  file.bbsName = std::move(bbs);
  file.userRecord = record;
  file.realName = std::move(real);
  file.alias = std::move(alias);
  file.securityLevel = level;
  file.minutesLeft = minutes;
  file.emulation = emulation;
  file.nodeNumber = node;
  return file;
}

// A 52-line DOOR.SYS of node 3 at 57600 bit/s; the tests change single lines.
std::vector<std::string> DoorSys52() {
  testing::Call call;
  call.format = DropFileFormat::DoorSys;
  call.minutesLeft = 59;
  call.pageLength = 24;
  call.node = 3;
  call.baud = 57600;
  call.alias = "Pat";
  return testing::DoorSysLines(call);
}

struct GoodCase {
  const char* what;
  std::string path;
  std::string contents;
  DropFile expected;
};

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases;
  // Synchronet, socket I/O, a native door: LF line ends, its version as the BBS id.
  cases.push_back({"door32 telnet socket", "/sbbs/node3/door32.sys",
                   Lines({"2", "5", "57600", "Synchronet BBS for Linux Version 3.20a", "7", "Pat Example",
                          "Pat", "50", "59", "1", "3"},
                         "\n"),
                   Door32(CommType::Telnet, 5, 57600, "Synchronet BBS for Linux Version 3.20a", 7,
                          "Pat Example", "Pat", 50, 59, Emulation::Ansi, 3)});
  // ENiGMA: telnet with no handle (the door is on a pty), CR LF.
  cases.push_back(
      {"door32 telnet without a handle", "DOOR32.SYS",
       Lines({"2", "-1", "115200", "Fox Den BBS", "3", "Pat Example", "Pat", "10", "546", "1", "2"}),
       Door32(CommType::Telnet, -1, 115200, "Fox Den BBS", 3, "Pat Example", "Pat", 10, 546, Emulation::Ansi,
              2)});
  // A local session: whatever line 2 holds is no handle.
  cases.push_back(
      {"door32 local", "door32.sys",
       Lines({"0", "0", "38400", "Mystic 1.12", "1", "James Coyle", "g00r00", "255", "58", "0", "1"}),
       Door32(CommType::Local, -1, 38400, "Mystic 1.12", 1, "James Coyle", "g00r00", 255, 58,
              Emulation::Ascii, 1)});
  // RIP and the others fall back to ANSI; no node line, blanks around values,
  // one name missing and a control byte in the other.
  cases.push_back(
      {"door32 ragged", "door32.sys",
       Lines({" 1 ", "4\t", "19200 ", " BBS ", "x", "", " Pat\x1b[2J ", "x", "30", "3"}),
       Door32(CommType::Serial, 4, 19200, "BBS", 0, "Pat[2J", "Pat[2J", 0, 30, Emulation::Ansi, 0)});

  DropFile doorSys;
  doorSys.format = DropFileFormat::DoorSys;
  doorSys.commType = CommType::Serial;
  doorSys.baud = 57600;
  doorSys.nodeNumber = 3;
  doorSys.realName = "Pat Example";
  doorSys.alias = "Pat";
  doorSys.location = "Springfield, IL";
  doorSys.securityLevel = 50;
  doorSys.minutesLeft = 59;
  doorSys.pageLength = 24;
  doorSys.userRecord = 7;
  doorSys.sysopName = "The Sysop";
  cases.push_back({"door.sys 52 lines", "DOOR.SYS", Lines(DoorSys52()), doorSys});

  std::vector<std::string> lines = DoorSys52();
  lines.resize(31);
  lines[0] = "COM0:";
  lines[17] = "0";  // no seconds given: the minutes stand
  lines[19] = "NG";
  DropFile shortSys = doorSys;
  shortSys.commType = CommType::Local;
  shortSys.emulation = Emulation::Ascii;
  shortSys.alias = "Pat Example";
  shortSys.sysopName = "";
  cases.push_back({"door.sys 31 lines, local, no graphics", "door.sys", Lines(lines), shortSys});

  // A BBS that writes 255 minutes beside the true 600 seconds.
  lines = DoorSys52();
  lines[17] = "600";
  lines[18] = "255";
  lines[0] = "COM0:SOCKET9";
  lines[19] = "7E";
  DropFile fixedMinutes = doorSys;
  fixedMinutes.minutesLeft = 10;
  fixedMinutes.commType = CommType::Telnet;
  fixedMinutes.commHandle = 9;
  fixedMinutes.emulation = Emulation::Ascii;
  cases.push_back({"door.sys seconds, socket, 7-bit", "DOOR.SYS", Lines(lines), fixedMinutes});

  DropFile dorInfo;
  dorInfo.format = DropFileFormat::DorInfo;
  dorInfo.commType = CommType::Serial;
  dorInfo.baud = 57600;
  dorInfo.bbsName = "FOX DEN BBS";
  dorInfo.sysopName = "THE SYSOP";
  dorInfo.realName = "PAT EXAMPLE";
  dorInfo.alias = "PAT EXAMPLE";
  dorInfo.location = "SPRINGFIELD, IL";
  dorInfo.securityLevel = 50;
  dorInfo.minutesLeft = 59;
  dorInfo.nodeNumber = 3;
  // Synchronet writes twelve lines, all in capitals.
  cases.push_back({"dorinfo twelve lines", "/sbbs/node3/DORINFO3.DEF",
                   Lines({"FOX DEN BBS", "THE", "SYSOP", "COM1", "57600 BAUD,N,8,1", "0", "PAT", "EXAMPLE",
                          "SPRINGFIELD, IL", "1", "50", "59"}),
                   dorInfo});
  // ENiGMA writes the first word of a name on both lines, and 2 for ANSI.
  DropFile oneWord = dorInfo;
  oneWord.bbsName = "Fox Den BBS";
  oneWord.sysopName = "Sysop";
  oneWord.realName = oneWord.alias = "Pat";
  oneWord.location = "";
  oneWord.nodeNumber = 0;
  oneWord.baud = 57600;
  cases.push_back({"dorinfo one-word names", "dorinfoa.def",
                   Lines({"Fox Den BBS", "Sysop", "Sysop", "COM1", "57600", "0", "Pat", "Pat", "", "2", "50",
                          "59", "-1"}),
                   oneWord});
  DropFile noLastName = oneWord;
  noLastName.bbsName = "MaximusNG BBS";
  noLastName.sysopName = "Kevin Morgan";
  noLastName.realName = noLastName.alias = "JOHN";
  noLastName.location = "Portland, OR";
  noLastName.baud = 38400;
  noLastName.commType = CommType::Local;
  noLastName.securityLevel = 30;
  noLastName.minutesLeft = 45;
  noLastName.nodeNumber = 1;
  cases.push_back({"dorinfo, no last name", "node01/Dorinfo1.Def",
                   Lines({"MaximusNG BBS", "Kevin", "Morgan", "COM0", "38400 BAUD,N,8,1", "0", "JOHN", "NLN",
                          "Portland, OR", "1", "30", "45", "-1"},
                         "\n"),
                   noLastName});
  DropFile localInfo = dorInfo;
  localInfo.commType = CommType::Local;
  localInfo.emulation = Emulation::Ascii;
  localInfo.nodeNumber = 1;
  cases.push_back({"dorinfo local ascii", "dorinfo1.def",
                   Lines({"FOX DEN BBS", "THE", "SYSOP", "COM0", "57600 BAUD,N,8,1", "0", "PAT", "EXAMPLE",
                          "SPRINGFIELD, IL", "0", "50", "59", "-1"}),
                   localInfo});

  // A name that says nothing: the lines tell which format it is.
  DropFile byContents = doorSys;
  cases.push_back({"door.sys under another name", "node3.drop", Lines(DoorSys52()), byContents});
  return cases;
}

TEST(DropFile, ReadsWhatEachBbsWrites) {
  for (const GoodCase& c : GoodCases()) {
    const DropFileResult result = ParseDropFile(c.path, c.contents);
    ASSERT_TRUE(result.file) << c.what << ": " << result.error;
    EXPECT_EQ(Describe(*result.file), Describe(c.expected)) << c.what;
    EXPECT_EQ(*result.file, c.expected) << c.what;
  }
}

TEST(DropFile, LineEndsAndTrailingLinesChangeNothing) {
  for (const GoodCase& c : GoodCases()) {
    std::string lineFeedsOnly;
    for (const char byte : c.contents)
      if (byte != '\r') lineFeedsOnly += byte;
    for (const std::string& variant : {lineFeedsOnly, c.contents + "\r\n\r\n", c.contents + "\x1a",
                                       lineFeedsOnly.substr(0, lineFeedsOnly.size() - 1)}) {
      const DropFileResult result = ParseDropFile(c.path, variant);
      ASSERT_TRUE(result.file) << c.what << ": " << result.error;
      EXPECT_EQ(*result.file, c.expected) << c.what;
    }
  }
}

TEST(DropFile, RecognisesNamesInAnyCase) {
  struct NameCase {
    const char* path;
    std::optional<DropFileFormat> format;
  };
  const NameCase cases[] = {
      {"DOOR32.SYS", DropFileFormat::Door32Sys},
      {"/sbbs/node1/door32.sys", DropFileFormat::Door32Sys},
      {"Door.Sys", DropFileFormat::DoorSys},
      {"node2/DORINFO1.DEF", DropFileFormat::DorInfo},
      {"dorinfo9.def", DropFileFormat::DorInfo},
      {"DORINFOF.DEF", DropFileFormat::DorInfo},
      {"dorinfo0.def", DropFileFormat::DorInfo},
      {"dorinfo.def", std::nullopt},
      {"dorinfo10.def", std::nullopt},
      {"door32.sys.bak", std::nullopt},
      {"door32.sys/", std::nullopt},
      {"chain.txt", std::nullopt},
  };
  for (const NameCase& c : cases) EXPECT_EQ(FormatFromName(c.path), c.format) << c.path;
}

TEST(DropFile, SaysInOneLineWhatIsWrong) {
  struct BadCase {
    std::string path;
    std::string contents;
    std::string error;
  };
  std::vector<std::string> graphics = DoorSys52();
  graphics[19] = "COLOR";
  std::vector<std::string> port = DoorSys52();
  port[0] = "LOCAL";
  const BadCase cases[] = {
      {"door32.sys", Lines(DoorSys52()),
       "door32.sys: line 1 (comm type) reads \"COM1:\"; expected 0 (local), 1 (serial) or 2 (telnet)"},
      {"door32.sys", "", "door32.sys: has 0 lines; a DOOR32.SYS file has 11"},
      {"DOOR32.SYS", "2\r\n", "DOOR32.SYS: has 1 line; a DOOR32.SYS file has 11"},
      {"node1/DOOR32.SYS", Lines({"2", "5", "57600"}),
       "node1/DOOR32.SYS: has 3 lines; a DOOR32.SYS file has 11"},
      {"door32.sys", Lines({"2", "socket", "0", "BBS", "1", "Pat", "Pat", "10", "59", "1", "1"}),
       "door32.sys: line 2 (comm handle) reads \"socket\"; expected a number"},
      {"door32.sys", Lines({"2", "5", "0", "BBS", "1", "Pat", "Pat", "10", "-5", "1", "1"}),
       "door32.sys: line 9 (minutes left) reads \"-5\"; expected a number of minutes"},
      {"door32.sys", Lines({"2", "5", "0", "BBS", "1", "Pat", "Pat", "10", "99999999999", "1", "1"}),
       "door32.sys: line 9 (minutes left) reads \"99999999999\"; expected a number of minutes"},
      {"door32.sys", Lines({"2", "5", "0", "BBS", "1", "Pat", "Pat", "10", "59", "ANSI", "1"}),
       "door32.sys: line 10 (emulation) reads \"ANSI\"; expected 0 (ASCII) or 1 (ANSI)"},
      {"DOOR.SYS", Lines(graphics),
       "DOOR.SYS: line 20 (graphics mode) reads \"COLOR\"; expected GR (ANSI), NG or 7E"},
      {"DOOR.SYS", Lines(port),
       "DOOR.SYS: line 1 (COM port) reads \"LOCAL\"; expected COM0 for a local caller or COM1 and up"},
      {"DOOR.SYS", Lines({"COM1:", "2400"}), "DOOR.SYS: has 2 lines; a DOOR.SYS file has 31 or 52"},
      {"DORINFO1.DEF",
       Lines({"BBS", "A", "B", "COM1", "2400", "0", "Pat", "X", "Here", "1", "10", "\x01\x9f"}),
       "DORINFO1.DEF: line 12 (minutes left) reads \"?\"; expected a number of minutes"},
      {"notes.txt", "Dear sysop,\nhere is my letter.\n",
       "notes.txt: not a DOOR32.SYS, DOOR.SYS or DORINFO1.DEF drop file"},
  };
  for (const BadCase& c : cases) {
    const DropFileResult result = ParseDropFile(c.path, c.contents);
    EXPECT_FALSE(result.file) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

class DropFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("vexonode-drop-" + std::to_string(::getpid()));
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }
  std::string Write(const std::string& name, const std::string& contents) {
    const std::string path = (directory_ / name).string();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }
  fs::path directory_;
};

TEST_F(DropFileOnDisk, ReadsTheFileOrSaysWhyNot) {
  const std::string good =
      Write("door32.sys", Lines({"2", "5", "57600", "BBS", "7", "Pat", "Pat", "50", "59", "1", "3"}));
  const DropFileResult read = ReadDropFile(good);
  ASSERT_TRUE(read.file) << read.error;
  EXPECT_EQ(read.file->commHandle, 5);

  const std::string missing = (directory_ / "DOOR.SYS").string();
  EXPECT_EQ(ReadDropFile(missing).error, missing + ": No such file or directory");
  EXPECT_EQ(ReadDropFile(directory_.string()).error,
            directory_.string() + ": is a directory, not a drop file");
  const std::string huge = Write("DOOR.SYS", std::string(kLargestDropFile + 1, '\n'));
  EXPECT_EQ(ReadDropFile(huge).error, huge + ": is larger than a drop file (65536 bytes at most)");
  EXPECT_EQ(ReadDropFile("/dev/null").error, "/dev/null: is not a regular file");
}

}  // namespace
}  // namespace vexo
