// The driver's ends: a letter accepted is kept, closed, before the outbox is
// handed it, once; a letter refused never reaches the outbox.
#include <gtest/gtest.h>

#include "flow/FullScreenFace.h"
#include "flow/Questionnaire.h"
#include "support/ConsoleFixture.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

class QuestionnaireEnds : public ConsoleTest {
 protected:
  RecordingOutbox outbox{&files};
  FullScreenFace face{console};
};

TEST_F(QuestionnaireEnds, TheKeptLetterGoesToTheOutboxOnceItIsClosed) {
  keyboard.Type(PassKeys() + "y\r");
  EXPECT_TRUE(Ends([&] { RunQuestionnaireOn(console, face, {}, nullptr, &outbox); }));
  ASSERT_EQ(outbox.letters.size(), 1u);
  EXPECT_EQ(outbox.openAtSend, std::vector<bool>{false});
  // The lines are the letter's, in code page 437, without their line ends.
  std::string written;
  for (const std::string& line : outbox.letters[0].lines) written += line + "\r\n";
  EXPECT_EQ(written, files.files.at("VEXONODE.TXT"));
  EXPECT_EQ(outbox.letters[0].sysopName, Applicant().sysopName);
}

TEST_F(QuestionnaireEnds, ARefusedLetterNeverReachesTheOutbox) {
  // N, then the input ends at the first wait of the next pass.
  keyboard.Type(PassKeys() + "n\r");
  EXPECT_TRUE(Ends([&] { RunQuestionnaireOn(console, face, {}, nullptr, &outbox); }));
  EXPECT_TRUE(outbox.letters.empty());
  EXPECT_EQ(files.files.count("VEXONODE.TXT"), 0u);
}

}  // namespace
}  // namespace vexo::testing
