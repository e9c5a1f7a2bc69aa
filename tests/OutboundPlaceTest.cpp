// Where a BinkleyTerm-style outbound holds the host's netmail: the zone's
// directory and the names made of the host's net and node.
#include <gtest/gtest.h>

#include "netmail/OutboundPlace.h"

namespace vexo::testing {
namespace {

TEST(OutboundPlaceFor, TheZonesDirectoryAndTheNetAndNodeInHexadecimal) {
  struct Case {
    const char* outbound;
    int outboundZone;
    FtnAddress host;
    const char* directory;
    const char* packet;
  };
  const Case cases[] = {
      {"/var/spool/ftn/outbound", 1, {1, 217, 0}, "/var/spool/ftn/outbound", "00d90000.out"},
      {"/var/spool/ftn/outbound/", 1, {1, 104, 36}, "/var/spool/ftn/outbound", "00680024.out"},
      // Another zone's outbound is beside the outbound, its zone the extension.
      {"/var/spool/ftn/outbound", 2, {1, 217, 0}, "/var/spool/ftn/outbound.001", "00d90000.out"},
      {"/bink/out//", 2, {21, 1, 100}, "/bink/out.015", "00010064.out"},
      {"out", 1, {39, 32767, 32767}, "out.027", "7fff7fff.out"},
      {"out", 1, {4095, 1, 1}, "out.fff", "00010001.out"},
      {"out", 1, {4096, 1, 1}, "out.1000", "00010001.out"},
      {"out", 1, {32767, 1, 1}, "out.7fff", "00010001.out"},
      // The outbound of the host's zone is the outbound itself, whatever its name says.
      {"/bink/out.015", 21, {21, 1, 100}, "/bink/out.015", "00010064.out"},
      {".", 21, {21, 1, 100}, ".", "00010064.out"},
  };
  for (const Case& c : cases) {
    const OutboundPlace place = OutboundPlaceFor(c.outbound, c.outboundZone, c.host);
    EXPECT_EQ(place.directory, c.directory) << c.outbound;
    EXPECT_EQ(place.packet, c.packet) << c.outbound;
    // The busy flag has the packet's name.
    EXPECT_EQ(place.busy, std::string(c.packet).substr(0, 8) + ".bsy") << c.outbound;
  }
}

TEST(OutboundPlaceFor, OnlyANamedDirectoryHasOtherZonesBesideIt) {
  for (const char* named : {"out", "/bink/outbound", "/bink/outbound/", "../outbound", "./out"})
    EXPECT_TRUE(NamesItsDirectory(named)) << named;
  for (const char* unnamed : {"/", "//", ".", "./", "..", "../", "/bink/..", "/bink/."})
    EXPECT_FALSE(NamesItsDirectory(unnamed)) << unnamed;
}

}  // namespace
}  // namespace vexo::testing
