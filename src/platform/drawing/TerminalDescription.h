// The terminal's facts and the capabilities chosen from them, in words, as the
// trace gives them.
#pragma once

#include <string>

#include "platform/drawing/TerminalCapabilities.h"

namespace vexo {

std::string Described(const TerminalFacts& facts);
std::string Described(const TerminalCapabilities& capabilities);
std::string Described(ColorMode colors);

}  // namespace vexo
