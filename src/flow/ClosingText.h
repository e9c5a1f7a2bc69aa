// The closing screen's words, row by row from its first text row, for each
// user it tells: at the letter's own machine, for an applicant served over
// SSH and for a door's caller; what became of the netmail among them. Pure.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/Outbox.h"
#include "flow/Questionnaire.h"

namespace vexo {

// The row of the closing's key prompt, and of its menu's first item.
inline constexpr int kClosingPromptRow = 19;
// The letter's rows on each of its pages, above the prompt's row.
inline constexpr int kLetterPageRows = 19;

inline constexpr std::string_view kExitTheProgram = "Hit Any Key to Exit the Program";
inline constexpr std::string_view kBackToTheBbs = "Hit Any Key to Return to the BBS";
inline constexpr std::string_view kLetterOffer =
    "Your terminal can keep your letter while it is shown a page at a time:";
inline constexpr std::array<std::string_view, 2> kLetterChoices = {"Show Me My Letter", "Return to the BBS"};

// Rows 7 to 14 as they always were; a netmail that failed from row 16 on.
std::vector<std::string> LocalClosingRows(const LetterSent& sent);

// Where the application went: kept for the sysop, sent as netmail or not,
// and a netmail that failed with its reason; then the wish. Nine rows at most.
std::vector<std::string> RemoteClosingRows(const LetterSent& sent, Closing closing);

}  // namespace vexo
