// A scripted keyboard, a display that records what it was asked to show and
// files kept in memory, so that everything above the ports runs without a
// terminal or a disk.
#pragma once

#include <csignal>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/FileSystem.h"
#include "console/Keys.h"
#include "console/Outbox.h"
#include "console/Ports.h"
#include "console/TextPort.h"

namespace vexo::testing {

class ScriptedKeyboard final : public Keyboard {
 public:
  // Every byte is a key, except that 0 takes the next byte as its scan code; a
  // 0 at the end, without one, is no key yet, as on a stream.
  void Type(std::string_view bytes);
  void Key(KeyCode code) { entries_.push_back({code, 0, KeyPoll::Mark::Plain}); }
  // The terminal's interrupt character: the break key, elsewhere SIGINT.
  void Interrupt() { entries_.push_back({KeyCode::Character(character::kBreak), 0, KeyPoll::Mark::Break}); }
  void Extended(std::uint8_t scan) { Key(KeyCode::Extended(scan)); }
  // After the keys typed so far, polls report no key this many times.
  void Idle(int count) { entries_.push_back({{}, count, KeyPoll::Mark::Plain}); }
  // Once the keys are used up, polls report this instead of the end of input.
  void EndAfterKeys(KeyPoll end) { end_ = end; }
  void SignalAfterKeys(int signal) { EndAfterKeys(KeyPoll::EndingSignal(signal)); }

  KeyPoll Poll() override;
  void AwaitInput() override {
    ++awaits;
    trace += 'w';
  }
  bool IsRedirected() const override { return redirected; }

  bool redirected = true;
  int polls = 0;
  int awaits = 0;
  // What the console asked, in order: '.' a poll that found no key, 'k' one that
  // took a key, 'e' one that found the end of input or a signal, 'w' a wait.
  std::string trace;
  std::size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    KeyCode code;
    int idlePolls = 0;
    KeyPoll::Mark mark = KeyPoll::Mark::Plain;
  };
  std::deque<Entry> entries_;
  KeyPoll end_ = KeyPoll::Ending(KeyPoll::Status::EndOfInput);
};

// True when the console waited once after every poll that found no key and
// never waited without such a poll: it neither spins nor blocks on a key it has.
bool WaitsOnceAfterEachEmptyPoll(std::string_view trace);

class RecordingDisplay final : public Display {
 public:
  void Present(const ScreenGrid& grid, const CursorState& cursor) override;
  void PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) override;
  void Bell() override { ++bells; }
  void Sound(const TuneSchedule& schedule) override { tunes.push_back(schedule); }
  std::uint8_t ReadBiosByte(std::uint16_t position) override;
  bool IsRedirected() const override { return redirected; }
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override;

  bool color = true;
  bool redirected = true;
  int bells = 0;
  int presents = 0;
  std::vector<TuneSchedule> tunes;
  std::vector<ScreenGrid> animationFrames;
  CursorState lastCursor;
  std::vector<CursorState> presentedCursors;
  bool finished = false;
};

// The plain face's port with the lines typed ahead: what it is told to write,
// and each line it hands out after it, goes to a transcript, as a terminal
// that echoes shows them.
class ScriptedLines final : public TextPort {
 public:
  // Each line of the text, ended by LF or by the text's end, is one typed line.
  void Type(std::string_view text);
  // Where the next line would be read, the run must end: a hang-up, the call's
  // time over, or the signal that asks it.
  void EndBy(Read::Status status, int signal = 0) { reads_.push_back({.status = status, .signal = signal}); }

  void WriteLine(std::string_view text) override;
  void Write(std::string_view text) override;
  void Bell() override;
  Read ReadLine() override;

  std::string transcript;
  int bells = 0;
  std::size_t pending() const { return reads_.size(); }

 private:
  std::deque<Read> reads_;
};

// Each name's content in memory, the output file kept as the disk keeps it: the
// name holds what it held before until the first Commit, and Withdraw gives
// that back. A failure set for a call is the error number that call returns.
class FakeFileSystem final : public FileSystem {
 public:
  int Create(const std::string& name) override;
  int Append(std::string_view bytes) override;
  int Commit() override;
  int Close() override;
  int Withdraw() override;
  void Abandon() override;
  bool IsOpen() const override { return open_; }

  std::map<std::string, std::string> files;
  struct Failures {
    int create = 0;
    int append = 0;
    int commit = 0;
    int close = 0;
    int withdraw = 0;
  };
  Failures fail;

 private:
  bool open_ = false;
  bool placed_ = false;
  std::string name_;
  std::string written_;
  std::optional<std::string> older_;
};

// Keeps each letter it is handed, and whether the files still had it open
// then, and answers as told.
class RecordingOutbox final : public Outbox {
 public:
  explicit RecordingOutbox(const FileSystem* files = nullptr) : files_(files) {}
  LetterSent Send(const KeptLetter& letter) override {
    letters.push_back(letter);
    if (files_ != nullptr) openAtSend.push_back(files_->IsOpen());
    return answer;
  }

  LetterSent answer;
  std::vector<KeptLetter> letters;
  std::vector<bool> openAtSend;

 private:
  const FileSystem* files_;
};

}  // namespace vexo::testing
