// The header of a replay file: what --replay takes from it, and the files it
// refuses.
#include "app/replay_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The seed line ends in "\r\n" and still reads, and 4294967295 is the largest value an unsigned
// 32-bit seed can hold. The comment lines and the input line after the header do not stop the
// read.
TEST(ReplayReportTest, TheHeaderGivesTheSeedAndTheFramesToPlay) {
  ReplayHeader header;
  std::string error;
  ASSERT_TRUE(ReadReplayHeader("# polmeria replay: a session that ended in a crash (SIGSEGV)\n"
                               "# version 1.0\n# seed 4294967295\r\n# frames 300\n# language en\n# data /d\n"
                               "# recorded input: passes and the keys held down on them\n1-20 right\n",
                               &header, &error))
      << error;
  EXPECT_EQ(header.version, "1.0");
  EXPECT_EQ(header.seed, 4294967295u);
  EXPECT_EQ(header.frames, 300);
  EXPECT_EQ(header.language, "en");
  // Files made before the language was written down play in the usual one.
  ReplayHeader older;
  // Seed and frames alone make a whole header, and language is then left empty.
  ASSERT_TRUE(ReadReplayHeader("# seed 1\n# frames 5\n", &older, &error)) << error;
  EXPECT_EQ(older.language, "");
}

// The seed is looked for before the frames: a file with only a frames line reports the missing
// seed.
TEST(ReplayReportTest, AFileWithoutAWholeHeaderIsNoReplay) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1-20 right\n", "no \"# seed N\" line: not a replay file"},
      {"# seed 5\n1 z\n", "no \"# frames N\" line: not a replay file"},
      {"# frames 5\n", "no \"# seed N\" line: not a replay file"},
      {"# seed 4294967296\n# frames 5\n", "malformed seed line \"# seed 4294967296\""},
      {"# seed -1\n# frames 5\n", "malformed seed line \"# seed -1\""},
      {"# seed 1\n# frames 5x\n", "malformed frames line \"# frames 5x\""},
      {"# seed 1\n# frames \n", "malformed frames line \"# frames \""},
      {"# seed 1\n# frames 5\n# language ../x\n", "malformed language line \"# language ../x\""},
  };
  for (const Case& c : cases) {
    ReplayHeader header;
    std::string error;
    EXPECT_FALSE(ReadReplayHeader(c.text, &header, &error)) << c.text;
    // The error text is compared in full, so any change to its wording fails here.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
