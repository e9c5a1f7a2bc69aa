// What the user may choose about the way the program meets the terminal: the
// choices of the command line, handed to the platform once at start.
#pragma once

#include <optional>
#include <string>

namespace vexo {

// The bytes the screen is written in.
enum class Charset {
  Auto,  // from the locale
  Utf8,
  Cp437,  // the PC's own bytes, for terminals with a PC font
  Ascii,  // the line-drawing set where the terminal has one, ASCII stand-ins otherwise
};

// How the menu's warning tune is heard.
enum class SoundChoice {
  Auto,     // tones at the machine's own terminal, the bell elsewhere
  Speaker,  // tones whenever a sound device opens
  Bell,
  Off,
};

// What a batch run writes for its last screen.
enum class ScreenDump {
  Text,  // 25 lines of UTF-8
  Ansi,  // code page 437 bytes with colour codes, as ANSI art
};

// The bytes of the letter's text.
enum class LetterCharset {
  Cp437,  // the PC's own, as a DOS message editor reads them
  Utf8,
};

// What the socket of a door's drop file carries.
enum class DoorProtocol {
  Telnet,  // the caller's telnet client: the door negotiates and speaks telnet
  Raw,     // the caller's bytes as they are: a BBS's SSH or RLogin passthru
};

// Where a door takes its caller's line when the drop file names a socket while
// standard input and output are a terminal.
enum class LineChoice {
  Auto,    // where the caller's terminal answers (LineProbe.h)
  Stdio,   // the terminal: the BBS relays the socket itself
  Socket,  // the socket: the terminal is not the caller's
};

// The BBS's server that hands a door its caller's line when the door connects
// (ENiGMA's socket mode): a host as given and a port.
struct ConnectTarget {
  std::string host;
  int port = 0;
  // The sysop's word that the host may be a name to look up.
  bool remote = false;
  friend bool operator==(const ConnectTarget&, const ConnectTarget&) = default;
};

// What the questionnaire is shown on.
enum class FaceChoice {
  Auto,   // the full screen, or plain text where ACCESSIBLE asks for it or the terminal cannot place the
          // cursor
  Plain,  // --plain: lines of text for a screen reader
  None,   // --answers: no screen at all
};

// A door of a bulletin-board system: the caller, the line and the time left come
// from the drop file the BBS wrote.
struct DoorOptions {
  std::string dropFile;
  // Each caller's letter goes in a directory of its own under this one.
  std::string lettersDirectory = ".";
  // A caller idle this long ends the door.
  int idleMinutes = 10;
  DoorProtocol protocol = DoorProtocol::Telnet;
  // The most minutes a call may last, whatever the drop file says; 0: the drop
  // file's alone.
  int callMinutes = 0;
  // Set when the door connects to the BBS for its caller's line.
  std::optional<ConnectTarget> connect = std::nullopt;
  LineChoice line = LineChoice::Auto;
  friend bool operator==(const DoorOptions&, const DoorOptions&) = default;
};

struct PlatformOptions {
  Charset charset = Charset::Auto;
  bool monochrome = false;
  bool animation = true;
  SoundChoice sound = SoundChoice::Auto;
  ScreenDump screenDump = ScreenDump::Text;
  // Where the trace of what the terminal was asked and answered goes; empty for none.
  std::string trace;
  LetterCharset letterCharset = LetterCharset::Cp437;
  FaceChoice face = FaceChoice::Auto;
  // --dump-answers: standard output carries the answers at the end, and
  // nothing else of the run.
  bool answersOnOutput = false;
  // Set when the program runs as a door.
  std::optional<DoorOptions> door;
};

}  // namespace vexo
