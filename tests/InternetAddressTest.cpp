/*
 * Checks which texts ReadAddress takes as a host name, a dotted IPv4 or a bracketed IPv6 address,
 * and that it gives no kind for the rest. IsIPv6Address is checked on its own for the bare form,
 * which ReadAddress refuses, so a caller can tell missing brackets from other mistakes.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/InternetAddress.h"

namespace vexo {
namespace {

TEST(ReadAddress, HostNamesDottedIPv4AndBracketedIPv6) {
  struct Case {
    std::string text;
    std::optional<AddressKind> kind;
  };
  using enum AddressKind;
  // A DNS label holds at most 63 characters. Three such labels, three dots and a last label of 61
  // make 189 + 3 + 61 = 253, the longest name taken; with 62 it is 254 and refused.
  const std::string label63(63, 'a');
  const Case cases[] = {
      {"bbs.example.org", HostName},
      {"BBS.Example.ORG", HostName},
      {"ipv4.agency.bbs.nz", HostName},
      {"error404bbs.ddns.net", HostName},
      {"a-b.c-d.xn--p1ai", HostName},
      {"9bbs.example.org", HostName},
      {label63 + ".org", HostName},
      {label63 + "a.org", std::nullopt},                                                 // a label of 64
      {label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b'), HostName},  // 253
      {label63 + "." + label63 + "." + label63 + "." + std::string(62, 'b'), std::nullopt},
      {"localhost", std::nullopt},
      {"bbs.example.org.", std::nullopt},
      {".example.org", std::nullopt},
      {"bbs..org", std::nullopt},
      {"-bbs.example.org", std::nullopt},
      {"bbs-.example.org", std::nullopt},
      {"bbs_1.example.org", std::nullopt},
      {"bbs example.org", std::nullopt},
      {"bbs.example.org:24554", std::nullopt},
      {"b\xe9s.example.org", std::nullopt},
      {"203.0.113.7", IPv4},
      {"0.0.0.0", IPv4},
      {"255.255.255.255", IPv4},
      {"256.1.1.1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"01.2.3.4", std::nullopt},
      {"1.2.3.04", std::nullopt},
      {"[2001:db8::1]", IPv6},
      {"[::]", IPv6},
      {"[::1]", IPv6},
      {"[2001:db8:0:0:0:0:2:1]", IPv6},
      {"[2001:DB8::ff00:42:8329]", IPv6},
      {"[::ffff:192.0.2.128]", IPv6},
      {"[64:ff9b::192.0.2.33]", IPv6},
      {"[1:2:3:4:5:6:192.0.2.1]", IPv6},
      {"[1:2:3:4:5:6:7:8:9]", std::nullopt},
      {"[1:2:3:4:5:6:7]", std::nullopt},
      {"[1::2::3]", std::nullopt},
      {"[1:2:3:4:5:6:7::8]", std::nullopt},  // "::" stands for at least one group
      {"[:1:2:3:4:5:6:7]", std::nullopt},
      {"[12345::1]", std::nullopt},
      {"[2001:db8::g]", std::nullopt},
      {"[fe80::1%eth0]", std::nullopt},
      {"[192.0.2.1::]", std::nullopt},
      {"[2001:db8::1", std::nullopt},
      {"2001:db8::1", std::nullopt},
      {"[bbs.example.org]", std::nullopt},
      {"", std::nullopt},
  };
  // The quotes keep an empty text or one with spaces readable in a failure message.
  for (const Case& c : cases) EXPECT_EQ(ReadAddress(c.text), c.kind) << '"' << c.text << '"';
}

// The brackets belong to the written form and not to the address, so the bracketed text is false
// here although ReadAddress takes it.
TEST(ReadAddress, IPv6TextWithoutItsBracketsIsKnownForWhatItIs) {
  EXPECT_TRUE(IsIPv6Address("2001:db8::1"));
  EXPECT_TRUE(IsIPv6Address("::ffff:192.0.2.128"));
  EXPECT_FALSE(IsIPv6Address("[2001:db8::1]"));
  EXPECT_FALSE(IsIPv6Address("bbs.example.org"));
  EXPECT_FALSE(IsIPv6Address("203.0.113.7"));
}

}  // namespace
}  // namespace vexo
