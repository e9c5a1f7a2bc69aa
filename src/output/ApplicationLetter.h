// VEXONODE.TXT: the letter to the network coordinator, ending in the nodelist line.
#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "output/NodelistEntry.h"
#include "output/SystemDetails.h"

namespace vexo {

inline constexpr const char* kLetterFileName = "VEXONODE.TXT";

// Lines 1 to 17: the letter up to the nodelist line, with the answers as typed;
// an Internet node's host and services follow the mailer, in two lines more.
std::vector<std::string> LetterOpening(const SystemDetails& details);

// The last five lines: the nodelist line and the signature.
std::vector<std::string> LetterClosing(const std::string& nodelistEntry, const SystemDetails& details);

// The whole letter, without its line ends: the opening, the line of the
// prepared answers and the closing.
std::vector<std::string> ApplicationLetterLines(const SystemDetails& details, const NodelistFields& prepared);

// Writes the letter under its name, with the line of the prepared answers, and
// leaves the file open.
void WriteApplicationLetter(Console& console, const SystemDetails& details, const NodelistFields& prepared);

}  // namespace vexo
