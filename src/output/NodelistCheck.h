// The nodelist line held to the rules of the distribution nodelist (FTS-5000)
// and its flags (FTS-5001) before the letter carries it: each problem said in a
// sentence for the sysop, the line itself left as it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/NodelistEntry.h"

namespace vexo {

inline constexpr std::size_t kLongestSysopName = 36;

// The problems of the line these fields compose, in the order they stand in
// it, the length last; none for a line a nodelist takes.
std::vector<std::string> CheckNodelistEntry(const NodelistFields& fields);

}  // namespace vexo
