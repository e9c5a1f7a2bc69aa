// The far side of a door as the tests play it: the drop file a BBS writes for a
// call, and the caller's ANSI-BBS terminal program on the line, with its side
// of telnet, its keys and the screen it shows.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bbs/DropFile.h"
#include "support/VirtualTerminal.h"

namespace vexo::testing {

// What the BBS writes about the call.
struct Call {
  DropFileFormat format = DropFileFormat::Door32Sys;
  bool ansi = true;
  // The telnet socket's descriptor in the door (DOOR32.SYS comm type 2,
  // DOOR.SYS's COM0:SOCKETn); -1 for the standard streams.
  int socket = -1;
  int minutesLeft = 30;
  // DOOR.SYS's page length; 0 writes none.
  int pageLength = 25;
  int node = 1;
  long baud = 38400;
  std::string firstName = "Pat";
  std::string lastName = "Example";
  // DOOR32.SYS and a DOOR.SYS of 52 lines have one; DORINFO1.DEF gives the name.
  std::string alias = "Pat the Sysop";
};

std::string DropFileName(DropFileFormat format);
// The file as the BBS packages write it, lines ended by CR LF.
std::string DropFileText(const Call& call);
// The 52 lines of a DOOR.SYS as the GAP layout has them, for a test to change
// single lines of.
std::vector<std::string> DoorSysLines(const Call& call);
// The alias the door takes from that file.
std::string AliasOf(const Call& call);

// The letter SampleApplicant's answers give at a local console.
std::string LocalLetter();

// The PC's keys a door caller types for the sample applicant's whole
// application: its pass, "Y" at the review, then back to the BBS, the closing
// menu's second item.
std::string CallerPassKeys();

// A script of the PC's keys (SampleApplicant's) as an ANSI-BBS client sends them.
std::string AnsiBbsKeys(std::string_view pcKeys);

// The caller's end of the line: what the door sends goes to a terminal of the
// caller's rows; with telnet, the client's side of the negotiation is played.
class CallerTerminal {
 public:
  struct Settings {
    int rows = 25;
    bool telnet = true;
    // The client answers the terminal's questions (cursor position, status).
    bool answers = true;
    // How the client's telnet sends Enter.
    std::string enter = std::string("\r\0", 2);
  };
  explicit CallerTerminal(Settings settings);

  // Takes the door's bytes as they come off the line; returns what the client
  // sends back at once: its telnet answers and its terminal's.
  std::string Receive(std::string_view wire);
  // The keys as the client puts them on the line.
  std::string Keys(std::string_view keys) const;

  const VirtualTerminal& screen() const { return screen_; }
  // The cells written since the last call, 1-based (row, column).
  std::set<std::pair<int, int>> TakeWrittenCells() { return screen_.TakeWrittenCells(); }
  // Row by row, blanks at the ends of rows left out, rows ended by LF.
  std::string Text() const;
  bool Shows(std::string_view text) const { return Text().find(text) != std::string::npos; }
  // The telnet options the door asked for, as "WILL 1", "DO 31".
  const std::set<std::string>& asked() const { return asked_; }
  // The telnet commands the line carried (on a line without telnet, each byte
  // IAC, which such a line never carries), and how many came before the first
  // byte for the screen.
  int commands() const { return commands_; }
  int commandsBeforeScreen() const { return screenStarted_ ? commandsBeforeScreen_ : commands_; }

 private:
  std::string Negotiate(unsigned char verb, unsigned char option);

  Settings settings_;
  VirtualTerminal screen_;
  std::set<std::string> asked_;
  // A telnet command cut between two reads.
  std::string command_;
  int commands_ = 0;
  int commandsBeforeScreen_ = 0;
  bool screenStarted_ = false;
};

}  // namespace vexo::testing
