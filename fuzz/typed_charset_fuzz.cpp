// Any typed bytes in code page 437 or an 8-bit charset: they reach the key decoder
// as UTF-8 with every ASCII byte in its place, the same whether transcoded in one
// read or byte by byte, and the decoder gives only well-formed keys.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/charsets/CodePage437.h"
#include "platform/charsets/InputTranscoder.h"
#include "platform/keys/KeyDecoder.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Latin-1: bytes 160-255 are the code points of the same number.
vexo::InputTranscoder Latin1() {
  vexo::InputTranscoder::Table table;
  for (char32_t byte = 160; byte < 256; ++byte) vexo::AppendUtf8(table[byte - 128], byte);
  return vexo::InputTranscoder(std::move(table));
}

// Well-formed UTF-8 but for the bytes the charset lets through, which stand alone.
void RequireUtf8OrPassedThrough(std::string_view text, bool passesC1) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0) {
      Require(passesC1 && lead < 0xA0);
      ++at;
      continue;
    }
    Require(at + length <= text.size());
    for (std::size_t next = 1; next < length; ++next)
      Require((static_cast<unsigned char>(text[at + next]) & 0xC0) == 0x80);
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const vexo::InputTranscoder cp437 = vexo::InputTranscoder::Cp437();
  static const vexo::InputTranscoder latin1 = Latin1();
  const bool isCp437 = data[0] % 2 == 0;
  const vexo::InputTranscoder& transcoder = isCp437 ? cp437 : latin1;
  const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string whole = transcoder.Transcode(typed);
  std::string piecewise;
  for (std::size_t at = 0; at < typed.size(); ++at) piecewise += transcoder.Transcode(typed.substr(at, 1));
  Require(whole == piecewise);
  RequireUtf8OrPassedThrough(whole, !isCp437);
  std::string asciiIn, asciiOut;
  for (const char byte : typed)
    if (static_cast<unsigned char>(byte) < 0x80) asciiIn.push_back(byte);
  for (const char byte : whole)
    if (static_cast<unsigned char>(byte) < 0x80) asciiOut.push_back(byte);
  Require(asciiIn == asciiOut);

  vexo::KeyDecoder decoder;
  decoder.Push(whole);
  decoder.Timeout();
  while (auto key = decoder.Next()) {
    if (key->kind != vexo::DecodedKey::Kind::Key) continue;
    // A byte never 0, which no keyboard gives, or a scan code never 0.
    Require(key->code.IsExtended() ? key->code.scanCode() != 0 : key->code.character() != 0);
  }
  return 0;
}
