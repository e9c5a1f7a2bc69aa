#include <gtest/gtest.h>

#include "console/Tune.h"
#include "support/ConsoleFixture.h"

namespace vexo {
namespace {

TEST(Tune, WarningTuneIsFourNotesOfTwentyFiveTicksThreeTicksApart) {
  TuneSettings settings;
  const TuneResult result = ParseTune("L40 O4 ABAB", settings);
  ASSERT_FALSE(result.errorPosition);
  const TuneSchedule expected = {{1760, 25}, {0, 3}, {1976, 25}, {0, 3},
                                 {1760, 25}, {0, 3}, {1976, 25}, {0, 3}};
  EXPECT_EQ(result.schedule, expected);
  EXPECT_NEAR(25 * kTickSeconds, 0.0429, 0.0001);
  EXPECT_NEAR(3 * kTickSeconds, 0.0051, 0.0001);
  EXPECT_NEAR(TuneSeconds(result.schedule), 0.192, 0.001);
  EXPECT_EQ(settings.length, 40);
  EXPECT_EQ(settings.octave, 4);
}

TEST(Tune, FrequenciesFollowOctaveSixRoundingHalvesUp) {
  struct Case {
    const char* tune;
    int frequency;
  };
  for (const Case& c : {Case{"O6C", 4186}, Case{"O4B", 1976}, Case{"O0C", 65}, Case{"O3C#", 554},
                        Case{"O3D-", 554}, Case{"O5E+", 2794}, Case{"O2A", 440}}) {
    TuneSettings settings;
    const TuneResult result = ParseTune(c.tune, settings);
    ASSERT_FALSE(result.schedule.empty()) << c.tune;
    EXPECT_EQ(result.schedule.front().frequency, c.frequency) << c.tune;
  }
}

TEST(Tune, LengthAfterANoteIsForThatNoteAndSettingsPersist) {
  TuneSettings settings;
  // A quarter note at 120 is 200 units: 175 sounding, 25 silent.
  TuneResult result = ParseTune("A A8", settings);
  ASSERT_EQ(result.schedule.size(), 4u);
  EXPECT_EQ(result.schedule[0].ticks, 175 + 87);
  EXPECT_EQ(result.schedule[1].ticks, 25 + 12);
  EXPECT_EQ(result.schedule[2].ticks, 87 + 43);
  EXPECT_EQ(settings.length, 4);
  ParseTune("L64 O6", settings);
  result = ParseTune("C", settings);
  // 96000 / (120 * 64) = 12 units: 10 sounding, 1 silent.
  EXPECT_EQ(result.schedule, (TuneSchedule{{4186, 15}, {0, 1}}));
}

TEST(Tune, ValuesOutOfRangeOrUnknownAreErrorsAtTheirPosition) {
  for (const auto& [tune, position] : {std::pair{"L0", 0},
                                       {"L65", 0},
                                       {"O7", 0},
                                       {"A O9", 2},
                                       {"A65", 0},
                                       {"X", 0},
                                       {"L", 0},
                                       {"AB Z", 3}}) {
    TuneSettings settings;
    const TuneResult result = ParseTune(tune, settings);
    ASSERT_TRUE(result.errorPosition) << tune;
    EXPECT_EQ(*result.errorPosition, static_cast<std::size_t>(position)) << tune;
  }
}

using ConsoleTune = testing::ConsoleTest;

TEST_F(ConsoleTune, PlayTuneHandsTheScheduleToTheDisplayOrEndsOnABadTune) {
  console.PlayTune("L40 O4 ABAB");
  ASSERT_EQ(display.tunes.size(), 1u);
  EXPECT_EQ(display.tunes[0].size(), 8u);
  EXPECT_EQ(EndingReport([&] { console.PlayTune("L40 O9"); }),
            "Illegal function call in module VEXONODE at address 0003:0004");
}

}  // namespace
}  // namespace vexo
