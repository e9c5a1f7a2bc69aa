#include "console/Keys.h"

#include <ostream>
#include <utility>

namespace vexo {

std::string ScanCodeName(std::uint8_t code) {
  using namespace scancode;
  for (const NamedScanCode& key : kNamedScanCodes)
    if (key.code == code) return std::string(key.name);
  for (const auto& [form, first] :
       {std::pair{"", kF1}, {"Shift", kShiftF1}, {"Ctrl", kCtrlF1}, {"Alt", kAltF1}})
    for (int number = 2; number <= 9; ++number)
      if (FunctionKey(first, number) == code) return form + std::string("F") + std::to_string(number);
  return {};
}

std::ostream& operator<<(std::ostream& out, KeyCode key) {
  if (key.IsExtended()) {
    const std::string name = ScanCodeName(key.scanCode());
    return out << (name.empty() ? "scan " + std::to_string(key.scanCode()) : name);
  }
  const std::uint8_t byte = key.character();
  if (byte > ' ' && byte < 127) return out << '\'' << static_cast<char>(byte) << '\'';
  return out << "byte " << static_cast<int>(byte);
}

}  // namespace vexo
