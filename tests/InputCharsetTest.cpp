#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/charsets/InputTranscoder.h"
#include "platform/charsets/LocaleCharset.h"
#include "platform/keys/KeyDecoder.h"
#include "platform/process/Environment.h"

namespace vexo {
namespace {

TEST(InputTranscoder, TypedBytesBecomeUtf8AndSequencesPassUnchanged) {
  InputTranscoder::Table latin1;
  latin1[0xE9 - 128] = "\xC3\xA9";
  struct Case {
    const char* what;
    InputTranscoder transcoder;
    std::string typed, decoded;
  };
  const Case cases[] = {
      {"utf-8", InputTranscoder(), "\xC3\xA9\x1b[A\x9b", "\xC3\xA9\x1b[A\x9b"},
      {"cp437 letter", InputTranscoder::Cp437(), "\x82", "\xC3\xA9"},
      {"cp437 box and text", InputTranscoder::Cp437(), "a\xC9\x1b[Bz", "a\xE2\x95\x94\x1b[Bz"},
      {"cp437 0x9B is a letter", InputTranscoder::Cp437(), "\x9B", "\xC2\xA2"},
      {"8-bit letter", InputTranscoder(latin1), "x\xE9y", "x\xC3\xA9y"},
      {"8-bit byte it lacks", InputTranscoder(latin1), "\xA4", "\xA4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.transcoder.Transcode(c.typed), c.decoded) << c.what;
}

TEST(InputTranscoder, TypedLettersReachTheProgramAsCodePage437Bytes) {
  InputTranscoder::Table latin1;
  latin1[0xE9 - 128] = "\xC3\xA9";
  latin1[0xFC - 128] = "\xC3\xBC";
  struct Case {
    const char* what;
    InputTranscoder transcoder;
    std::string typed, keys;
  };
  const Case cases[] = {
      {"cp437", InputTranscoder::Cp437(), "\x82\x81\xC9", "\x82\x81\xC9"},
      {"latin-1", InputTranscoder(latin1), "\xE9\xFC", "\x82\x81"},
      {"utf-8", InputTranscoder(), "\xC3\xA9", "\x82"},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.Push(c.transcoder.Transcode(c.typed));
    decoder.Timeout();
    std::string keys;
    while (auto key = decoder.Next())
      if (key->kind == DecodedKey::Kind::Key) keys += key->code.Bytes();
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

TEST(LocaleCharset, AutoFollowsTheLocaleAndAChoiceOverridesIt) {
  struct Case {
    Charset chosen;
    const char* codeset;
    Charset resolved;
  };
  const Case cases[] = {
      {Charset::Auto, "UTF-8", Charset::Utf8},           {Charset::Auto, "utf8", Charset::Utf8},
      {Charset::Auto, "ANSI_X3.4-1968", Charset::Ascii}, {Charset::Auto, "ISO-8859-1", Charset::Ascii},
      {Charset::Auto, "IBM437", Charset::Cp437},         {Charset::Auto, "cp437", Charset::Cp437},
      {Charset::Cp437, "UTF-8", Charset::Cp437},         {Charset::Utf8, "ANSI_X3.4-1968", Charset::Utf8},
      {Charset::Ascii, "UTF-8", Charset::Ascii},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolveCharset(c.chosen, c.codeset), c.resolved)
        << c.codeset << " " << static_cast<int>(c.chosen);
}

// Sets the locale's variables for the test and puts them back after it.
class LocaleVariables {
 public:
  explicit LocaleVariables(const char* lcAll) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("LC_ALL", lcAll, 1);
  }
  ~LocaleVariables() {
    for (std::size_t at = 0; at < std::size(kNames); ++at)
      if (saved_[at])
        setenv(kNames[at], saved_[at]->c_str(), 1);
      else
        unsetenv(kNames[at]);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(LocaleCharset, ReadsTheLocalesCharsetAndItsLettersThroughIconv) {
  {
    const LocaleVariables cLocale("C");
    const LocaleCharset charset = ReadLocaleCharset(ReadEnvironment().locale);
    EXPECT_EQ(ResolveCharset(Charset::Auto, charset.codeset), Charset::Ascii) << charset.codeset;
    for (const std::uint8_t letter : charset.letters) EXPECT_EQ(letter, 0);
  }
  {
    // Not installed here: the name still tells the terminal's charset.
    const LocaleVariables latin1("xx_XX.ISO-8859-1");
    const LocaleCharset charset = ReadLocaleCharset(ReadEnvironment().locale);
    EXPECT_EQ(charset.codeset, "ISO-8859-1");
    EXPECT_EQ(charset.letters[0x82], 0xE9);  // é
    EXPECT_EQ(charset.letters[0xC9], 0);     // no box lines in Latin-1
    EXPECT_EQ(charset.typed[0xE9 - 128], "\xC3\xA9");
    EXPECT_TRUE(charset.typed[0x85 - 128].empty());  // C1 bytes are not letters
  }
  {
    const LocaleVariables utf8("C.UTF-8");
    EXPECT_TRUE(IsUtf8Codeset(ReadLocaleCharset(ReadEnvironment().locale).codeset));
  }
}

}  // namespace
}  // namespace vexo
