// Typed bytes in the terminal's charset turned into UTF-8 before the key decoder
// sees them, so that it reads every charset alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vexo {

class InputTranscoder {
 public:
  // The UTF-8 form of each byte 128-255; an empty entry lets the byte through.
  using Table = std::array<std::string, 128>;

  // Lets every byte through: the terminal types UTF-8.
  InputTranscoder() = default;
  explicit InputTranscoder(Table table) : table_(std::move(table)), passThrough_(false) {}
  // A terminal with a PC font types code page 437 bytes.
  static InputTranscoder Cp437();

  std::string Transcode(std::string_view bytes) const;

 private:
  Table table_{};
  bool passThrough_ = true;
};

}  // namespace vexo
