#include "console/KeyCode.h"

#include <ostream>

#include "console/Keys.h"

namespace vexo {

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
