#include <gtest/gtest.h>

#include <string>

#include "platform/charsets/InputTranscoder.h"
#include "platform/charsets/LocaleCharset.h"
#include "platform/keys/KeyDecoder.h"
#include "platform/process/Environment.h"
#include "support/Environment.h"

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

// The locale's variables for the test, put back after it.
testing::ScopedEnvironment Locale(const char* lcAll) {
  return testing::ScopedEnvironment{std::string("LC_ALL=") + lcAll, "LC_CTYPE", "LANG"};
}

TEST(LocaleCharset, ReadsTheLocalesCharsetAndItsLettersThroughIconv) {
  {
    const auto cLocale = Locale("C");
    const LocaleCharset charset = ReadLocaleCharset(ReadEnvironment().locale);
    EXPECT_EQ(ResolveCharset(Charset::Auto, charset.codeset), Charset::Ascii) << charset.codeset;
    for (const std::uint8_t letter : charset.letters) EXPECT_EQ(letter, 0);
  }
  {
    // Not installed here: the name still tells the terminal's charset.
    const auto latin1 = Locale("xx_XX.ISO-8859-1");
    const LocaleCharset charset = ReadLocaleCharset(ReadEnvironment().locale);
    EXPECT_EQ(charset.codeset, "ISO-8859-1");
    EXPECT_EQ(charset.letters[0x82], 0xE9);  // é
    EXPECT_EQ(charset.letters[0xC9], 0);     // no box lines in Latin-1
    EXPECT_EQ(charset.typed[0xE9 - 128], "\xC3\xA9");
    EXPECT_TRUE(charset.typed[0x85 - 128].empty());  // C1 bytes are not letters
  }
  {
    const auto utf8 = Locale("C.UTF-8");
    EXPECT_TRUE(IsUtf8Codeset(ReadLocaleCharset(ReadEnvironment().locale).codeset));
  }
}

}  // namespace
}  // namespace vexo
