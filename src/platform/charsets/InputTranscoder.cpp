#include "platform/charsets/InputTranscoder.h"

#include "platform/charsets/CodePage437.h"

namespace vexo {

InputTranscoder InputTranscoder::Cp437() {
  Table table;
  for (std::size_t byte = 128; byte < 256; ++byte)
    AppendCp437AsUtf8(table[byte - 128], static_cast<std::uint8_t>(byte));
  return InputTranscoder(std::move(table));
}

std::string InputTranscoder::Transcode(std::string_view bytes) const {
  if (passThrough_) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    const std::string* form = value >= 128 ? &table_[value - 128] : nullptr;
    if (form != nullptr && !form->empty())
      out += *form;
    else
      out.push_back(byte);
  }
  return out;
}

}  // namespace vexo
