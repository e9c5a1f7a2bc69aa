// Takes the terminal's answers to the program's questions out of the bytes it
// sends, before the key decoder sees them: what is left are the typed keys, in
// the order they came. A push parser with no file and no clock, like the decoder.
//
// Bytes are taken as an answer only while a question of that kind waits for one
// and only once they make a whole answer; Alt+Shift+P (ESC P) or Alt+] (ESC ]) at
// any other time are keys as always.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drawing/Palette.h"

namespace vexo {

enum class Query : std::uint8_t {
  CursorStyle,   // DECRQSS for DECSCUSR: ESC P $ q SP q ESC \ .
  PaletteEntry,  // OSC 4 ; n ; ? : the colour of a palette entry
  Status,        // DSR 5: answered ESC [ 0 n once everything before it is shown
  Attributes,    // primary DA: ESC [ ? 62 ; ... c from a VT220 or later
  // DSR 6: ESC [ row ; column R. Never row 1, where a modified F3 says the same.
  CursorPosition,
};

struct Reply {
  Query query = Query::Status;
  // False when a later answer shows that the terminal passed over the question.
  bool answered = false;
  // The cursor style (DECSCUSR's number), the palette entry, the status (0 is
  // good), the terminal's class (its attributes' first number), or the cursor's
  // row; -1 when the answer held none.
  int value = -1;
  int column = -1;  // the cursor's column
  Rgb color;        // a palette entry's colour
  friend bool operator==(const Reply&, const Reply&) = default;
};

// The question's bytes, as the terminal is sent them.
std::string QueryBytes(Query query, int paletteEntry = 0);

class ReplyFilter {
 public:
  // A question has been sent: its answer is looked for in the bytes that follow.
  void Expect(Query query);
  // The bytes read, less the answers they hold. The start of an answer at the end
  // is held back until the rest comes, or until Release.
  std::string Filter(std::string_view bytes);
  // Nothing more came: what is held was typed after all.
  std::string Release();
  bool IsHolding() const { return !held_.empty(); }
  // More of an answer is held than any key sends at once (ESC and one byte): an
  // answer split on a slow line, worth waiting a little longer for.
  bool HoldsAnswerStart() const { return held_.size() > 2; }
  bool IsExpecting(Query query) const;
  bool IsExpectingAny() const { return !expected_.empty(); }
  std::optional<Reply> NextReply();

 private:
  enum class Match { Whole, Partial, None };
  Match MatchAt(std::string_view bytes, std::size_t& length, Reply& reply) const;
  void Take(const Reply& reply);

  std::deque<Query> expected_;
  std::string held_;
  std::deque<Reply> replies_;
};

}  // namespace vexo
