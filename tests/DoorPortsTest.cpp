// The door's ports as OpenDoor makes them, on a socket the test holds the other
// end of: what an ANSI-BBS caller sees and types, the letter's directory, and the
// call's limits, hang-up and size, all on the test's clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "console/Console.h"
#include "flow/PlainFace.h"
#include "flow/Questionnaire.h"
#include "platform/door/DoorPorts.h"
#include "platform/door/LastWord.h"
#include "platform/drawing/TerminalRows.h"
#include "support/DoorCaller.h"
#include "support/Environment.h"
#include "support/ExpectedScreen.h"
#include "support/FakeClock.h"
#include "support/FakePorts.h"
#include "support/FakeSignals.h"
#include "support/KeyPresses.h"
#include "support/ProgramRun.h"
#include "support/Reading.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace std::string_view_literals;

// What a telnet client answers the door's greeting with, and its size.
std::string ClientAnswers(int columns, int rows) {
  const std::string size = {'\xff', '\xfa', 31, 0, static_cast<char>(columns), 0, static_cast<char>(rows),
                            '\xff', '\xf0'};
  return "\xff\xfd\x01\xff\xfd\x03\xff\xfd\x00\xff\xfb\x00\xff\xfb\x1f"s + size;
}

class DoorOnASocket : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    caller_ = fds[0];
    door_ = fds[1];
    fs::create_directories(Letters());
    call.socket = door_;
  }
  void TearDown() override {
    if (reader_.joinable()) reader_.join();
    close(caller_);
    if (door_ >= 0) close(door_);
  }

  fs::path Letters() const { return directory_ / "letters"; }

  DoorPorts Open(DoorProtocol protocol = DoorProtocol::Telnet, int idleMinutes = 10) {
    const fs::path drop = directory_ / DropFileName(call.format);
    directory_.Write(drop.filename().string(), DropFileText(call));
    options.door = DoorOptions{drop.string(), Letters().string(), idleMinutes, protocol};
    return OpenDoor(options, environment, signals, clock, trace);
  }

  // A fresh line, for the next case of a table.
  void NewLine() {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    close(caller_);
    if (door_ >= 0) close(door_);
    caller_ = fds[0];
    door_ = fds[1];
    call.socket = door_;
  }

  // The caller sends this before the door reads a thing.
  void Send(std::string_view bytes) const {
    ASSERT_EQ(write(caller_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the door has written so far, into the caller's terminal.
  void Take(CallerTerminal& terminal) const {
    char buffer[65536];
    for (ssize_t count; (count = recv(caller_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
      terminal.Receive(std::string_view(buffer, static_cast<std::size_t>(count)));
  }

  // The caller's terminal takes everything the door writes, on a thread of its
  // own so that a long run never waits on a full line, until PlayToEnd closes
  // the door's end. The caller hangs up once its screen shows hangUpAt, when it
  // is given, and at the latest after kLongestCall, so that a door waiting for
  // ever ends all the same.
  void CollectInBackground(CallerTerminal& terminal, std::string hangUpAt = {}) {
    reader_ = std::thread([this, &terminal, hangUpAt] {
      ReadUntil(caller_, std::chrono::steady_clock::now() + kLongestCall, [&](std::string_view piece) {
        terminal.Receive(piece);
        if (!hangUpAt.empty() && terminal.Shows(hangUpAt)) shutdown(caller_, SHUT_WR);
        return false;
      });
      // Once the door has closed its end this changes nothing.
      shutdown(caller_, SHUT_RDWR);
    });
  }
  // Runs the questionnaire on the door's ports to its end, as main does, and
  // gives the line back; by then the caller's terminal has all the door sent.
  ProgramEnd PlayToEnd(DoorPorts& ports, ScreenGrid* lastScreen = nullptr,
                       QuestionnaireSettings settings = {}) {
    ProgramEnd end;
    {
      Console console(*ports.display, *ports.keyboard, *ports.files);
      try {
        RunQuestionnaireWith(console, settings);
      } catch (const ProgramEnd& ended) {
        end = ended;
      }
      console.Finish();
      if (lastScreen != nullptr) *lastScreen = console.grid();
    }
    ports = {};
    close(door_);
    door_ = -1;
    reader_.join();
    return end;
  }

  static constexpr auto kLongestCall = std::chrono::seconds(30);

  RunDirectory directory_{"door"};
  // Only what a case sets decides the colours and the line.
  ScopedEnvironment environment_{"NO_COLOR", "DOOR_SOCKET_FD"};
  Call call;
  PlatformOptions options;
  // None of the BBS's variables: the door's line is the drop file's.
  Environment environment;
  Trace trace;
  FakeSignals signals;
  FakeClock clock;
  int caller_ = -1;
  int door_ = -1;
  std::thread reader_;
};

// Rows 1 to 24 of the screen as a terminal of 24 rows shows them.
std::string TopRowsDifference(const VirtualTerminal& terminal, const ScreenGrid& grid) {
  const ScreenGrid shown = FitToRows(grid, {}, 24).grid;
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (row == 24 && column == 80) continue;
      const Cell& cell = shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      const char32_t expected = GlyphsShown(Cp437Charset(), TerminalCharset::Cp437)[cell.character];
      if (terminal.At(row, column).glyph != expected)
        return "row " + std::to_string(row) + " column " + std::to_string(column);
    }
  return {};
}

struct WholeRun {
  const char* name;
  DoorProtocol protocol;
  int rows;  // the client's, as telnet reports it
};

class WholeApplication : public DoorOnASocket, public ::testing::WithParamInterface<WholeRun> {};

// A whole application as an ANSI-BBS client types it, typed ahead: the screen the
// caller ends with is the model's, the tune is the caller's bell, and the letter
// is the console's own, in a directory of its own named by the time and alias.
TEST_P(WholeApplication, ShowsTheModelAndPutsTheLettersInADirectoryOfItsOwn) {
  const WholeRun& run = GetParam();
  const bool telnet = run.protocol == DoorProtocol::Telnet;
  DoorPorts ports = Open(run.protocol);
  ASSERT_FALSE(ports.refusal) << ports.refusal->reason;
  CallerTerminal terminal({.rows = run.rows, .telnet = telnet, .answers = false});
  // A key no menu takes, for the warning tune.
  const std::string keys = ToFormKeys() + FormKeys() + "x" + MenuKeys() + "y\r";
  Send((telnet ? ClientAnswers(80, run.rows) : "") + terminal.Keys(AnsiBbsKeys(keys)));
  CollectInBackground(terminal);
  ScreenGrid lastScreen;
  const ProgramEnd end = PlayToEnd(ports, &lastScreen);

  EXPECT_EQ(end.signal, 0);
  EXPECT_FALSE(end.failed);
  EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
  if (run.rows == 25) {
    EXPECT_EQ(AnsiBbsScreenDifference(terminal.screen(), lastScreen, ColorMode::Sixteen), "");
  } else {
    EXPECT_EQ(TopRowsDifference(terminal.screen(), lastScreen), "");
  }
  EXPECT_TRUE(terminal.Shows("Thats All She Wrote!"));
  EXPECT_EQ(terminal.screen().bells(), 1);
  // Telnet speaks first, and only then the screen; a raw line carries no telnet.
  if (telnet) {
    EXPECT_EQ(terminal.asked(), (std::set<std::string>{"WILL 0", "WILL 1", "WILL 3", "DO 0", "DO 31"}));
    EXPECT_EQ(terminal.commandsBeforeScreen(), 5);
  } else {
    EXPECT_EQ(terminal.commands(), 0);
  }

  const std::vector<std::string> entries = EntryNames(Letters());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(std::regex_match(entries[0], std::regex("[0-9]{8}-[0-9]{6}-Pat_the_Sysop"))) << entries[0];
  EXPECT_EQ(Slurp(Letters() / entries[0] / "VEXONODE.TXT"), LocalLetter());
  EXPECT_EQ(std::distance(fs::directory_iterator(Letters() / entries[0]), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, WholeApplication,
                         ::testing::Values(WholeRun{"Telnet", DoorProtocol::Telnet, 25},
                                           WholeRun{"TelnetOf24Rows", DoorProtocol::Telnet, 24},
                                           WholeRun{"Raw", DoorProtocol::Raw, 25}),
                         [](const auto& runInfo) { return std::string(runInfo.param.name); });

// The keys of SyncTERM's ANSI-BBS mode and of telnet, as the console gets them:
// Ctrl+C is the PC's byte 3 and no signal, a CP437 letter its byte.
TEST_F(DoorOnASocket, TakesTheKeysAsAnsiBbsClientsSendThem) {
  DoorPorts ports = Open();
  Send(ClientAnswers(80, 25) + "\x1b[A\x1b[K\x1b[V\x1b[U\x1b[@\x1b[11~\x08\x7f\x82\x03" +
       "\xff\xf4\xff\xf7\xff\xff" + std::string("a\r\0b\r\n", 6));
  const std::vector<KeyCode> expected = {KeyCode::Extended(scancode::kUp),
                                         KeyCode::Extended(scancode::kEnd),
                                         KeyCode::Extended(scancode::kPgUp),
                                         KeyCode::Extended(scancode::kPgDn),
                                         KeyCode::Extended(scancode::kIns),
                                         KeyCode::Extended(scancode::kF1),
                                         KeyCode::Character(8),
                                         KeyCode::Character(8),
                                         KeyCode::Character(0x82),
                                         KeyCode::Character(3),
                                         KeyCode::Character(3),
                                         KeyCode::Character(8),
                                         KeyCode::Character(0xff),
                                         KeyCode::Character('a'),
                                         KeyCode::Character(13),
                                         KeyCode::Character('b'),
                                         KeyCode::Character(13)};
  std::vector<KeyCode> keys;
  for (int polls = 0; polls < 100 && keys.size() < expected.size(); ++polls) {
    const KeyPoll poll = ports.keyboard->Poll();
    ASSERT_NE(poll.status, KeyPoll::Status::Signal);
    if (poll.status == KeyPoll::Status::Key) {
      EXPECT_EQ(poll.mark, KeyPoll::Mark::Plain);
      keys.push_back(poll.code);
    } else {
      ports.keyboard->AwaitInput();
    }
  }
  EXPECT_EQ(keys, expected);
}

// Both limits are told on the last row a minute before they end the door (a
// short idle limit halfway), a key puts the idle one back, and the end is the
// program's own, without the letter. The sysop's --minutes bounds the drop
// file's (ENiGMA's fixed 546), never lengthens it.
TEST_F(DoorOnASocket, TheTimeLeftAndTheIdleLimitAreToldAndEndTheDoor) {
  struct Case {
    int minutesLeft;
    int callMinutes;
    int idleMinutes;
    std::chrono::seconds warnedAfter;
    std::string_view warning;
    std::string_view end;
  };
  const Case cases[] = {
      {3, 0, 10, 120s, "One minute of your time is left: then the door closes.",
       "Your time is up: the door closes."},
      {546, 3, 10, 120s, "One minute of your time is left: then the door closes.",
       "Your time is up: the door closes."},
      {2, 30, 10, 60s, "One minute of your time is left: then the door closes.",
       "Your time is up: the door closes."},
      {30, 0, 1, 30s, "No key for a while: unless one comes soon, the door closes.",
       "No key for too long: the door closes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    FakeClock caseClock;
    call.minutesLeft = c.minutesLeft;
    const fs::path drop = directory_ / DropFileName(call.format);
    directory_.Write(drop.filename().string(), DropFileText(call));
    options.door =
        DoorOptions{drop.string(), Letters().string(), c.idleMinutes, DoorProtocol::Raw, c.callMinutes};
    const auto callStart = caseClock.Now();
    DoorPorts ports = OpenDoor(options, environment, signals, caseClock, trace);
    CallerTerminal terminal({.rows = 25, .telnet = false, .answers = false});
    Console console(*ports.display, *ports.keyboard, *ports.files);
    console.WriteText("The questionnaire");
    // DOOR32.SYS tells no size and this caller answers no question: the door
    // shows 24 rows, and lays its notices on the 24th.
    const auto lastRow = [&] {
      Take(terminal);
      const std::string text = terminal.Text();
      std::size_t at = 0;
      for (int row = 1; row < 24; ++row) at = text.find('\n', at) + 1;
      return text.substr(at, text.find('\n', at) + 1 - at);
    };
    EXPECT_FALSE(console.PollKey());
    caseClock.Advance(c.warnedAfter - 1s);
    EXPECT_FALSE(console.PollKey());
    EXPECT_EQ(lastRow(), "\n");
    caseClock.Advance(1s);
    EXPECT_FALSE(console.PollKey());
    EXPECT_NE(lastRow().find(c.warning), std::string::npos) << lastRow();
    if (c.idleMinutes == 1) {
      // A key: the idle limit starts again, and its warning goes.
      Send("k");
      EXPECT_EQ(console.PollKey(), KeyCode::Character('k'));
      EXPECT_EQ(lastRow(), "\n");
      caseClock.Advance(c.warnedAfter);
      EXPECT_FALSE(console.PollKey());
      EXPECT_NE(lastRow().find(c.warning), std::string::npos);
    }
    // No wait for a key lasts past the end: the test's clock stops there.
    const auto before = caseClock.Now();
    bool ended = false;
    try {
      for (int waits = 0; waits < 10; ++waits) console.WaitForKeyCode();
    } catch (const ProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.signal, 0);
      EXPECT_FALSE(end.failed);
    }
    EXPECT_TRUE(ended);
    // The end's notice was shown and stayed kLastWordHold, no key coming, before
    // the end: the time counted from the call's start, the idle limit from the last key.
    EXPECT_NE(lastRow().find(c.end), std::string::npos) << lastRow();
    const auto minutes =
        std::chrono::minutes(c.callMinutes > 0 ? std::min(c.minutesLeft, c.callMinutes) : c.minutesLeft);
    if (c.idleMinutes == 1)
      EXPECT_EQ(caseClock.Now() - before, 30s + kLastWordHold);
    else
      EXPECT_EQ(caseClock.Now() - callStart, minutes + kLastWordHold);
    console.Finish();
    EXPECT_NE(lastRow().find(c.end), std::string::npos) << lastRow();
    EXPECT_TRUE(terminal.screen().errors().empty());
  }
}

// A caller without ANSI reads the same limits in lines of their own, each
// once, and the time's end ends the plain face as it does the screen: by no
// signal, without the letter; Enter at a wait puts the idle limit back.
TEST_F(DoorOnASocket, APlainCallersLimitsAreSaidInLinesOfTheirOwn) {
  struct Case {
    int minutesLeft;
    int idleMinutes;
    std::string typed;
    std::chrono::minutes lasted;
    std::vector<std::string_view> said;
  };
  const Case cases[] = {
      {3,
       10,
       "",
       3min,
       {"One minute of your time is left: then the door closes.", "Your time is up: the door closes."}},
      {30,
       2,
       "\r",
       2min,
       {"No key for a while: unless one comes soon, the door closes.",
        "No key for too long: the door closes."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said.front());
    FakeClock caseClock;
    call.ansi = false;
    call.minutesLeft = c.minutesLeft;
    const fs::path drop = directory_ / DropFileName(call.format);
    directory_.Write(drop.filename().string(), DropFileText(call));
    options.door = DoorOptions{drop.string(), Letters().string(), c.idleMinutes, DoorProtocol::Raw};
    DoorPorts ports = OpenDoor(options, environment, signals, caseClock, trace);
    ASSERT_TRUE(ports.text);
    Send(c.typed);
    CallerTerminal terminal({.rows = 60, .telnet = false, .answers = false});
    ProgramEnd end;
    {
      Console console(*ports.display, *ports.keyboard, *ports.files);
      PlainFace face(console, *ports.text);
      try {
        RunQuestionnaireOn(console, face, {});
      } catch (const ProgramEnd& ended) {
        end = ended;
      }
      console.Finish();
    }
    Take(terminal);
    EXPECT_EQ(end.signal, 0);
    EXPECT_FALSE(end.failed);
    // The end's line stayed kLastWordHold, no key coming, before the end.
    EXPECT_EQ(caseClock.Elapsed(), c.lasted + kLastWordHold);
    const std::string shown = terminal.Text();
    std::size_t at = 0;
    for (const std::string_view line : c.said) {
      at = shown.find("\n" + std::string(line) + "\n", at);
      EXPECT_NE(at, std::string::npos) << line << "\n" << shown;
    }
    EXPECT_EQ(shown.find(c.said.front(), shown.find(c.said.front()) + 1), std::string::npos) << "said once";
    EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
    EXPECT_TRUE(EntryNames(Letters()).empty());
  }
}

// A hang-up at the review, after the letter was written: the door ends at
// once, as for SIGHUP, and leaves no letter, no directory and no hidden file.
// On the real clock, which the test's would run past the call's time while the
// caller is about to hang up, and without the explosions, which it would wait for.
TEST_F(DoorOnASocket, AHangUpAtTheReviewLeavesNoLetterAndNoDirectory) {
  options.animation = false;
  const fs::path drop = directory_ / DropFileName(call.format);
  directory_.Write(drop.filename().string(), DropFileText(call));
  options.door = DoorOptions{drop.string(), Letters().string(), 10, DoorProtocol::Telnet};
  DoorPorts ports = OpenDoor(options, environment, signals, SystemClock(), trace);
  CallerTerminal terminal({.rows = 25, .telnet = true, .answers = false});
  Send(ClientAnswers(80, 25) + terminal.Keys(AnsiBbsKeys(PassKeys())));
  CollectInBackground(terminal, "Is all of the Above Correct?");
  const ProgramEnd end = PlayToEnd(ports);
  EXPECT_EQ(end.signal, SIGHUP);
  EXPECT_TRUE(terminal.Shows("Is all of the Above Correct?")) << terminal.Text();
  EXPECT_TRUE(EntryNames(Letters()).empty());
}

// The time running out at the review ends the run as a hang-up does, but by no
// signal; and a letter refused with N goes before that.
TEST_F(DoorOnASocket, TheTimeRunningOutAtTheReviewLeavesNoLetter) {
  for (const std::string review : {"", "n\r"}) {
    SCOPED_TRACE(review);
    call.minutesLeft = 5;
    DoorPorts ports = Open();
    CallerTerminal terminal({.rows = 25, .telnet = true, .answers = false});
    Send(ClientAnswers(80, 25) + terminal.Keys(AnsiBbsKeys(PassKeys() + review)));
    CollectInBackground(terminal);
    const ProgramEnd end = PlayToEnd(ports);
    EXPECT_EQ(end.signal, 0);
    EXPECT_FALSE(end.failed);
    EXPECT_TRUE(terminal.Shows("Your time is up: the door closes.")) << terminal.Text();
    EXPECT_TRUE(EntryNames(Letters()).empty());
    NewLine();
  }
}

// The caller's first report of its size, at once or once the first screen is
// up, is the size it had all along: where the door drew for that size the
// screen is drawn once, nothing after it; where it drew for 24 rows of a caller
// of 25, only the 25th row comes after.
TEST_F(DoorOnASocket, TheCallersFirstReportOfItsSizeDrawsOnlyWhatItShowsDifferently) {
  struct Case {
    const char* what;
    DropFileFormat format;  // DOOR.SYS's page length 25, or DOOR32.SYS's no size
    int reportedRows;
    bool atOnce;           // the report before the door's first screen, or after it
    int rowsWrittenAfter;  // the rows drawn on once the report has come
  };
  const Case cases[] = {
      {"a page length of 25, 25 rows told at once", DropFileFormat::DoorSys, 25, true, 0},
      {"a page length of 25, 25 rows told after the first screen", DropFileFormat::DoorSys, 25, false, 0},
      {"no size, 24 rows told after the first screen", DropFileFormat::Door32Sys, 24, false, 0},
      {"no size, 25 rows told after the first screen", DropFileFormat::Door32Sys, 25, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    call.format = c.format;
    call.pageLength = 25;
    if (c.atOnce) Send(ClientAnswers(80, c.reportedRows));
    DoorPorts ports = Open();
    CallerTerminal terminal({.rows = c.reportedRows, .telnet = true, .answers = false});
    {
      Console console(*ports.display, *ports.keyboard, *ports.files);
      // A window on the black the door clears to.
      console.ClearScreen();
      console.SetColors(15, 1);
      for (int row = 5; row <= 20; ++row) {
        console.PlaceCursor(row, 10);
        console.WriteText(std::string(60, ' '));
      }
      console.PlaceCursor(12, 30);
      console.WriteText("The questionnaire");
      EXPECT_FALSE(console.PollKey());
      Take(terminal);
      terminal.TakeWrittenCells();
      if (!c.atOnce) Send(ClientAnswers(80, c.reportedRows));
      for (int polls = 0; polls < 3; ++polls) EXPECT_FALSE(console.PollKey());
      Take(terminal);
      std::set<int> rows;
      for (const auto& [row, column] : terminal.TakeWrittenCells()) rows.insert(row);
      EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.rowsWrittenAfter));
      if (c.rowsWrittenAfter == 1) {
        EXPECT_EQ(*rows.begin(), 25);
      }
      const std::string wrong =
          c.reportedRows == 25
              ? AnsiBbsScreenDifference(terminal.screen(), console.grid(), ColorMode::Sixteen)
              : TopRowsDifference(terminal.screen(), console.grid());
      EXPECT_EQ(wrong, "");
      EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
    }
    ports = {};
    NewLine();
  }
}

// The caller's closing waits for a key within the idle limit: a caller who
// never comes back is given back to the BBS when it ends, by no signal, and
// the letter is the sysop's all the same.
TEST_F(DoorOnASocket, TheIdleLimitEndsTheClosingsWaitAndTheLetterStays) {
  options.animation = false;
  DoorPorts ports = Open(DoorProtocol::Telnet, 1);
  CallerTerminal terminal({.rows = 25, .telnet = true, .answers = false});
  Send(ClientAnswers(80, 25) + terminal.Keys(AnsiBbsKeys(PassKeys() + "y\r")));
  CollectInBackground(terminal);
  const auto before = clock.Now();
  const ProgramEnd end = PlayToEnd(ports, nullptr, {.closing = Closing::Caller});
  EXPECT_EQ(end.signal, 0);
  EXPECT_FALSE(end.failed);
  EXPECT_GE(clock.Now() - before, 1min);
  EXPECT_TRUE(terminal.Shows("Your application is kept here for the sysop of this BBS.")) << terminal.Text();
  EXPECT_TRUE(terminal.Shows("No key for too long: the door closes.")) << terminal.Text();
  EXPECT_EQ(EntryNames(Letters()).size(), 1u);
}

// A caller smaller than 80x24 is shown what it needs and has, with no key named
// to leave by (its line has none), and gets the screen back once it grows.
TEST_F(DoorOnASocket, ACallerTooSmallIsToldTheSizeUntilItGrows) {
  DoorPorts ports = Open();
  Console console(*ports.display, *ports.keyboard, *ports.files);
  console.WriteText("The questionnaire");
  Send(ClientAnswers(60, 20));
  for (int polls = 0; polls < 3; ++polls) EXPECT_FALSE(console.PollKey());
  CallerTerminal small({.rows = 20, .telnet = true, .answers = false});
  Take(small);
  EXPECT_TRUE(small.Shows("It is now 60 columns by 20 rows.\n\n"));
  EXPECT_FALSE(small.Shows("Press"));
  Send(ClientAnswers(80, 25).substr(15));
  for (int polls = 0; polls < 3; ++polls) EXPECT_FALSE(console.PollKey());
  CallerTerminal grown({.rows = 25, .telnet = true, .answers = false});
  Take(grown);
  EXPECT_TRUE(grown.Shows("The questionnaire"));
  EXPECT_TRUE(grown.screen().errors().empty());
}

}  // namespace
}  // namespace vexo::testing
