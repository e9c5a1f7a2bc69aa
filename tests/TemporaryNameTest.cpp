#include <gtest/gtest.h>

#include <string>

#include "platform/files/TemporaryName.h"

namespace vexo {
namespace {

const Writer kWriter{0x0123456789abcdefull, 0xfedcba9876543210ull, 4026531836u, 4242, 149789};

TEST(TemporaryName, NamesItsWriterAndReadsItBack) {
  EXPECT_EQ(TemporaryName("VEXONODE.TXT", kWriter, TemporaryRole::NewLetter, "Ab3dE5"),
            ".VEXONODE.TXT.0123456789abcdef.fedcba9876543210.4026531836.4242.149789.nAb3dE5");
  for (const Writer& writer :
       {kWriter, Writer{1, 0, 0, 1, 0}, Writer{~0ull, ~0ull, ~0ull, 2147483647, ~0ull}}) {
    for (const TemporaryRole role :
         {TemporaryRole::NewLetter, TemporaryRole::OlderLetter, TemporaryRole::LetterDirectory}) {
      const std::string name = TemporaryName("VEXONODE.TXT", writer, role, "x9_Pat_Example");
      EXPECT_EQ(WriterOf("VEXONODE.TXT", name), writer) << name;
      const auto parts = ReadTemporaryName("VEXONODE.TXT", name);
      ASSERT_TRUE(parts) << name;
      EXPECT_EQ(parts->role, role) << name;
      EXPECT_EQ(parts->unique, "x9_Pat_Example") << name;
      EXPECT_TRUE(name.starts_with(TemporaryPrefix("VEXONODE.TXT"))) << name;
    }
  }
}

// Only a name this program makes is ever taken for one of its files.
TEST(TemporaryName, AnyOtherNameHasNoWriter) {
  const std::string prefix = ".VEXONODE.TXT.";
  const std::string machineAndBoot = "0123456789abcdef.fedcba9876543210.";
  for (const std::string& name : std::initializer_list<std::string>{
           "VEXONODE.TXT",
           prefix + "Ab3dE5fG",  // the random names of earlier versions
           prefix,
           ".OTHER.TXT." + machineAndBoot + "1.42.7.nAb",
           prefix + machineAndBoot + "1.42.7",
           prefix + machineAndBoot + "1.42.7.nAb.more",
           prefix + machineAndBoot + "1.42.7.xAb",
           prefix + machineAndBoot + "1.42.7.n",
           prefix + machineAndBoot + "1.42.7.nA-b",
           prefix + "0123456789ABCDEF.fedcba9876543210.1.42.7.nAb",
           prefix + "0123456789abcde.fedcba9876543210.1.42.7.nAb",
           prefix + machineAndBoot + "1.0.7.nAb",
           prefix + machineAndBoot + "1.-42.7.nAb",
           prefix + machineAndBoot + "1.+42.7.nAb",
           prefix + machineAndBoot + "1.2147483648.7.nAb",
           prefix + machineAndBoot + "1.42..nAb",
           prefix + machineAndBoot + "1.42.99999999999999999999999.nAb",
       }) {
    EXPECT_FALSE(WriterOf("VEXONODE.TXT", name)) << name;
  }
}

TEST(TemporaryName, AStrayIsAFileWhoseWriterHasProvablyEnded) {
  const Writer self{7, 100, 5, 900, 5000};
  const Writer bootUnknown{7, 0, 5, 900, 5000};
  const Writer sameWorld{7, 100, 5, 42, 1234};
  struct Case {
    const char* what;
    Writer writer;
    Writer judge;
    ProcessSighting holder;
    bool stray;
  };
  const Case cases[] = {
      {"its pid is free", sameWorld, self, {false, 0}, true},
      {"it is still running", sameWorld, self, {true, 1234}, false},
      {"another process holds its pid now", sameWorld, self, {true, 999}, true},
      {"a process holds its pid, its start hidden", sameWorld, self, {true, 0}, false},
      {"its own start was not known", {7, 100, 5, 42, 0}, self, {true, 999}, false},
      {"an earlier boot", {7, 99, 5, 42, 1234}, self, {true, 1234}, true},
      {"another machine, which may be running it", {8, 99, 5, 42, 1234}, self, {false, 0}, false},
      {"another pid namespace", {7, 100, 6, 42, 1234}, self, {false, 0}, false},
      {"its boot not known", {7, 0, 5, 42, 1234}, self, {false, 0}, false},
      {"the judge's boot not known", sameWorld, bootUnknown, {false, 0}, false},
      {"neither boot known, its pid free", {7, 0, 5, 42, 1234}, bootUnknown, {false, 0}, true},
      {"neither boot known, its pid held", {7, 0, 5, 42, 1234}, bootUnknown, {true, 1234}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStray(c.writer, c.judge, c.holder), c.stray) << c.what;
}

}  // namespace
}  // namespace vexo
