// The plain face's line: text appended in the charset the other end reads,
// and lines read from it. On a terminal of this machine the terminal's own
// line editing and echo serve, and its settings are never touched; input that
// is not a terminal is written back as it is read, so that what was answered
// stands after its question. A door's caller's line has no line editing: the
// port does Backspace and Enter itself and echoes what is typed, with the
// caller's pty (if it is one) out of its canonical mode meanwhile.
#pragma once

#include <termios.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/TextPort.h"
#include "platform/charsets/InputTranscoder.h"
#include "platform/charsets/OutputCharset.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/terminal/RemoteCaller.h"

namespace vexo {

// Each code page 437 byte as the other end shows it.
using GlyphBytes = std::array<std::string, 256>;

struct LineSettings {
  int inputFd = 0;
  int outputFd = 1;
  std::string lineEnd = "\n";
  GlyphBytes glyphs{};
  // The typed charset into UTF-8, which is then read into code page 437.
  InputTranscoder transcoder{};
  // Input that nobody shows as it is typed: written back line by line.
  bool echoesLines = false;
  // A door's caller's line: the port edits and echoes; a line ended or failed
  // has hung up.
  bool caller = false;
  // Telnet on the caller's line, or nothing.
  std::unique_ptr<LineCodec> codec{};
};

class LinePort final : public TextPort {
 public:
  LinePort(LineSettings settings, SignalSource& signals, Clock& clock);
  ~LinePort() override;
  LinePort(const LinePort&) = delete;
  LinePort& operator=(const LinePort&) = delete;

  void WriteLine(std::string_view text) override;
  void Write(std::string_view text) override;
  void Bell() override;
  Read ReadLine() override { return *ReadLineUntil(std::nullopt); }
  // None when the deadline came first; what was typed so far is kept.
  std::optional<Read> ReadLineUntil(std::optional<Clock::TimePoint> deadline);
  // When a byte last came.
  Clock::TimePoint lastInput() const { return lastInput_; }
  // Ends a line left open and gives the caller's pty its settings back.
  void Finish();

 private:
  std::string Shown(std::string_view cp437) const;
  // The bytes as they go on the line, until it fails; once a signal asks the
  // program to end, for a short while only.
  void Send(std::string_view bytes);
  void SendData(std::string_view data);
  // Takes what has come; false at the end of the input.
  bool Receive();
  // Bytes of the typed charset into code page 437 characters, received.
  void Decode(std::string_view bytes);
  // One character typed on a caller's line, or read on another.
  void Edit(char character);
  void Collect(char character);
  void EndTypedLine();

  LineSettings settings_;
  SignalSource& signals_;
  Clock& clock_;
  termios saved_{};
  bool haveSaved_ = false;
  bool failed_ = false;
  bool atLineStart_ = true;
  bool ended_ = false;
  Clock::TimePoint lastInput_{};
  // UTF-8 bytes not yet a whole character.
  std::string partial_;
  // Characters come and not yet looked at, those of the line being typed,
  // and lines typed and not yet taken.
  std::string received_;
  std::string typing_;
  // What editing the characters taken echoes, sent once they all are.
  std::string echo_;
  std::deque<std::string> lines_;
  bool socket_ = false;
  // A caller's line: an escape sequence being skipped, the CR before an LF.
  int escape_ = 0;
  bool afterReturn_ = false;
};

// The glyphs of the charset the other end reads, without the line-drawing
// set: that takes escape sequences, which plain text never holds.
GlyphBytes PlainGlyphs(const OutputCharset& charset);

}  // namespace vexo
