#include "support/FakePorts.h"

#include <cerrno>

#include "platform/drawing/BiosDataByte.h"

namespace vexo::testing {

void ScriptedKeyboard::Type(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\0')
      Key(KeyCode::Character(static_cast<std::uint8_t>(bytes[i])));
    else if (i + 1 < bytes.size())
      Extended(static_cast<std::uint8_t>(bytes[++i]));
  }
}

KeyPoll ScriptedKeyboard::Poll() {
  ++polls;
  if (entries_.empty()) {
    trace += 'e';
    return end_;
  }
  Entry& front = entries_.front();
  if (front.idlePolls > 0) {
    if (--front.idlePolls == 0) entries_.pop_front();
    trace += '.';
    return {};
  }
  trace += 'k';
  const KeyPoll poll = KeyPoll::Of(front.code, front.mark);
  entries_.pop_front();
  return poll;
}

bool WaitsOnceAfterEachEmptyPoll(std::string_view trace) {
  for (std::size_t at = 0; at < trace.size(); ++at) {
    const bool afterEmptyPoll = at > 0 && trace[at - 1] == '.';
    if (trace[at] == 'w' && !afterEmptyPoll) return false;
    if (trace[at] == '.' && (at + 1 == trace.size() || trace[at + 1] != 'w')) return false;
  }
  return true;
}

void RecordingDisplay::Present(const ScreenGrid&, const CursorState& cursor) {
  ++presents;
  lastCursor = cursor;
  presentedCursors.push_back(cursor);
}

void RecordingDisplay::PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) {
  animationFrames.push_back(grid);
  lastCursor = cursor;
}

std::uint8_t RecordingDisplay::ReadBiosByte(std::uint16_t position) { return BiosDataByte(position, color); }

void RecordingDisplay::Finish(const ScreenGrid&, const CursorState& cursor) {
  finished = true;
  lastCursor = cursor;
}

void ScriptedLines::Type(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    reads_.push_back({.status = Read::Status::Line, .line = std::string(text.substr(0, end))});
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

void ScriptedLines::WriteLine(std::string_view text) {
  transcript += text;
  transcript += '\n';
}

void ScriptedLines::Write(std::string_view text) { transcript += text; }

void ScriptedLines::Bell() {
  ++bells;
  transcript += '\a';
}

TextPort::Read ScriptedLines::ReadLine() {
  if (reads_.empty()) return {.status = Read::Status::EndOfInput};
  Read read = std::move(reads_.front());
  reads_.pop_front();
  if (read.status == Read::Status::Line) transcript += read.line + "\n";
  return read;
}

int FakeFileSystem::Create(const std::string& name) {
  Abandon();
  if (fail.create != 0) return fail.create;
  open_ = true;
  placed_ = false;
  name_ = name;
  written_.clear();
  older_.reset();
  return 0;
}

int FakeFileSystem::Append(std::string_view bytes) {
  if (!open_) return EBADF;
  if (fail.append != 0) return fail.append;
  written_ += bytes;
  if (placed_) files[name_] = written_;
  return 0;
}

int FakeFileSystem::Commit() {
  if (!open_) return EBADF;
  if (fail.commit != 0) return fail.commit;
  if (!placed_) {
    const auto older = files.find(name_);
    if (older != files.end()) older_ = older->second;
    placed_ = true;
  }
  files[name_] = written_;
  return 0;
}

int FakeFileSystem::Close() {
  if (!open_) return 0;
  open_ = false;
  return fail.close;
}

int FakeFileSystem::Withdraw() {
  if (!open_) return 0;
  open_ = false;
  if (placed_) {
    if (older_)
      files[name_] = *older_;
    else
      files.erase(name_);
  }
  return fail.withdraw;
}

void FakeFileSystem::Abandon() { open_ = false; }

}  // namespace vexo::testing
