#include "platform/terminal/TerminalQueries.h"

#include <cstdio>
#include <cstdlib>

#include "platform/drawing/Palette.h"

namespace vexo {
namespace {

// Brown's entry: not a grey nor a corner of the cube, so a terminal that only
// pretends to have it is unlikely to give its colour.
constexpr int kCubeProbe = 130;
// The colour may be off by a rounding, not by a palette of the user's own.
constexpr int kCubeTolerance = 8;
// VT220 and later say so with their attributes' first number.
constexpr int kFirstDcsClass = 62;

bool CloseTo(Rgb a, Rgb b) {
  return std::abs(a.red - b.red) <= kCubeTolerance && std::abs(a.green - b.green) <= kCubeTolerance &&
         std::abs(a.blue - b.blue) <= kCubeTolerance;
}

}  // namespace

std::string TerminalQueries::Start(const Opening& opening, TimePoint now) {
  // The size first: the first screen clears what its question moved.
  std::string bytes = opening.size ? AskSize() : std::string();
  if (opening.cursorStyle) {
    styleQuestion_ = StyleQuestion::AwaitingAttributes;
    filter_.Expect(Query::Attributes);
    bytes += QueryBytes(Query::Attributes);
  }
  if (opening.palette) {
    filter_.Expect(Query::PaletteEntry);
    bytes += QueryBytes(Query::PaletteEntry, kCubeProbe);
  }
  // Last: its answer says that everything before it was answered or passed over.
  bytes += AskShown();
  asked_ = true;
  firstAsked_ = now;
  return bytes;
}

std::string TerminalQueries::FollowUp() {
  if (styleQuestion_ != StyleQuestion::Due) return {};
  styleQuestion_ = StyleQuestion::Asked;
  filter_.Expect(Query::CursorStyle);
  // The report after it tells when the question was passed over.
  return QueryBytes(Query::CursorStyle) + AskShown();
}

bool TerminalQueries::CursorStyleSettled(TimePoint now) const {
  return styleQuestion_ == StyleQuestion::NotAsked || styleQuestion_ == StyleQuestion::Settled ||
         IsSilent(now);
}

std::string TerminalQueries::AskSize() {
  filter_.Expect(Query::CursorPosition);
  positionsFor_.push_back(PositionFor::Size);
  return "\x1b[999;999H" + QueryBytes(Query::CursorPosition);
}

std::string TerminalQueries::AskShown() {
  filter_.Expect(Query::Status);
  ++statusAsked_;
  return QueryBytes(Query::Status);
}

std::string TerminalQueries::Filter(std::string_view bytes) {
  std::string keys = filter_.Filter(bytes);
  while (const auto reply = filter_.NextReply()) {
    Note(*reply);
    if (keepReplies_) replies_.push_back(*reply);
  }
  return keys;
}

void TerminalQueries::Note(const Reply& reply) {
  switch (reply.query) {
    case Query::Status:
      // A report passed over (its answer lost) still counts: those after it are in order.
      ++statusAnswered_;
      return;
    case Query::Attributes:
      if (styleQuestion_ == StyleQuestion::AwaitingAttributes)
        styleQuestion_ =
            reply.answered && reply.value >= kFirstDcsClass ? StyleQuestion::Due : StyleQuestion::Settled;
      return;
    case Query::CursorStyle:
      if (reply.answered && reply.value >= 0) cursorStyle_ = reply.value;
      styleQuestion_ = StyleQuestion::Settled;
      return;
    case Query::CursorPosition: {
      const PositionFor purpose = positionsFor_.empty() ? PositionFor::Repeat : positionsFor_.front();
      if (!positionsFor_.empty()) positionsFor_.pop_front();
      if (!reply.answered) return;
      if (purpose == PositionFor::Size)
        size_ = {reply.column, reply.value};
      else
        position_ = {reply.value, reply.column};
      return;
    }
    case Query::PaletteEntry:
      cubePalette_ = reply.answered && reply.value == kCubeProbe &&
                     CloseTo(reply.color, StandardPaletteColor(kCubeProbe));
      return;
  }
}

bool TerminalQueries::IsSilent(TimePoint now) const {
  return asked_ && statusAnswered_ == 0 && now - firstAsked_ >= kSilenceAfter;
}

std::string Described(const Reply& reply) {
  const auto name = [](Query query) -> std::string {
    switch (query) {
      case Query::CursorStyle: return "the cursor style (DECRQSS)";
      case Query::PaletteEntry: return "a palette entry (OSC 4)";
      case Query::Status: return "the report that all is shown (DSR 5)";
      case Query::Attributes: return "the primary device attributes";
      case Query::CursorPosition: return "the cursor's position (DSR 6)";
    }
    return "?";
  }(reply.query);
  if (!reply.answered) return name + ": passed over";
  switch (reply.query) {
    case Query::CursorStyle: return name + ": " + (reply.value < 0 ? "none" : std::to_string(reply.value));
    case Query::PaletteEntry: {
      char colour[40];
      std::snprintf(colour, sizeof colour, ": entry %d is #%02X%02X%02X", reply.value, reply.color.red,
                    reply.color.green, reply.color.blue);
      return name + colour;
    }
    case Query::Status: return name + ": status " + std::to_string(reply.value);
    case Query::Attributes: return name + ": class " + std::to_string(reply.value);
    case Query::CursorPosition:
      return name + ": row " + std::to_string(reply.value) + ", column " + std::to_string(reply.column);
  }
  return name;
}

}  // namespace vexo
