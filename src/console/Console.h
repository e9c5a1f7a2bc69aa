// The DOS machine as the program sees it: the 80x25 colour text screen with its
// cursor, the keyboard, the speaker, one BIOS byte and the output file. The screen
// is a model; the ports show it, supply the keys and keep the files.
//
// The calls marked "Ends the run" may end it: they do all of that end first (the
// fatal report, the output file closed or given up) and then throw ProgramEnd,
// which only main catches. Every other call returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/FatalError.h"
#include "console/FileSystem.h"
#include "console/Ports.h"
#include "console/ScreenGrid.h"
#include "console/Tune.h"

namespace vexo {

class Console {
 public:
  Console(Display& display, Keyboard& keyboard, FileSystem& files);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen.
  void ClearScreen();
  // Ends the run: a colour out of range, with the report "Illegal function call".
  void SetColors(int foreground, int background);
  // Ends the run: a place off the screen, with the report "Illegal function call".
  void PlaceCursor(int row, int column);
  void WriteText(std::string_view text);
  void WriteLine(std::string_view text);
  // Writes character by character, wrapping at column 80, without the fit test.
  void WriteCharacters(std::string_view text);
  void EndLine();
  void SetCursorShape(CursorShape shape);
  // Moves the cursor like PlaceCursor, but also to column 81, the pending wrap.
  // Ends the run as PlaceCursor does.
  void SetCursorPosition(int row, int column);
  // Shows the screen as one frame of an animation (window explosions).
  void ShowAnimationFrame();

  // Keyboard, speaker, BIOS.
  // What a key is waited for. In an answer line the end of redirected input is the
  // fatal report "Input past end of file" and the terminal's interrupt character
  // is the break key; at any other wait the end of input ends the program quietly
  // and the interrupt character ends it as SIGINT would.
  enum class KeyWait { Key, AnswerLine };
  // The key's character, or 0 for a key without one. Ends the run as
  // WaitForKeyCode does.
  std::uint8_t WaitForKey();
  // Ends the run at the end of the input, a hang-up, the call's time over, an
  // ending signal, or the interrupt or quit character outside an answer line.
  KeyCode WaitForKeyCode(KeyWait wait = KeyWait::Key);
  // Returns at once: the key, or none when no key is waiting. Ends the run as
  // WaitForKeyCode does.
  std::optional<KeyCode> PollKey();
  // Blocks until a key may be waiting, so that a caller of PollKey need not spin.
  void AwaitInput();
  void Beep();
  // Ends the run: a tune the notation does not allow, with "Illegal function call".
  void PlayTune(std::string_view tune);
  std::uint8_t ReadBiosByte(std::uint16_t position);
  static std::string UpperCase(std::string_view text);

  // The output file. Until it is flushed or closed the name keeps what it held
  // before; from then on it holds everything written. Each of these ends the run
  // with the fatal report of a file operation that fails.
  void CreateTextFile(const std::string& name);
  void WriteFileText(std::string_view text);
  void WriteFileLine(std::string_view text);
  // Hands everything written so far to the disk, under the file's name.
  void FlushTextFile();
  void CloseTextFile();
  // Closes the output file and gives its name back what it held before
  // CreateTextFile: the older file, or nothing.
  void WithdrawTextFile();

  // Ends of the program, each the run's end: each closes the output file and
  // throws ProgramEnd.
  [[noreturn]] void EndProgram();
  [[noreturn]] void Fail(Failure failure, FailurePlace place);
  // The break key while a line is typed: "*Break*" has been written; the
  // report's last two steps follow.
  [[noreturn]] void Break();
  // The end of the input where a wait of that kind found it: in an answer line
  // the fatal report "Input past end of file", at any other wait the program's
  // quiet end. For the plain face's lines, which no poll reads.
  [[noreturn]] void EndAtEndOfInput(KeyWait wait);
  // A signal that asks the program to end came where no key was polled (the
  // plain face's lines): ends as a poll that saw it would; 0 for the end of a
  // door's call.
  [[noreturn]] void EndBySignal(int signal) { Terminate(signal); }
  // Called once by main after the program has ended: shows the last screen
  // and gives the terminal back. False when the last screen could not be shown.
  // Never ends the run: it is over by then.
  bool Finish();

  // The name shown after "module " in a fatal report while a scope is alive.
  class ModuleScope {
   public:
    ModuleScope(Console& console, std::string_view name);
    ~ModuleScope();
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;

   private:
    Console& console_;
    std::string_view previous_;
  };

  // The model as it stands: the cursor for the answer line and the review, all of
  // it for tests.
  const ScreenGrid& grid() const { return grid_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  CursorShape cursorShape() const { return shape_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  // Counts the scrolls of rows 1 to 24, so that a caller can follow text that moved.
  std::uint64_t scrollCount() const { return scrolls_; }

 private:
  void PutCharacter(std::uint8_t character);
  void Scroll();
  void Present();
  KeyPoll PollOrEnd(KeyWait wait = KeyWait::Key);
  // Ends the run where the poll asks for it: a hang-up, the call's time over, an
  // ending signal, or a marked key at a wait that is not an answer line.
  void EndIfAsked(const KeyPoll& poll, KeyWait wait);
  [[noreturn]] void Terminate(int signal);
  void CloseQuietly();
  CursorState VisibleCursor() const;
  void Changed() { ++revision_; }

  Display& display_;
  Keyboard& keyboard_;
  FileSystem& files_;
  ScreenGrid grid_{};
  int row_ = 1;
  int column_ = 1;
  CursorShape shape_ = CursorShape::Hidden;
  int foreground_ = 7;
  int background_ = 0;
  std::uint8_t attribute_ = MakeAttribute(7, 0);
  TuneSettings tune_;
  std::string pendingFileText_;
  std::string_view module_ = "VEXONODE";
  std::string report_;
  std::uint64_t scrolls_ = 0;
  std::uint64_t revision_ = 1;
  std::uint64_t presented_ = 0;
  bool finished_ = false;
};

}  // namespace vexo
