/*
 * Checks how answers about a node's Internet services become ports, and how ports become nodelist
 * flags and words for a reader. It all turns on one table, kInternetServices: port lists follow
 * its order by position, and its default ports decide both what a yes means and when a flag leaves
 * its port out. The tests also pick services by index, so a new order in the table changes what
 * they must expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/InternetServices.h"

namespace vexo {
namespace {

const InternetService& Binkp() { return kInternetServices[0]; }

TEST(ReadServiceAnswer, YesNoOrAPortFromOneTo65535) {
  // read has two empty states that must stay apart: nullopt is an answer refused, while
  // ServicePort{} is an accepted no, a service that is not run.
  struct Case {
    const char* answer;
    std::optional<ServicePort> read;
  };
  const Case cases[] = {
      {"Y", ServicePort{24554}},
      {"y", ServicePort{24554}},
      {"YES", ServicePort{24554}},
      {"Yes", ServicePort{24554}},
      {"N", ServicePort{}},
      {"no", ServicePort{}},
      {"24555", ServicePort{24555}},
      {"24554", ServicePort{24554}},
      {"1", ServicePort{1}},
      {"65535", ServicePort{65535}},
      {"65536", std::nullopt},
      {"0", std::nullopt},
      {"024555", std::nullopt},
      {"-1", std::nullopt},
      {"+23", std::nullopt},
      {"2 3", std::nullopt},
      {"99999", std::nullopt},
      {"123456", std::nullopt},
      {"", std::nullopt},
      {"yep", std::nullopt},
      {"ye", std::nullopt},
      {"nope", std::nullopt},
      {"IBN", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadServiceAnswer(c.answer, Binkp()), c.read) << '"' << c.answer << '"';
  EXPECT_EQ(ReadServiceAnswer("y", kInternetServices[3]), ServicePort{23}) << "telnet's own default";
}

TEST(InternetServices, TheFlagsInTheNodelistsOrderWithTheirDefaultPorts) {
  std::string flags;
  for (const InternetService& service : kInternetServices) {
    flags += std::string(service.flag) + ":" + std::to_string(service.defaultPort) + " ";
    // Addresses are compared, so the lookup must point at the table's own entry.
    EXPECT_EQ(ServiceOfFlag(service.flag), &service);
  }
  EXPECT_EQ(flags, "IBN:24554 IFC:60179 IFT:21 ITN:23 IVM:3141 ");
  EXPECT_EQ(ServiceOfFlag("INA"), nullptr);
  EXPECT_EQ(ServiceOfFlag("ibn"), nullptr);
}

TEST(InternetFlags, HostFirstThenEachServiceRunWithItsPortOnlyWhereNotTheDefault) {
  struct Case {
    const char* host;
    ServicePorts ports;
    const char* flags;
    const char* words;
  };
  // Ports stand in table order, and {} is a service not run. For binkp 24554 gives a bare IBN and
  // 24555 gives IBN:24555. Two services may share a port. An empty host leaves no flags at all,
  // though the words still list the services.
  const Case cases[] = {
      {"bbs.example.org",
       {{24554, {}, {}, 2323, {}}},
       "INA:bbs.example.org,IBN,ITN:2323",
       "binkp on Port 24554, telnet on Port 2323"},
      {"bbs.example.org",
       {{24555, 60179, 21, 23, 3141}},
       "INA:bbs.example.org,IBN:24555,IFC,IFT,ITN,IVM",
       "binkp on Port 24555, ifcico on Port 60179, ftp on Port 21, telnet on Port 23, vmodem on Port 3141"},
      {"scbbs.nsupdate.info",
       {{24554, 60179, {}, 60177, 60177}},
       "INA:scbbs.nsupdate.info,IBN,IFC,ITN:60177,IVM:60177",
       "binkp on Port 24554, ifcico on Port 60179, telnet on Port 60177, vmodem on Port 60177"},
      {"[2001:db8::1]",
       {{{}, {}, 2121, {}, 3142}},
       "INA:[2001:db8::1],IFT:2121,IVM:3142",
       "ftp on Port 2121, vmodem on Port 3142"},
      {"203.0.113.7", {{}}, "INA:203.0.113.7", "None"},
      {"", {{24554, {}, {}, {}, {}}}, "", "binkp on Port 24554"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InternetFlags(c.host, c.ports), c.flags) << c.flags;
    EXPECT_EQ(ServicesInWords(c.ports), c.words) << c.flags;
  }
}

}  // namespace
}  // namespace vexo
