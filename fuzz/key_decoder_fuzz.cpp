// Any bytes, with the escape timeout passing anywhere: the decoder gives only
// well-formed keys, holds nothing after a timeout, and gives the same keys
// whether the bytes come in one read or one by one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/keys/KeyDecoder.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void Collect(vexo::KeyDecoder& decoder, std::vector<vexo::DecodedKey>& keys) {
  while (auto key = decoder.Next()) {
    if (key->kind == vexo::DecodedKey::Kind::Key) {
      // A byte never 0, which no keyboard gives, or a scan code never 0.
      const vexo::KeyCode code = key->code;
      Require(code.IsExtended() ? code.scanCode() != 0 : code.character() != 0);
    } else {
      Require(key->code == vexo::KeyCode{});
    }
    keys.push_back(std::move(*key));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The last ninth of the input says, one bit per byte, where the timeout passes.
  const std::size_t bytes = size - size / 9;
  const auto timeoutAfter = [&](std::size_t index) {
    const std::size_t bit = bytes + index / 8;
    return bit < size && (data[bit] >> (index % 8) & 1) != 0;
  };

  vexo::KeyDecoder decoder;
  std::vector<vexo::DecodedKey> keys;
  for (std::size_t at = 0; at < bytes; ++at) {
    decoder.Push(data[at]);
    Collect(decoder, keys);
    if (timeoutAfter(at)) {
      decoder.Timeout();
      Require(!decoder.IsWaiting());
      Collect(decoder, keys);
    }
  }

  // Without timeouts, how the bytes are cut into reads changes nothing.
  const std::string all(reinterpret_cast<const char*>(data), bytes);
  vexo::KeyDecoder whole, single;
  whole.Push(all);
  for (const char byte : all) single.Push(static_cast<std::uint8_t>(byte));
  std::vector<vexo::DecodedKey> fromWhole, fromSingle;
  Collect(whole, fromWhole);
  Collect(single, fromSingle);
  Require(fromWhole == fromSingle);
  Require(whole.IsWaiting() == single.IsWaiting());
  whole.Timeout();
  Require(!whole.IsWaiting());
  return 0;
}
