// The nodelist line for the new system: keyword, node number, name, location,
// sysop, phone, baud rate and flags, with blanks written as underscores.
#pragma once

#include <string>
#include <string_view>

#include "flow/SystemDetails.h"

namespace vexo {

std::string PrepareField(std::string_view text);

std::string AppendFlagComma(std::string_view flag);

// Takes the typed copies, prepares the fields in place and joins the line.
std::string ComposeNodelistEntry(SystemDetails& details);

}  // namespace vexo
