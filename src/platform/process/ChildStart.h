// What a child process that is no longer the program starts from: none of the
// program's signal handlers, ignored signals or blocked signals, and none of
// its descriptors beyond those it keeps.
#pragma once

namespace vexo {

// Every signal at its default, none blocked.
void DefaultAllSignals();

// Closes every descriptor from `first` on.
void CloseDescriptorsFrom(int first);

}  // namespace vexo
