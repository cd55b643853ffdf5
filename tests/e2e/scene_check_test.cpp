// The scene check over played games: every scene keeps its own story file,
// music and lines.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/probe_support.h"

namespace {

const std::string kData = std::string("--data ") + POLMERIA_TEST_DATA_DIR;
const std::string kTutorial = POLMERIA_E2E_DIR "/tutorial.input";

// The number of frames the recording's header says it plays.
std::string RecordedFrames(const std::string& script) {
  std::smatch m;
  const std::string text = Slurp(script);
  return std::regex_search(text, m, std::regex("--frames ([0-9]+)")) ? m[1].str() : "1";
}

TEST(SceneCheckRunTest, ABreachIsPrintedWithItsFrameAndSceneAndFailsTheRun) {
  // The floor of a quest straight after start-up: the quest list's story,
  // its greeting and the title's music are still there.
  Result run = Polmeria(kData + " --headless --no-draw --frames 3 --scene-check --set sceneState=1 --set questNumber=1");
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("polmeria: scene check: frame 1, floor (quest 1, "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the story table holds story0.csv, not story3.csv"), std::string::npos) << run.output;
  // The quest list's greeting, still in the window when the floor is drawn.
  EXPECT_NE(run.output.find("frame 2, floor (quest 1, day 1/3, 8:00): the line "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene check: 3 breaches in 3 frames"), std::string::npos) << run.output;
}

// The whole recording: the title, the quest list, the first story scene,
// the tutorial and, once its last page closes the first quest, the quest
// list again.
TEST(SceneCheckRunTest, TheWholeTutorialRecordingKeepsEveryScene) {
  Result run = Polmeria(kData + " --headless --no-draw --seed 1 --input " + kTutorial + " --frames " +
                        RecordedFrames(kTutorial) + " --scene-check");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("scene check: no breach"), std::string::npos) << run.output;
}

}  // namespace
