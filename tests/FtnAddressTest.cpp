// The host's address as the command line gives it: what is taken, and the one
// reason given for each thing that is not.
#include <gtest/gtest.h>

#include "netmail/FtnAddress.h"

namespace vexo::testing {
namespace {

// A text without a node reads as node 0, so "1:217" names the net's host. Leading zeros carry no
// meaning: "001:0217/00" gives 1:217/0. The largest number taken in each of the three places is
// 32767.
TEST(ReadHostAddress, ZoneNetAndNodeOrTheNetsHost) {
  struct Case {
    const char* text;
    FtnAddress address;
  };
  const Case cases[] = {
      {"1:217/5", {1, 217, 5}},
      {"1:217", {1, 217, 0}},
      {"2:5020/1042", {2, 5020, 1042}},
      {"21:1/100", {21, 1, 100}},
      {"32767:32767/32767", {32767, 32767, 32767}},
      {"001:0217/00", {1, 217, 0}},
  };
  for (const Case& c : cases) {
    const HostAddressReading reading = ReadHostAddress(c.text);
    // Ends the whole test when a text is refused, since the next line dereferences the address.
    ASSERT_TRUE(reading.address) << c.text << ": " << reading.problem;
    EXPECT_EQ(*reading.address, c.address) << c.text;
  }
}

// Where a text breaks several rules, the table fixes which one is named: "1:217/5.1@fidonet" has
// both a point and a domain, and the domain is reported. A minus sign is read as part of a number,
// so "-1" is out of range, while "+217" is no number at all. Twenty digits count as out of range
// too, so overflow must not wrap into a valid net.
TEST(ReadHostAddress, EachRefusalSaysWhy) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"1:217/5.1", "the host is a node, not a point"},
      {"1:217/5.0", "the host is a node, not a point"},
      {"1:217/5@fidonet", "the host is named without a domain"},
      {"1:217/5.1@fidonet", "the host is named without a domain"},
      {"217/5", "not ZONE:NET/NODE"},
      {"", "not ZONE:NET/NODE"},
      {"1:217/", "not ZONE:NET/NODE"},
      {":217/5", "not ZONE:NET/NODE"},
      {"1:/5", "not ZONE:NET/NODE"},
      {"0:217/5", "the zone is not 1 to 32767"},
      {"32768:217/5", "the zone is not 1 to 32767"},
      {"1:0/5", "the net is not 1 to 32767"},
      {"1:99999999999999999999/5", "the net is not 1 to 32767"},
      {"1:217/32768", "the node is not 0 to 32767"},
      {"1:217/-1", "the node is not 0 to 32767"},
      {"-1:217/5", "the zone is not 1 to 32767"},
      {"one:217/5", "the zone is not a number"},
      {" 1:217/5", "the zone is not a number"},
      {"1:2:3/4", "the net is not a number"},
      {"1:217/5x", "the node is not a number"},
      {"1:217/5/6", "the node is not a number"},
      {"1:+217/5", "the net is not a number"},
  };
  for (const Case& c : cases) {
    const HostAddressReading reading = ReadHostAddress(c.text);
    EXPECT_FALSE(reading.address) << c.text;
    EXPECT_EQ(reading.problem, c.problem) << c.text;
  }
}

// Node -1 exists only on the applicant's side: "1:217/-1" is what FormatAddress writes here, yet
// ReadHostAddress refuses the same text as a host.
TEST(ApplicantAddress, IsTheHostsNetWithNodeMinusOneAndIsWrittenSo) {
  EXPECT_EQ(ApplicantAddress({2, 5020, 1042}), (FtnAddress{2, 5020, -1}));
  EXPECT_EQ(FormatAddress(ApplicantAddress({1, 217, 0})), "1:217/-1");
  EXPECT_EQ(FormatAddress({21, 1, 100}), "21:1/100");
}

}  // namespace
}  // namespace vexo::testing
