#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/TerminalReplies.h"

namespace vexo {
namespace {

// Bytes shown so that a failure reads well: ESC as "^[", BEL as "^G".
std::string Show(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) {
    if (byte == '\x1b')
      shown += "^[";
    else if (byte == '\x07')
      shown += "^G";
    else if (static_cast<unsigned char>(byte) < 0x20)
      shown += "^" + std::string(1, static_cast<char>(byte + 0x40));
    else
      shown += byte;
  }
  return shown;
}

std::string Show(const Reply& reply) {
  static const char* const kNames[] = {"cursor-style", "palette", "status", "attributes", "position"};
  std::string shown = kNames[static_cast<int>(reply.query)];
  if (!reply.answered) return shown + " passed over";
  shown += " " + std::to_string(reply.value);
  if (reply.query == Query::CursorPosition) shown += ";" + std::to_string(reply.column);
  if (reply.query == Query::PaletteEntry && reply.value >= 0) {
    char color[8];
    std::snprintf(color, sizeof color, "#%02x%02x%02x", reply.color.red, reply.color.green, reply.color.blue);
    shown += std::string(" ") + color;
  }
  return shown;
}

struct Outcome {
  std::string keys;  // shown
  std::vector<std::string> replies;
  bool holding = false;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "keys \"" << outcome.keys << "\", replies [";
  for (const std::string& reply : outcome.replies) out << reply << "; ";
  return out << "]" << (outcome.holding ? ", holding" : "");
}

// Feeds each chunk as one read, after asking the questions.
Outcome Feed(const std::vector<Query>& asked, const std::vector<std::string>& chunks) {
  ReplyFilter filter;
  for (const Query query : asked) filter.Expect(query);
  Outcome outcome;
  std::string keys;
  for (const std::string& chunk : chunks) keys += filter.Filter(chunk);
  outcome.keys = Show(keys);
  while (auto reply = filter.NextReply()) outcome.replies.push_back(Show(*reply));
  outcome.holding = filter.IsHolding();
  return outcome;
}

const std::string kCursorAnswer = "\x1bP1$r2 q\x1b\\";
const std::string kStatusAnswer = "\x1b[0n";
const std::string kPaletteAnswer = "\x1b]4;130;rgb:afaf/5f5f/0000\x1b\\";

TEST(TerminalReplies, AnswersAreTakenOutAndKeysKeepTheirOrder) {
  const auto cursor = Query::CursorStyle;
  const auto palette = Query::PaletteEntry;
  const auto status = Query::Status;
  const auto attributes = Query::Attributes;
  const auto position = Query::CursorPosition;
  struct Case {
    const char* what;
    std::vector<Query> asked;
    std::vector<std::string> chunks;
    Outcome expected;
  };
  const Case cases[] = {
      {"xterm's cursor style", {cursor}, {kCursorAnswer}, {"", {"cursor-style 2"}}},
      {"DEC's validity digit", {cursor}, {"\x1bP0$r4 q\x1b\\"}, {"", {"cursor-style 4"}}},
      {"a refused request", {cursor}, {"\x1bP0$r\x1b\\"}, {"", {"cursor-style -1"}}},
      {"xterm.js's refusal", {cursor}, {"\x1bP0\x1b\\"}, {"", {"cursor-style -1"}}},
      {"a palette entry, ST", {palette}, {kPaletteAnswer}, {"", {"palette 130 #af5f00"}}},
      {"a palette entry, BEL", {palette}, {"\x1b]4;7;rgb:e5e5/e5e5/e5e5\x07"}, {"", {"palette 7 #e5e5e5"}}},
      {"short channels", {palette}, {"\x1b]4;1;rgb:f/80/abc\x07"}, {"", {"palette 1 #ff80ab"}}},
      {"not a colour", {palette}, {"\x1b]4;1;blue\x07"}, {"", {"palette -1"}}},
      {"the status", {status}, {kStatusAnswer}, {"", {"status 0"}}},
      {"xterm's attributes",
       {attributes},
       {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
       {"", {"attributes 64"}}},
      {"PuTTY's attributes", {attributes}, {"\x1b[?6c"}, {"", {"attributes 6"}}},
      {"between keys", {status}, {"a" + kStatusAnswer + "b"}, {"ab", {"status 0"}}},
      {"among cursor keys", {status}, {"\x1b[A" + kStatusAnswer + "\x1b[B"}, {"^[[A^[[B", {"status 0"}}},
      {"after a lone Esc", {status}, {"\x1b" + kStatusAnswer}, {"^[", {"status 0"}}},
      {"split over reads",
       {cursor, status},
       {"x\x1bP", "1$r", "2 q\x1b", "\\y\x1b[", "0", "nz"},
       {"xyz", {"cursor-style 2", "status 0"}}},
      {"questions passed over",
       {cursor, palette, status},
       {kStatusAnswer},
       {"", {"cursor-style passed over", "palette passed over", "status 0"}}},
      {"one of two reports", {status, status}, {kStatusAnswer + "q"}, {"q", {"status 0"}}},
      {"nothing asked", {}, {kStatusAnswer + kCursorAnswer}, {"^[[0n^[P1$r2 q^[\\", {}}},
      {"asked another thing", {status}, {kCursorAnswer}, {"^[P1$r2 q^[\\", {}}},
      {"Alt+Shift+P and a key", {cursor}, {"\x1bPx"}, {"^[Px", {}}},
      {"Alt+] and a key", {palette}, {"\x1b]a"}, {"^[]a", {}}},
      {"F5 while a report is due", {status}, {"\x1b[15~"}, {"^[[15~", {}}},
      {"modified F3 is no report", {status}, {"\x1b[1;2R"}, {"^[[1;2R", {}}},
      {"the cursor's position", {position}, {"\x1b[25;4R"}, {"", {"position 25;4"}}},
      {"modified F3 is no position", {position}, {"\x1b[1;5R"}, {"^[[1;5R", {}}},
      {"a control byte inside", {cursor}, {"\x1bP1$r2\r q\x1b\\"}, {"^[P1$r2^M q^[\\", {}}},
      {"ESC inside without ST", {cursor}, {"\x1bP1$r2\x1b[A"}, {"^[P1$r2^[[A", {}}},
      {"too long to be an answer",
       {cursor},
       {"\x1bP1$r" + std::string(60, 'x')},
       {"^[P1$r" + std::string(60, 'x'), {}}},
      {"Alt+Shift+P alone is held", {cursor}, {"\x1bP"}, {"", {}, true}},
      {"a lone Esc is held", {status}, {"\x1b"}, {"", {}, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(Feed(c.asked, c.chunks), c.expected) << c.what;
}

// Every split of a stream of keys and answers gives the same keys and answers.
TEST(TerminalReplies, EverySplitGivesTheSameResult) {
  const std::string stream = "a\x1b[A" + kCursorAnswer + "b" + kPaletteAnswer + "\x1b" + kStatusAnswer + "c";
  const std::vector<Query> asked = {Query::CursorStyle, Query::PaletteEntry, Query::Status};
  const Outcome whole = Feed(asked, {stream});
  EXPECT_EQ(whole, (Outcome{"a^[[Ab^[c", {"cursor-style 2", "palette 130 #af5f00", "status 0"}}));
  for (std::size_t first = 0; first <= stream.size(); ++first)
    for (std::size_t second = first; second <= stream.size(); ++second)
      EXPECT_EQ(
          Feed(asked, {stream.substr(0, first), stream.substr(first, second - first), stream.substr(second)}),
          whole)
          << "split at " << first << " and " << second;
}

TEST(TerminalReplies, WhatIsHeldTooLongWasTyped) {
  ReplyFilter filter;
  filter.Expect(Query::CursorStyle);
  EXPECT_EQ(filter.Filter("\x1bP"), "");
  EXPECT_FALSE(filter.HoldsAnswerStart());
  EXPECT_EQ(filter.Release(), "\x1bP");
  EXPECT_FALSE(filter.IsHolding());
  // The question still waits: a later answer is still taken.
  EXPECT_EQ(filter.Filter("\x1bP1$"), "");
  EXPECT_TRUE(filter.HoldsAnswerStart());
  EXPECT_EQ(filter.Filter("r2 q\x1b\\"), "");
  ASSERT_TRUE(filter.NextReply().has_value());
  EXPECT_FALSE(filter.IsExpectingAny());
}

}  // namespace
}  // namespace vexo
