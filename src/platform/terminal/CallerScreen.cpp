#include "platform/terminal/CallerScreen.h"

#include <algorithm>

namespace vexo {
namespace {

bool Fits(const ScreenSize& size) {
  return size.columns >= kSmallestScreen.columns && size.rows >= kSmallestScreen.rows;
}

}  // namespace

CallerScreen ChooseCallerScreen(const SizeWords& words) {
  if (words.report && words.report->columns > 0 && words.report->rows > 0)
    return {*words.report, !Fits(*words.report), true};
  if (words.pageLength >= kSmallestScreen.rows)
    return {{kSmallestScreen.columns, words.pageLength}, false, false};
  // A pty smaller than the screen is the BBS's, as the page length is a pause.
  if (words.pty && Fits(*words.pty)) return {*words.pty, false, false};
  return {kSmallestScreen, false, false};
}

}  // namespace vexo
