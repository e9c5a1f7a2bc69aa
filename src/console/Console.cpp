#include "console/Console.h"

#include <csignal>
#include <utility>

namespace vexo {
namespace {

std::uint16_t Pair(int high, int low) {
  return static_cast<std::uint16_t>(((high & 0xFF) << 8) | (low & 0xFF));
}

std::uint16_t ErrorDetail(int error) { return static_cast<std::uint16_t>(error & 0xFFFF); }

// The signal a marked key stands for wherever it is not typed into an answer line.
int SignalOf(KeyPoll::Mark mark) { return mark == KeyPoll::Mark::Break ? SIGINT : SIGQUIT; }

}  // namespace

Console::Console(Display& display, Keyboard& keyboard, FileSystem& files)
    : display_(display), keyboard_(keyboard), files_(files) {}

Console::~Console() {
  try {
    Finish();
  } catch (...) {
    // The terminal is given back by the display's own destructor then.
  }
}

void Console::ClearScreen() {
  for (auto& line : grid_) line.fill(Cell{' ', attribute_});
  row_ = 1;
  column_ = 1;
  Changed();
}

void Console::SetColors(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    Fail(Failure::IllegalFunctionCall, {Operation::SetColors, Pair(foreground, background)});
  foreground_ = foreground;
  background_ = background;
  attribute_ = MakeAttribute(foreground, background);
}

void Console::PlaceCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns)
    Fail(Failure::IllegalFunctionCall, {Operation::PlaceCursor, Pair(row, column)});
  SetCursorPosition(row, column);
}

void Console::SetCursorPosition(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns + 1)
    Fail(Failure::IllegalFunctionCall, {Operation::PlaceCursor, Pair(row, column)});
  row_ = row;
  column_ = column;
  Changed();
}

void Console::WriteText(std::string_view text) {
  const auto room = static_cast<std::size_t>(kScreenColumns + 1 - column_);
  if (text.size() > room && column_ != 1) EndLine();
  WriteCharacters(text);
}

void Console::WriteLine(std::string_view text) {
  WriteText(text);
  EndLine();
}

void Console::WriteCharacters(std::string_view text) {
  for (const char character : text) PutCharacter(static_cast<std::uint8_t>(character));
}

void Console::PutCharacter(std::uint8_t character) {
  if (column_ > kScreenColumns) EndLine();
  grid_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
      Cell{character, attribute_};
  ++column_;
  Changed();
}

void Console::EndLine() {
  column_ = 1;
  if (row_ == kScreenRows) row_ = kScrollingRows;
  if (row_ == kScrollingRows)
    Scroll();
  else
    ++row_;
  Changed();
}

void Console::Scroll() {
  for (std::size_t row = 0; row + 1 < kScrollingRows; ++row) grid_[row] = grid_[row + 1];
  grid_[kScrollingRows - 1].fill(Cell{' ', attribute_});
  ++scrolls_;
}

void Console::SetCursorShape(CursorShape shape) {
  if (shape_ == shape) return;
  shape_ = shape;
  Changed();
}

CursorState Console::VisibleCursor() const {
  return CursorState{row_, column_ > kScreenColumns ? kScreenColumns : column_, shape_};
}

void Console::Present() {
  if (presented_ == revision_) return;
  display_.Present(grid_, VisibleCursor());
  presented_ = revision_;
}

void Console::ShowAnimationFrame() {
  display_.PresentAnimationFrame(grid_, VisibleCursor());
  presented_ = revision_;
}

KeyPoll Console::PollOrEnd(KeyWait wait) {
  KeyPoll poll = keyboard_.Poll();
  if (poll.status == KeyPoll::Status::EndOfInput) EndAtEndOfInput(wait);
  EndIfAsked(poll, wait);
  return poll;
}

void Console::EndAtEndOfInput(KeyWait wait) {
  if (wait == KeyWait::AnswerLine) Fail(Failure::InputPastEndOfFile, {Operation::ReadLine, 0});
  EndProgram();
}

void Console::EndIfAsked(const KeyPoll& poll, KeyWait wait) {
  switch (poll.status) {
    case KeyPoll::Status::Key:
      if (poll.mark != KeyPoll::Mark::Plain && wait != KeyWait::AnswerLine) Terminate(SignalOf(poll.mark));
      return;
    case KeyPoll::Status::HangUp: Terminate(SIGHUP);
    // The call's own end: no letter, and no signal to die of.
    case KeyPoll::Status::TimeOver: Terminate(0);
    case KeyPoll::Status::Signal: Terminate(poll.signal);
    case KeyPoll::Status::None:
    case KeyPoll::Status::EndOfInput: return;
  }
}

std::uint8_t Console::WaitForKey() { return WaitForKeyCode().character(); }

KeyCode Console::WaitForKeyCode(KeyWait wait) {
  Present();
  for (;;) {
    const KeyPoll poll = PollOrEnd(wait);
    if (poll.status == KeyPoll::Status::Key) return poll.code;
    keyboard_.AwaitInput();
  }
}

std::optional<KeyCode> Console::PollKey() {
  Present();
  const KeyPoll poll = PollOrEnd();
  if (poll.status == KeyPoll::Status::Key) return poll.code;
  return std::nullopt;
}

void Console::AwaitInput() {
  Present();
  keyboard_.AwaitInput();
}

void Console::Beep() {
  Present();
  display_.Bell();
}

void Console::PlayTune(std::string_view tune) {
  const TuneResult result = ParseTune(tune, tune_);
  if (result.errorPosition)
    Fail(Failure::IllegalFunctionCall,
         {Operation::PlayTune, static_cast<std::uint16_t>(*result.errorPosition)});
  Present();
  display_.Sound(result.schedule);
}

std::uint8_t Console::ReadBiosByte(std::uint16_t position) { return display_.ReadBiosByte(position); }

std::string Console::UpperCase(std::string_view text) {
  std::string result(text);
  for (char& character : result)
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  return result;
}

void Console::CreateTextFile(const std::string& name) {
  if (files_.IsOpen()) CloseTextFile();
  pendingFileText_.clear();
  if (const int error = files_.Create(name); error != 0)
    Fail(FileFailure(error, false), {Operation::CreateTextFile, ErrorDetail(error)});
}

void Console::WriteFileText(std::string_view text) {
  if (!files_.IsOpen()) Fail(Failure::UnprintableError, {Operation::WriteFile, 0});
  pendingFileText_ += text;
}

void Console::WriteFileLine(std::string_view text) {
  WriteFileText(text);
  WriteFileText("\r\n");
}

void Console::FlushTextFile() {
  if (!files_.IsOpen()) return;
  int error = files_.Append(pendingFileText_);
  pendingFileText_.clear();
  if (error == 0) error = files_.Commit();
  if (error != 0) Fail(FileFailure(error, false), {Operation::WriteFile, ErrorDetail(error)});
}

void Console::CloseTextFile() {
  if (!files_.IsOpen()) return;
  FlushTextFile();
  if (const int error = files_.Close(); error != 0)
    Fail(FileFailure(error, false), {Operation::CloseTextFile, ErrorDetail(error)});
}

void Console::WithdrawTextFile() {
  pendingFileText_.clear();
  if (const int error = files_.Withdraw(); error != 0)
    Fail(FileFailure(error, true), {Operation::DeleteFile, ErrorDetail(error)});
}

void Console::CloseQuietly() {
  pendingFileText_.clear();
  files_.Abandon();
}

void Console::EndProgram() {
  CloseTextFile();
  throw ProgramEnd{};
}

void Console::Fail(Failure failure, FailurePlace place) {
  report_ = FatalReportLine(failure, module_, place);
  EndLine();
  WriteCharacters(report_);
  EndLine();
  Break();
}

void Console::Break() {
  if (!keyboard_.IsRedirected() && !display_.IsRedirected()) {
    EndLine();
    WriteCharacters("Hit any key to return to system");
    Present();
    // Keys typed ahead are not the answer to this question.
    for (KeyPoll poll = keyboard_.Poll(); poll.status == KeyPoll::Status::Key; poll = keyboard_.Poll()) {
    }
    for (;;) {
      const KeyPoll poll = keyboard_.Poll();
      EndIfAsked(poll, KeyWait::Key);
      if (poll.status != KeyPoll::Status::None) break;
      keyboard_.AwaitInput();
    }
    EndLine();
  }
  CloseQuietly();
  throw ProgramEnd{.signal = 0, .failed = true, .report = report_};
}

void Console::Terminate(int signal) {
  CloseQuietly();
  // As at the program's own ends, so that what comes next goes below the last screen.
  row_ = kScreenRows;
  column_ = 1;
  throw ProgramEnd{signal};
}

bool Console::Finish() {
  if (!finished_) {
    finished_ = true;
    CloseQuietly();
    display_.Finish(grid_, VisibleCursor());
  }
  return display_.ShowedLastScreen();
}

Console::ModuleScope::ModuleScope(Console& console, std::string_view name)
    : console_(console), previous_(console.module_) {
  console_.module_ = name;
}

Console::ModuleScope::~ModuleScope() { console_.module_ = previous_; }

}  // namespace vexo
