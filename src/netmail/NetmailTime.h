// The moment a netmail is written, as its packet and message carry it: the
// local time of the writing machine and that machine's offset from UTC. Pure:
// the caller reads the clock and the zone.
#pragma once

#include <string>

namespace vexo {

struct NetmailTime {
  int year = 0;    // 1980 onwards
  int month = 0;   // 1 to 12
  int day = 0;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
  // Local time minus UTC, in minutes: -300 for US Eastern Standard Time.
  int utcOffsetMinutes = 0;
};

// The packed message's date: "01 Jan 86  02:34:56", 19 characters.
std::string MessageDate(const NetmailTime& when);

// The TZUTC control line's offset: "-0500", "0530", "0000"; never a plus.
std::string UtcOffsetText(int utcOffsetMinutes);

}  // namespace vexo
