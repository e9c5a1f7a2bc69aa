// Descriptors 0, 1 and 2 are taken to be the standard streams by everything that
// opens a file afterwards; one left closed by the caller would be handed out to
// the next open or pipe, and the program would read keys from it.
#pragma once

namespace vexo {

struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, the first time
// it is called, and tells which were; later calls tell the same. Call before
// anything else is opened.
ClosedStreams OpenClosedStandardStreams();

}  // namespace vexo
