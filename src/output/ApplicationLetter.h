// VEXONODE.TXT: the letter to the network coordinator, ending in the nodelist line.
#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "output/NodelistEntry.h"
#include "output/SystemDetails.h"

namespace vexo {

inline constexpr const char* kLetterFileName = "VEXONODE.TXT";

// Lines 1 to 17: the letter up to the nodelist line, with the answers as typed.
std::vector<std::string> LetterOpening(const SystemDetails& details);

// Lines 18 to 22: the nodelist line and the signature.
std::vector<std::string> LetterClosing(const std::string& nodelistEntry, const SystemDetails& details);

// Writes the 22 lines under the letter's name and leaves the file open. Returns
// the answers as the nodelist line took them, some of which the review shows.
NodelistFields WriteApplicationLetter(Console& console, const SystemDetails& details);

}  // namespace vexo
