// Any bytes from a telnet client, before or after the door's greeting: the same
// data, events and answers however the bytes are cut into reads, answers that are
// whole negotiations and never more than the client's requests, and data the
// door sends comes back as it was sent.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bbs/TelnetProtocol.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Heard {
  std::string data;
  std::string events;
  std::string replies;
  bool operator==(const Heard&) const = default;
};

void Collect(vexo::TelnetProtocol& telnet, Heard& heard) {
  while (auto event = telnet.Next()) {
    if (event->kind == vexo::TelnetEvent::Kind::Data) {
      heard.data += static_cast<char>(event->byte);
      continue;
    }
    Require(event->columns >= 0 && event->columns <= 0xFFFF && event->rows >= 0 && event->rows <= 0xFFFF);
    heard.events += static_cast<char>(event->kind);
  }
  heard.replies += telnet.TakeReplies();
}

// Negotiation requests in the bytes, counted as the protocol reads them:
// IAC and a verb outside a subnegotiation, roughly; an upper bound is enough.
std::size_t RequestsIn(const std::string& bytes) {
  std::size_t requests = 0;
  for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
    const auto verb = static_cast<std::uint8_t>(bytes[at + 1]);
    if (static_cast<std::uint8_t>(bytes[at]) == 0xFF && verb >= 251 && verb <= 254) ++requests;
  }
  return requests;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool greet = (data[0] & 1) != 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  vexo::TelnetProtocol whole, single;
  std::string greeting;
  if (greet) {
    greeting = whole.Greeting();
    Require(single.Greeting() == greeting);
  }
  Heard fromWhole, fromSingle;
  whole.Push(bytes);
  Collect(whole, fromWhole);
  for (const char byte : bytes) {
    single.Push(static_cast<std::uint8_t>(byte));
    Collect(single, fromSingle);
  }
  Require(fromWhole == fromSingle);

  // Answers are whole negotiations, at most one for each request.
  const std::string& replies = fromWhole.replies;
  Require(replies.size() % 3 == 0 && replies.size() / 3 <= RequestsIn(bytes));
  for (std::size_t at = 0; at < replies.size(); at += 3) {
    const auto verb = static_cast<std::uint8_t>(replies[at + 1]);
    Require(static_cast<std::uint8_t>(replies[at]) == 0xFF && verb >= 251 && verb <= 254);
  }

  // What the door sends arrives as sent, but for the NUL or LF that completes a
  // CR; unless binary was agreed, the sender puts a NUL after every other CR.
  const bool binary = whole.DoesHere(vexo::TelnetProtocol::Option::Binary);
  vexo::TelnetProtocol receiver;
  receiver.Push(whole.Encode(bytes));
  Heard received;
  Collect(receiver, received);
  std::string expected;
  bool afterCarriageReturn = false;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    const bool completes =
        binary ? byte == '\n' || byte == '\0' : byte == '\n' && at > 0 && bytes[at - 1] == '\r';
    if (afterCarriageReturn && completes) {
      afterCarriageReturn = false;
      continue;
    }
    afterCarriageReturn = byte == '\r';
    expected += byte;
  }
  Require(received.data == expected);
  Require(received.events.empty() && received.replies.empty());
  return 0;
}
