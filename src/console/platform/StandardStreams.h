// Descriptors 0, 1 and 2 are taken to be the standard streams by everything that
// opens a file afterwards; one left closed by the caller would be handed out to
// the next open or pipe, and the program would read keys from it.
#pragma once

namespace vexo {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call before
// anything else is opened.
void OpenClosedStandardStreams();

}  // namespace vexo
