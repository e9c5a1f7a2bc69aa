#include "support/FakePorts.h"

#include "platform/drawing/BiosData.h"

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
    if (signal_ != 0) return {KeyPoll::Status::Signal, {}, signal_};
    return {KeyPoll::Status::EndOfInput, {}, 0};
  }
  Entry& front = entries_.front();
  if (front.idlePolls > 0) {
    if (--front.idlePolls == 0) entries_.pop_front();
    trace += '.';
    return {};
  }
  trace += 'k';
  const KeyPoll poll{KeyPoll::Status::Key, front.code, front.signal};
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

}  // namespace vexo::testing
