/*
 * Writes a local time and its UTC offset as fixed-width text, with TwoDigits supplying each
 * number.
 */
#include "netmail/NetmailTime.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace vexo {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int value) {
  // A year keeps its last two digits: 1986 gives "86".
  const int shown = value % 100;
  return {static_cast<char>('0' + shown / 10), static_cast<char>('0' + shown % 10)};
}

}  // namespace

std::string MessageDate(const NetmailTime& when) {
  // The month indexes the table directly, so it must be 1 to 12.
  const auto month = kMonths[static_cast<std::size_t>(when.month - 1)];
  return TwoDigits(when.day) + " " + std::string(month) + " " + TwoDigits(when.year) + "  " +
         TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

std::string UtcOffsetText(int utcOffsetMinutes) {
  // The sign is set apart first, so -30 gives "-0030" although its hours are zero.
  const int minutes = std::abs(utcOffsetMinutes);
  return (utcOffsetMinutes < 0 ? "-" : "") + TwoDigits(minutes / 60) + TwoDigits(minutes % 60);
}

}  // namespace vexo
