/*
 * Builds the closing screen's text as plain rows, where an empty string is a blank row that still
 * takes its place. Both builders add their fixed words first and leave a failed netmail to
 * AddFailure, which cuts the reason to the rows each layout can spare.
 */
#include "flow/ClosingText.h"

#include "console/ScreenGrid.h"
#include "screen/PagedText.h"

namespace vexo {
namespace {

// From the text's column, 8, to the window's inner edge.
constexpr std::size_t kTextWidth = kScreenColumns - 8;

// Shown from row 7, these eight rows end on row 14; another row here would push the failure text
// further down the window.
constexpr std::array<const char*, 8> kLocalLines = {
    "VEXONODE has just created a text file in the default directory.",
    "It is the message that you should send to the host you plan",
    "connecting to.  You can find the closest host by searching thru",
    "a current VEXOLIST.  Then set up your message program to send the",
    "from the address net/-1 where net is the net number of the host you",
    "are sending the message to.  The File in the default directory is ",
    "called VEXONODE.TXT, and you will need to import this into the message",
    "editor you are using.  Good Luck and Have Fun!",
};

// The netmail's failure and its reason, the reason on `reasonRows` at most.
void AddFailure(std::vector<std::string>& rows, const LetterSent& sent, std::size_t reasonRows) {
  // Adds one heading row and then the reason, so at most reasonRows + 1 rows in all.
  rows.push_back("VEXONODE could not write the netmail packet for " + sent.host + ":");
  std::vector<std::string> reason = SentenceRows(sent.problem + ".", kTextWidth);
  // A longer reason loses its last rows; a shorter one is not padded, because resize would
  // otherwise add blank rows.
  if (reason.size() > reasonRows) reason.resize(reasonRows);
  rows.insert(rows.end(), reason.begin(), reason.end());
}

}  // namespace

std::vector<std::string> LocalClosingRows(const LetterSent& sent) {
  std::vector<std::string> rows(kLocalLines.begin(), kLocalLines.end());
  if (sent.netmail != LetterSent::Netmail::Failed) return rows;
  // The letter is kept all the same, and the lines above say what to do with it.
  rows.emplace_back();
  // With the blank on row 15 and the heading on row 16, three rows of reason end on row 19.
  AddFailure(rows, sent, 3);
  return rows;
}

std::vector<std::string> RemoteClosingRows(const LetterSent& sent, Closing closing) {
  std::vector<std::string> rows = {closing == Closing::Caller
                                       ? "Your application is kept here for the sysop of this BBS."
                                       : "Your application is kept here for the sysop of this system."};
  if (sent.netmail == LetterSent::Netmail::Written) {
    rows.push_back("It has also been sent as netmail to the host, " + sent.host + ",");
    rows.push_back("from the address " + sent.from + ", as the network asks.");
  } else {
    // A failed netmail comes here as well as one never written, so the applicant reads that the
    // sysop will send the letter on before reading why the netmail failed.
    rows.emplace_back("The sysop will send it on to the host of the net you plan");
    rows.emplace_back("connecting to.");
  }
  if (sent.netmail == LetterSent::Netmail::Failed) {
    rows.emplace_back();
    // Two rows keep the longest text to nine: three above, a blank, the heading, two of reason, a
    // blank and the wish. From row 7 that ends on row 15, clear of the letter offer on row 17.
    AddFailure(rows, sent, 2);
  }
  rows.emplace_back();
  rows.emplace_back("Good Luck and Have Fun!");
  return rows;
}

}  // namespace vexo
