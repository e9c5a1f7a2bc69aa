// Reading what another process writes, always against a deadline, so that a
// test or a benchmark whose program falls silent fails instead of hanging.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace vexo::testing {

// Everything that comes on fd until nothing has come for `quiet`, the other
// end closes, or `limit` has passed.
std::string ReadUntilQuiet(int fd, std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

// Hands each piece that comes on fd to `take` until it says it has had enough
// (returns true), the other end closes, or the deadline passes; true when
// `take` had enough.
bool ReadUntil(int fd, std::chrono::steady_clock::time_point deadline,
               const std::function<bool(std::string_view piece)>& take);

// Looks every few milliseconds until `done` says so or `limit` has passed, for
// what another process leaves in a file; true when it was done in time.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace vexo::testing
