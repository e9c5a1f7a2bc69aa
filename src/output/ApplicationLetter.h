// VEXONODE.TXT: the letter to the network coordinator, ending in the nodelist line.
#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "flow/SystemDetails.h"

namespace vexo {

// Lines 1 to 17: the letter up to the nodelist line, with the answers as typed.
std::vector<std::string> LetterOpening(const SystemDetails& details);

// Lines 18 to 22: the nodelist line and the signature.
std::vector<std::string> LetterClosing(const std::string& nodelistEntry, const SystemDetails& details);

// Creates the file, writes the 22 lines, hands them to the OS and leaves the file
// open. Prepares the answers in place on the way.
void WriteApplicationLetter(Console& console, SystemDetails& details);

}  // namespace vexo
