// Any bytes, with any questions waiting: the typed keys that come out are the
// bytes that came in, in order, less whole answers; no answer comes that was not
// asked for; and how the bytes are split into reads changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/TerminalReplies.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Result {
  std::string keys;
  std::vector<vexo::Reply> replies;
  bool operator==(const Result&) const = default;
};

// Feeds the bytes in reads that end where split says; release says where the
// escape timeout passes.
template <typename Split, typename Release>
Result Feed(const std::vector<vexo::Query>& asked, std::string_view bytes, Split split, Release release) {
  vexo::ReplyFilter filter;
  for (const vexo::Query query : asked) filter.Expect(query);
  Result result;
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (at + 1 < bytes.size() && !split(at) && !release(at)) continue;
    result.keys += filter.Filter(bytes.substr(start, at + 1 - start));
    start = at + 1;
    if (release(at)) result.keys += filter.Release();
  }
  result.keys += filter.Release();
  Require(!filter.IsHolding());
  while (auto reply = filter.NextReply()) result.replies.push_back(*reply);
  return result;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char byte : whole)
    if (at < part.size() && part[at] == byte) ++at;
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte: up to four questions, two bits each.
  std::vector<vexo::Query> asked;
  for (int slot = 0; slot < 4; ++slot) {
    const int bits = data[0] >> (2 * slot) & 3;
    if (bits != 0 || slot == 0) asked.push_back(static_cast<vexo::Query>(bits));
  }
  // The last ninth says, one bit per byte, where a read ends.
  const std::size_t end = size - (size - 1) / 9;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, end - 1);
  const auto bit = [&](std::size_t index) {
    const std::size_t at = end + index / 8;
    return at < size && (data[at] >> (index % 8) & 1) != 0;
  };
  const auto never = [](std::size_t) { return false; };

  const Result whole = Feed(asked, bytes, never, never);
  Require(Feed(asked, bytes, bit, never) == whole);
  Require(IsSubsequence(whole.keys, bytes));
  Require(whole.replies.size() <= asked.size());
  Require(Feed({}, bytes, bit, never).keys == bytes);

  // Timeouts anywhere: still nothing but typed bytes, in order.
  const Result timed = Feed(asked, bytes, never, bit);
  Require(IsSubsequence(timed.keys, bytes));
  Require(timed.replies.size() <= asked.size());
  return 0;
}
