// The nodelist line for the new system: keyword, node number, name, location,
// sysop, phone, baud rate and flags, with blanks written as underscores.
#pragma once

#include <string>
#include <string_view>

#include "output/SystemDetails.h"

namespace vexo {

std::string PrepareField(std::string_view text);

std::string AppendFlagComma(std::string_view flag);

// The answers as the nodelist line takes them: the text fields prepared, the
// flags with their commas, and copies of the name, sysop and city as typed.
SystemDetails PrepareNodelistFields(SystemDetails typed);

// Joins the line from prepared answers.
std::string ComposeNodelistEntry(const SystemDetails& prepared);

}  // namespace vexo
