#include "console/Keys.h"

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

}  // namespace vexo
