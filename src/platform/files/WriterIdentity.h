// Who this process is, as the names of its temporary files record it, and what
// the system says of the process that holds some other pid.
#pragma once

#include <optional>
#include <string_view>

#include "platform/files/TemporaryName.h"

namespace vexo {

// This process; the same value for the whole run.
const Writer& ThisWriter();

ProcessSighting LookAtProcess(long pid);

// A process as its stat line in the proc file system shows it: its state (field 3;
// a zombie has ended) and its start time (field 22). The command name in
// parentheses may hold blanks and parentheses itself.
std::optional<ProcessSighting> SightingFromStat(std::string_view stat);

}  // namespace vexo
