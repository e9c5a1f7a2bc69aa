// The real program as a door, started the way each BBS starts one: every drop
// file, on a pty, on pipes and on a socket, typed by an ANSI-BBS caller; the
// caller's hang-up; and the set-ups it cannot serve.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <set>

#include "netmail/NetmailPacket.h"
#include "platform/door/DoorPorts.h"
#include "platform/door/LastWord.h"
#include "support/DoorCaller.h"
#include "support/DoorProcess.h"
#include "support/ProgramRun.h"
#include "support/Reading.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct DoorWay {
  const char* name;
  DropFileFormat format;
  CallerLine line;
  // Telnet on the socket the drop file names; otherwise the caller's bytes as they are.
  bool telnet;
  // The BBS's TERM, which says nothing of the caller.
  const char* term;
};
void PrintTo(const DoorWay& way, std::ostream* out) { *out << way.name; }

class DoorProgram : public ::testing::TestWithParam<DoorWay> {
 protected:
  void SetUp() override { fs::create_directories(Letters()); }

  fs::path Letters() const { return directory_ / "letters"; }

  // The drop file for the call, and the command line and environment that name it.
  DoorCall Prepare(const Call& call, const DoorWay& way) const {
    const std::string dropFile = DropFileName(call.format);
    directory_.Write(dropFile, DropFileText(call));
    DoorCall door;
    door.arguments = {"--door", (directory_ / dropFile).string(), "--letters", Letters().string()};
    // As ENiGMA's args name its server's port.
    if (way.line == CallerLine::Connect)
      door.arguments.insert(door.arguments.end(), {"--connect", "127.0.0.1:{srvPort}"});
    door.environment = {std::string("TERM=") + way.term};
    // A socket the drop file does not name is named in the environment.
    if (way.line == CallerLine::Socket && !way.telnet)
      door.environment.push_back("DOOR_SOCKET_FD=" + std::to_string(kDoorSocketFd));
    door.line = way.line;
    return door;
  }

  RunDirectory directory_{"door-program"};
};

Call CallFor(const DoorWay& way) {
  Call call;
  call.format = way.format;
  // The socket's number in the drop file; DOOR_SOCKET_FD names it otherwise.
  if (way.telnet && way.line != CallerLine::Pty && way.line != CallerLine::Pipes) call.socket = kDoorSocketFd;
  return call;
}

// A whole application: the letter is the local console's, in a directory of its
// own named by the time and the caller's alias, and the door ends by itself.
TEST_P(DoorProgram, AWholeApplicationGivesTheLocalLetterInADirectoryOfItsOwn) {
  const DoorWay& way = GetParam();
  const Call call = CallFor(way);
  DoorCall door = Prepare(call, way);
  CallerTerminal terminal({.rows = 25, .telnet = way.telnet, .answers = false});
  door.typeAfter = "Hit Any Key to Continue";
  door.keys = terminal.Keys(AnsiBbsKeys(CallerPassKeys()));
  const DoorEnd end = RunDoorProcess(directory_.path(), door, terminal);

  EXPECT_EQ(end.status, 0) << end.errors;
  EXPECT_EQ(end.errors, "");
  // Whatever TERM says, the caller gets code page 437, and never an LF without
  // a CR (the terminal's errors), which its kind of client may not agree on.
  EXPECT_TRUE(terminal.Shows("\u2554\u2561 Thats All She Wrote! \u255e\u2550")) << terminal.Text();
  EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
  const std::vector<std::string> entries = EntryNames(Letters());
  ASSERT_EQ(entries.size(), 1u);
  std::string alias = AliasOf(call);
  std::replace(alias.begin(), alias.end(), ' ', '_');
  EXPECT_TRUE(std::regex_match(entries[0], std::regex("[0-9]{8}-[0-9]{6}-" + alias))) << entries[0];
  EXPECT_EQ(Slurp(Letters() / entries[0] / "VEXONODE.TXT"), LocalLetter());
  // A BBS that relays its socket reads it alone: every key reached the door through it.
  if (way.line == CallerLine::Relayed) {
    EXPECT_EQ(end.relayed, AnsiBbsKeys(CallerPassKeys()));
  }
}

// The caller hangs up in the middle of the form: the door ends at once, as
// SIGHUP ends the program, and leaves nothing in the letters directory.
TEST_P(DoorProgram, AHangUpEndsTheDoorAtOnceAndLeavesNothing) {
  const DoorWay& way = GetParam();
  DoorCall door = Prepare(CallFor(way), way);
  CallerTerminal terminal({.rows = 25, .telnet = way.telnet, .answers = false});
  door.typeAfter = "Hit Any Key to Continue";
  door.keys = terminal.Keys(AnsiBbsKeys(ToFormKeys() + "Half Done BBS\r"));
  door.hangUpAfter = "What is The Phone Number of";
  const DoorEnd end = RunDoorProcess(directory_.path(), door, terminal);

  EXPECT_EQ(end.status, 128 + SIGHUP) << end.errors;
  EXPECT_LT(end.afterHangUp, 2s);
  EXPECT_TRUE(EntryNames(Letters()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DoorProgram,
    ::testing::Values(
        DoorWay{"Door32SysOnAPty", DropFileFormat::Door32Sys, CallerLine::Pty, false, "xterm"},
        DoorWay{"DoorSysOnPipes", DropFileFormat::DoorSys, CallerLine::Pipes, false, "dumb"},
        DoorWay{"DorInfoOnAPty", DropFileFormat::DorInfo, CallerLine::Pty, false, "pc3"},
        DoorWay{"Door32SysOnItsTelnetSocket", DropFileFormat::Door32Sys, CallerLine::Socket, true,
                "ansi-bbs"},
        DoorWay{"DoorSysOnItsTelnetSocket", DropFileFormat::DoorSys, CallerLine::Socket, true, "ansi-bbs"},
        DoorWay{"DoorSocketFd", DropFileFormat::Door32Sys, CallerLine::Socket, false, "xterm"},
        // The drop file names the socket: the door must find which line the caller is on.
        DoorWay{"MagickaRelaysItsSocketThroughAPty", DropFileFormat::Door32Sys, CallerLine::Relayed, true,
                "xterm"},
        DoorWay{"ASocketBesideTheSysopsConsole", DropFileFormat::Door32Sys, CallerLine::SocketBesideConsole,
                true, "xterm"},
        DoorWay{"EnigmaSocketModeDoor32Sys", DropFileFormat::Door32Sys, CallerLine::Connect, false, "xterm"},
        DoorWay{"EnigmaSocketModeDoorSys", DropFileFormat::DoorSys, CallerLine::Connect, false, "xterm"},
        DoorWay{"EnigmaSocketModeDorInfo", DropFileFormat::DorInfo, CallerLine::Connect, false, "xterm"}),
    [](const auto& wayInfo) { return std::string(wayInfo.param.name); });

// A whole application with --netmail and --on-letter: the closing says where
// the application went and offers the letter, which the caller reads page by
// page; only a key on the last page gives the caller back. The packet lands
// beside the letter in the caller's own directory, and the sysop's command
// runs once, with both paths. What happens after the letter is kept is the
// same on every line: one is tried.
class DoorDelivery : public DoorProgram {};

TEST_P(DoorDelivery, TheCallerIsToldWhereItWentAndGivenBackAfterAKeyAndTheSysopIsToldOnce) {
  const DoorWay& way = GetParam();
  DoorCall door = Prepare(CallFor(way), way);
  const std::string ran = (directory_ / "ran").string();
  door.arguments.insert(door.arguments.end(),
                        {"--netmail=1:217", "--on-letter",
                         "printf '%s\\n' \"$1\" \"$2\" >> " + ran + "; touch " + ran + ".done"});
  CallerTerminal terminal({.rows = 25, .telnet = way.telnet, .answers = false});
  door.typeAfter = "Hit Any Key to Continue";
  door.keys = terminal.Keys(AnsiBbsKeys(PassKeys() + "y\r"));
  door.then = {{"Show Me My Letter", terminal.Keys("\r")},
               {"Hit Any Key to See More of Your Letter", terminal.Keys(" ")},
               // The door waits for this key, however long it takes.
               {"Hit Any Key to Return to the BBS", terminal.Keys(" "), 700ms}};
  door.timeFrom = "Hit Any Key to Return to the BBS";
  // The closing, then the letter's first page and its last.
  const std::vector<std::string> shown = {
      "It has also been sent as netmail to the host, 1:217/0,",
      ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP",
      "Awaiting your Response,"};
  std::set<std::string> seen;
  door.watch = [&](const CallerTerminal& screen) {
    for (const std::string& text : shown)
      if (screen.Shows(text)) seen.insert(text);
  };
  const DoorEnd end = RunDoorProcess(directory_.path(), door, terminal);

  EXPECT_EQ(end.status, 0) << end.errors;
  for (const std::string& text : shown) EXPECT_TRUE(seen.contains(text)) << text;
  EXPECT_GE(end.sinceShown, 700ms);
  const std::vector<std::string> entries = EntryNames(Letters());
  ASSERT_EQ(entries.size(), 2u);
  const std::string caller = entries[0] == "VEXONODE.LOG" ? entries[1] : entries[0];
  const fs::path own = fs::canonical(Letters() / caller);
  EXPECT_EQ(Slurp(own / "VEXONODE.TXT"), LocalLetter());
  const std::string packet = Slurp(own / "VEXONODE.PKT");
  EXPECT_TRUE(packet.starts_with(std::string("\xff\xff\x00\x00", 4))) << "from node -1 to node 0";
  EXPECT_NE(packet.find(kApplicationSubject), std::string::npos);
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(ran + ".done"); }, 10s));
  EXPECT_EQ(Slurp(ran), (own / "VEXONODE.TXT").string() + "\n" + (own / "VEXONODE.PKT").string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(ATelnetCaller, DoorDelivery,
                         ::testing::Values(DoorWay{"Door32SysOnItsTelnetSocket", DropFileFormat::Door32Sys,
                                                   CallerLine::Socket, true, "ansi-bbs"}),
                         [](const auto& wayInfo) { return std::string(wayInfo.param.name); });

// The caller sends the whole application, its "Y" last, and hangs up in the
// same moment, as a caller on a slow link or a busy machine does: the door
// takes every key that came before the hang-up, and the letter is there,
// whole. (On a pty the kernel itself throws away what the door had not read
// when the BBS hangs up.)
class DoorHangUp : public DoorProgram {};

TEST_P(DoorHangUp, KeysSentBeforeTheHangUpStillGiveTheLetter) {
  const DoorWay& way = GetParam();
  DoorCall door = Prepare(CallFor(way), way);
  CallerTerminal terminal({.rows = 25, .telnet = way.telnet, .answers = false});
  door.typeAfter = "Hit Any Key to Continue";
  door.keys = terminal.Keys(AnsiBbsKeys(PassKeys() + "y\r"));
  door.hangUpWithKeys = true;
  const DoorEnd end = RunDoorProcess(directory_.path(), door, terminal);

  // The closing's menu hears the hang-up.
  EXPECT_EQ(end.status, 128 + SIGHUP) << end.errors;
  EXPECT_LT(end.afterHangUp, 5s);
  const std::vector<std::string> entries = EntryNames(Letters());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(Slurp(Letters() / entries[0] / "VEXONODE.TXT"), LocalLetter());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLineButAPty, DoorHangUp,
    ::testing::Values(DoorWay{"DoorSysOnPipes", DropFileFormat::DoorSys, CallerLine::Pipes, false, "dumb"},
                      DoorWay{"Door32SysOnItsTelnetSocket", DropFileFormat::Door32Sys, CallerLine::Socket,
                              true, "ansi-bbs"},
                      DoorWay{"DoorSocketFd", DropFileFormat::Door32Sys, CallerLine::Socket, false, "xterm"}),
    [](const auto& wayInfo) { return std::string(wayInfo.param.name); });

// What the door cannot serve ends it before anything is drawn: a mistake in the
// BBS's set-up in one line on stderr, as for the command line, with no control
// byte of the paths it names.
TEST(DoorSetUp, WhatTheDoorCannotServeIsSaidInOneLine) {
  struct Case {
    const char* name;
    bool writeDropFile;
    // Under the test's directory.
    std::string letters;
    std::string errors;  // the start of stderr
    std::vector<std::string> more = {};
  };
  const Case cases[] = {
      {"no drop file", false, "letters", "vexonode: --door: "},
      {"no parent of the letters directory", true, "gone/letters", "vexonode: --letters: "},
      {"control bytes in the letters directory's path", true, "\x1b[2J\x1b]0;x\x07/letters",
       "vexonode: --letters: $'"},
      // No name looked up unless the sysop says so.
      {"a name",
       true,
       "letters",
       "vexonode: --connect: bbs.example.org is a name",
       {"--connect=bbs.example.org:7001"}},
      // Port 9 of the loopback, where nothing listens here.
      {"no server",
       true,
       "letters",
       "vexonode: --connect: 127.0.0.1:9: Connection refused",
       {"--connect=127.0.0.1:9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory directory("door-set-up");
    if (c.writeDropFile) directory.Write("DOOR32.SYS", DropFileText(Call{}));
    DoorCall door;
    door.arguments = {"--door", (directory / "DOOR32.SYS").string(), "--letters",
                      (directory / c.letters).string()};
    door.arguments.insert(door.arguments.end(), c.more.begin(), c.more.end());
    door.line = CallerLine::Pipes;
    CallerTerminal terminal({.rows = 25, .telnet = false, .answers = false});
    const DoorEnd end = RunDoorProcess(directory.path(), door, terminal);
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(terminal.Text(), std::string(25, '\n'));
    EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
    EXPECT_TRUE(end.errors.starts_with(c.errors)) << end.errors;
    EXPECT_EQ(std::count(end.errors.begin(), end.errors.end(), '\n'), 1) << end.errors;
    EXPECT_EQ(std::count_if(end.errors.begin(), end.errors.end(),
                            [](char byte) { return byte >= 0 && byte < 0x20 && byte != '\n'; }),
              0)
        << end.errors;
    if (c.more.empty()) {
      EXPECT_FALSE(fs::exists(directory / c.letters));
    }
  }
}

// The README's letters directory need not be there: the first door makes it,
// the BBS user's own and not the world's, and every later one uses it.
TEST(DoorSetUp, TheLettersDirectoryIsMadeWhenItIsMissing) {
  RunDirectory directory("door-letters-made");
  Call call;
  call.socket = kDoorSocketFd;
  directory.Write("DOOR32.SYS", DropFileText(call));
  const fs::path letters = directory / "vexonode";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    DoorCall door;
    door.arguments = {"--door", (directory / "DOOR32.SYS").string(), "--letters", letters.string()};
    door.line = CallerLine::Socket;
    CallerTerminal terminal({.rows = 25, .telnet = true, .answers = false});
    door.typeAfter = "Hit Any Key to Continue";
    door.keys = terminal.Keys(AnsiBbsKeys(CallerPassKeys()));
    const DoorEnd end = RunDoorProcess(directory.path(), door, terminal);
    EXPECT_EQ(end.status, 0) << end.errors;
    EXPECT_TRUE(terminal.Shows("Thats All She Wrote!")) << terminal.Text();
    EXPECT_EQ(EntryNames(letters).size(), static_cast<std::size_t>(run));
  }
  struct stat status {};
  ASSERT_EQ(::stat(letters.c_str(), &status), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(status.st_mode & 07777, 0750u & ~mask);
  EXPECT_EQ(status.st_uid, ::geteuid());
}

}  // namespace
}  // namespace vexo::testing
