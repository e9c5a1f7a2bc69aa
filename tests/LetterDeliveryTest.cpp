// What the netmail needs checked before anything is drawn: the packet
// password's file, which must be the operator's secret, and the mailer's
// outbound, which must take the host's packet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/outbox/LetterDelivery.h"
#include "support/ProgramRun.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

TEST(LetterDelivery, ThePasswordIsTheFirstLineOfAFileOnlyItsOwnerAndGroupMayRead) {
  struct Case {
    const char* name;
    std::string contents;
    fs::perms mode;
    std::string password;
    std::string problem;  // after "--packet-password-file: PATH: "
  };
  const Case cases[] = {
      {"a line", "Secret1\n", kOwnerOnly, "Secret1", ""},
      {"a DOS line and more lines", "12345678\r\nignored\n", kOwnerOnly, "12345678", ""},
      {"no line end", "Secret1", kOwnerOnly | fs::perms::group_read, "Secret1", ""},
      {"readable by others", "Secret1\n", kOwnerOnly | fs::perms::others_read, "",
       "other users may read or change it (chmod o-rw)"},
      {"writable by others", "Secret1\n", kOwnerOnly | fs::perms::others_write, "",
       "other users may read or change it (chmod o-rw)"},
      {"an empty first line", "\nSecret1\n", kOwnerOnly, "", "the password on its first line: it is empty"},
      {"too long", "123456789\n", kOwnerOnly, "",
       "the password on its first line: it is longer than 8 characters"},
      {"a tab", "Sec\tret\n", kOwnerOnly, "",
       "the password on its first line: it holds other characters than printable ASCII"},
  };
  const RunDirectory directory("password-file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = directory / "password";
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << c.contents;
    fs::permissions(file, c.mode);
    NetmailOptions netmail;
    netmail.packetPasswordFile = file;
    LetterDelivery delivery{netmail, ""};
    const std::string refusal = PrepareDelivery(delivery);
    EXPECT_EQ(refusal,
              c.problem.empty() ? "" : "--packet-password-file: " + file.string() + ": " + c.problem);
    EXPECT_EQ(delivery.netmail->packetPassword, c.password);
  }
}

TEST(LetterDelivery, WhatIsNoPasswordFileOrNoOutboundIsRefused) {
  const RunDirectory directory("delivery-places");
  fs::create_directories(directory / "a directory");
  directory.Write("a file", "");
  fs::create_directories(directory / "out");
  directory.Write("out.002", "");
  struct Case {
    const char* name;
    std::string passwordFile;
    std::string outbound;
    FtnAddress host;
    std::string refusal;
  };
  const std::string root = directory.path();
  const Case cases[] = {
      {"a missing password file",
       root + "/missing",
       "",
       {1, 217, 0},
       "--packet-password-file: " + root + "/missing: No such file or directory"},
      {"a directory for the password",
       root + "/a directory",
       "",
       {1, 217, 0},
       "--packet-password-file: " + root + "/a directory: not a regular file"},
      {"a missing outbound",
       "",
       root + "/missing",
       {1, 217, 0},
       "--outbound: " + root + "/missing: No such file or directory"},
      {"a file for the outbound",
       "",
       root + "/a file",
       {1, 217, 0},
       "--outbound: " + root + "/a file: not a directory"},
      {"a file for another zone's directory",
       "",
       root + "/out",
       {2, 5020, 1042},
       "--outbound: " + root + "/out: out.002: not a directory"},
      {"the outbound", "", root + "/out", {1, 217, 0}, ""},
      {"another zone's directory to be made", "", root + "/out", {3, 712, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetmailOptions netmail;
    netmail.host = c.host;
    netmail.packetPasswordFile = c.passwordFile;
    if (!c.outbound.empty()) netmail.outbound = OutboundOptions{c.outbound, 1};
    LetterDelivery delivery{netmail, ""};
    EXPECT_EQ(PrepareDelivery(delivery), c.refusal);
  }
  EXPECT_FALSE(fs::exists(directory / "out.003"));
}

}  // namespace
}  // namespace vexo::testing
