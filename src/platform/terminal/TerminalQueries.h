// What the program asks the terminal, and what it has answered: the cursor style
// to give back at the end, whether it has the 256-colour palette although TERM
// announces fewer, and the reports that tell when it has shown a frame. Pure: the
// session writes the questions and feeds in what it reads, with the time.
//
// Nothing waits for an answer: each is used when it comes, and a terminal that
// answers nothing is drawn on as if nothing had been asked.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/TerminalReplies.h"

namespace vexo {

// A first report unanswered for this long: the terminal answers none.
inline constexpr auto kSilenceAfter = std::chrono::seconds(2);

class TerminalQueries {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // What the start asks. Every question's bytes must reach the terminal in the
  // order asked, as its answers are awaited in that order: so the start is one call.
  struct Opening {
    // A caller's terminal may be of any size whatever the BBS says: where its
    // cursor stands once sent to the bottom-right corner, the way an ANSI-BBS
    // terminal tells it.
    bool size = false;
    // The program may change the cursor style (DECSCUSR), so it asks which one
    // to give back.
    bool cursorStyle = false;
    // TERM announces sixteen colours or fewer: is the 256-colour palette there
    // all the same?
    bool palette = false;
  };
  std::string Start(const Opening& opening, TimePoint now);
  // What to send once an answer asks for more: the cursor style is asked only of
  // a terminal that says it reads DCS strings (a VT220 or later; PuTTY shows them
  // as text).
  std::string FollowUp();
  // The cursor style to give back is known, or will never be: until then the
  // program sets none of its own, or the answer would be the program's style.
  bool CursorStyleSettled(TimePoint now) const;
  // The renderer has asked where the cursor stands (whether the terminal repeats).
  void ExpectPosition() {
    filter_.Expect(Query::CursorPosition);
    positionsFor_.push_back(PositionFor::Repeat);
  }
  // That question is still unanswered.
  bool AwaitsRepeatPosition() const {
    return std::find(positionsFor_.begin(), positionsFor_.end(), PositionFor::Repeat) != positionsFor_.end();
  }
  // The columns and rows that answer told, once.
  std::optional<std::pair<int, int>> TakeSize() { return std::exchange(size_, std::nullopt); }
  // The cursor position the terminal reported, once.
  std::optional<std::pair<int, int>> TakePosition() { return std::exchange(position_, std::nullopt); }
  // A report asked after a frame: its number, counting from 1.
  std::string AskShown();
  std::uint64_t lastShownAsked() const { return statusAsked_; }

  // The bytes read, less the answers in them: the typed keys, in order.
  std::string Filter(std::string_view bytes);
  // Held bytes that did not grow into an answer: typed keys after all.
  std::string Release() { return filter_.Release(); }
  bool IsHolding() const { return filter_.IsHolding(); }
  bool HoldsAnswerStart() const { return filter_.HoldsAnswerStart(); }
  bool IsWaitingForAnswers() const { return filter_.IsExpectingAny(); }

  // The style DECRQSS gave, as DECSCUSR's number.
  std::optional<int> cursorStyle() const { return cursorStyle_; }
  // A palette entry of the 256-colour cube came back as the standard colour.
  bool HasCubePalette() const { return cubePalette_; }
  std::uint64_t shownAnswered() const { return statusAnswered_; }
  bool AnswersReports() const { return statusAnswered_ > 0; }
  // Asked, never answered, and long enough ago that an answer would have come.
  bool IsSilent(TimePoint now) const;

  // From now on the answers are kept for TakeReplies, for the trace.
  void KeepReplies() { keepReplies_ = true; }
  std::vector<Reply> TakeReplies() { return std::exchange(replies_, {}); }

 private:
  void Note(const Reply& reply);
  std::string AskSize();

  enum class StyleQuestion { NotAsked, AwaitingAttributes, Due, Asked, Settled };
  // What each cursor position asked is for, in the order asked and answered.
  enum class PositionFor { Repeat, Size };

  ReplyFilter filter_;
  bool asked_ = false;
  StyleQuestion styleQuestion_ = StyleQuestion::NotAsked;
  TimePoint firstAsked_{};
  std::uint64_t statusAsked_ = 0;
  std::uint64_t statusAnswered_ = 0;
  std::optional<int> cursorStyle_;
  bool cubePalette_ = false;
  std::optional<std::pair<int, int>> position_;
  std::deque<PositionFor> positionsFor_;
  std::optional<std::pair<int, int>> size_;
  bool keepReplies_ = false;
  std::vector<Reply> replies_;
};

// The answer in words, as the trace gives it.
std::string Described(const Reply& reply);

}  // namespace vexo
