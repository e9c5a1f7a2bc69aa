// Line input: writes a prompt, lets the user type and edit one line and returns
// the one item it gives, asking again ("Redo from start") until it gives one.
#pragma once

#include <string>
#include <string_view>

#include "console/Console.h"

namespace vexo {

std::string ReadLine(Console& console, std::string_view prompt);

}  // namespace vexo
