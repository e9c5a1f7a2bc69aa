#include <gtest/gtest.h>

#include "platform/sound/TuneOutput.h"

namespace vexo {
namespace {

TEST(TuneOutput, ChoiceAndLoginDecideHowTheTuneSounds) {
  struct Case {
    SoundChoice choice;
    bool remote;
    TuneOutput output;
  };
  for (const Case& c :
       {Case{SoundChoice::Auto, false, TuneOutput::Tones}, Case{SoundChoice::Auto, true, TuneOutput::Bell},
        Case{SoundChoice::Speaker, false, TuneOutput::Tones},
        Case{SoundChoice::Speaker, true, TuneOutput::Tones}, Case{SoundChoice::Bell, false, TuneOutput::Bell},
        Case{SoundChoice::Bell, true, TuneOutput::Bell}, Case{SoundChoice::Off, false, TuneOutput::Silence},
        Case{SoundChoice::Off, true, TuneOutput::Silence}})
    EXPECT_EQ(ChooseTuneOutput(c.choice, c.remote), c.output)
        << static_cast<int>(c.choice) << (c.remote ? " remote" : " local");
}

TEST(TuneOutput, EitherSshVariableWithAValueMeansARemoteLogin) {
  struct Case {
    const char* connection;
    const char* tty;
    bool remote;
  };
  for (const Case& c :
       {Case{nullptr, nullptr, false}, Case{"", "", false}, Case{"", nullptr, false},
        Case{"192.0.2.1 50000 192.0.2.2 22", nullptr, true}, Case{nullptr, "/dev/pts/3", true},
        Case{"192.0.2.1 50000 192.0.2.2 22", "/dev/pts/3", true}})
    EXPECT_EQ(IsRemoteLogin(c.connection, c.tty), c.remote)
        << (c.connection ? c.connection : "unset") << " / " << (c.tty ? c.tty : "unset");
}

}  // namespace
}  // namespace vexo
