#include "days/story.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets.h"
#include "core/fade.h"
#include "core/sound.h"
#include "menu/menu_test_support.h"

namespace {

struct Row {
  int speaker, face;
  std::string text;
  bool operator==(const Row&) const = default;
};

Row RowAt(int i) {
  const StoryRow& r = game.days.storyRows[i];
  return {r.speaker, r.face, r.text};
}

// A story file of rows `from`..`to`-1, row i reading "(i % 4),(i % 6),row i".
std::string Rows(int from, int to) {
  std::string out;
  for (int i = from; i < to; ++i)
    out += std::to_string(i % 4) + "," + std::to_string(i % 6) + ",row " + std::to_string(i) + "\n";
  return out;
}

using StoryLoadTest = DataFolderTest;

TEST_F(StoryLoadTest, ReadsFieldsInThreesByTheStoryRules) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"no line feed after the last line", "1,2,one\n3,4,two", {{1, 2, "one"}, {3, 4, "two"}}},
      {"comment lines are no fields",
       "/ rows 0 and 1\n1,2,one\n/ a comment, with a comma\n3,4,two\n/ the end",
       {{1, 2, "one"}, {3, 4, "two"}}},
      {"a carriage return stays in the text", "1,2,one\r\n3,4,two\r\n",
       {{1, 2, "one\r"}, {3, 4, "two\r"}}},
      {"numbers are read from the start of the field", " 3x,y,z\n", {{3, 0, "z"}}},
      {"fields are counted, not lines", "1,2,one,3\n4,two\n", {{1, 2, "one"}, {3, 4, "two"}}},
      {"an empty text at the very end is still the row's text", "1,2,one\n3,4,", {{1, 2, "one"}, {3, 4, ""}}},
      {"0xFF ends the load", "1,2,one\n\xFF" "3,4,two\n", {{1, 2, "one"}, {9, 9, "old"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (StoryRow& r : game.days.storyRows) r = StoryRow{"old", 9, 9};
    Write("story0.csv", c.file);
    LoadStory(0);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(RowAt(i), c.rows[i]) << "row " << i;
    EXPECT_EQ(RowAt(c.rows.size()), (Row{9, 9, "old"}));
  }
}

TEST_F(StoryLoadTest, AFieldIsCutAt128BytesAndItsRestIsTheNextField) {
  Write("story0.csv", "1,2," + std::string(130, 'a') + "\n5,6,7\n");
  ::testing::internal::CaptureStderr();
  LoadStory(0);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(RowAt(0), (Row{1, 2, std::string(128, 'a')}));
  // The rest, "aa", is a field of its own and shifts the columns.
  EXPECT_EQ(RowAt(1), (Row{0, 5, "6"}));
  EXPECT_EQ(RowAt(2).speaker, 7);
  EXPECT_NE(said.find("text/story0.csv"), std::string::npos) << said;
}

TEST_F(StoryLoadTest, AShorterFileLeavesTheLongerFilesLaterRows) {
  Write("story0.csv", Rows(0, 10));
  Write("story1.csv", "1,1,short\n2,2,lines\n");
  LoadStory(0);
  LoadStory(1);
  EXPECT_EQ(RowAt(0), (Row{1, 1, "short"}));
  EXPECT_EQ(RowAt(1), (Row{2, 2, "lines"}));
  // The final line feed starts no new row: row 2 is the longer file's.
  EXPECT_EQ(RowAt(2), (Row{2, 2, "row 2"}));
  EXPECT_EQ(RowAt(9), (Row{1, 3, "row 9"}));
}

TEST_F(StoryLoadTest, RowsPast511AllLandOnRow511) {
  game.days.eventMode = 7;  // what follows the table must stay untouched
  Write("story0.csv", Rows(0, 515));
  ::testing::internal::CaptureStderr();
  LoadStory(0);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(RowAt(510), (Row{2, 0, "row 510"}));
  EXPECT_EQ(RowAt(511), (Row{2, 4, "row 514"}));
  EXPECT_EQ(game.days.eventMode, 7);
  EXPECT_NE(said.find("text/story0.csv"), std::string::npos) << said;
}

TEST_F(StoryLoadTest, EachNumberLoadsItsFile) {
  const std::pair<int, const char*> files[] = {
      {0, "story0.csv"},   {1, "story1.csv"},   {2, "story2.csv"},   {3, "story3.csv"},
      {10, "story10.csv"}, {11, "story11.csv"}, {12, "story12.csv"}, {13, "story13.csv"},
      {16, "story16.csv"}, {17, "story17.csv"}, {18, "story18.csv"}, {19, "story19.csv"},
      {21, "staff.txt"},   {62, "story14.csv"}, {63, "story20.csv"}};
  // Files 14, 15 and 20 exist but are reached only through 62, 63 and the overlay.
  for (const char* name : {"story14.csv", "story15.csv", "story20.csv"}) Write(name, "0,0,wrong\n");
  for (auto [number, name] : files) Write(name, std::string("1,1,") + name + "\n");
  for (auto [number, name] : files) {
    LoadStory(number);
    EXPECT_EQ(RowAt(0).text, name) << number;
  }
  for (int number : {-1, 4, 9, 14, 15, 20, 22, 61, 64}) {
    LoadStory(number);
    EXPECT_EQ(RowAt(0).text, "story20.csv") << number;
  }
}

TEST_F(StoryLoadTest, AMissingFileKeepsTheTableAndIsReported) {
  Write("story0.csv", Rows(0, 3));
  LoadStory(0);
  ::testing::internal::CaptureStderr();
  LoadStory(2);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(RowAt(1), (Row{1, 1, "row 1"}));
  EXPECT_NE(said.find("text/story2.csv"), std::string::npos) << said;
}

TEST_F(StoryLoadTest, OverlayLinesAreFieldsOfAtMost64Bytes) {
  // Entry 1 is exactly 64 bytes: it keeps 63 and its terminating zero; the
  // cut falls inside a double-byte character, which goes whole. Having
  // reached 64 bytes it has ended, so its line feed ends an empty entry 2.
  std::string full = std::string(62, 'b') + SJ("あ");
  std::string file = "first\n" + full + "\n/ comment\nthird,fourth\n";
  for (int i = 5; i < 132; ++i) file += "line " + std::to_string(i) + "\n";
  Write("story15.csv", file);
  ::testing::internal::CaptureStderr();
  LoadOverlayText();
  std::string said = ::testing::internal::GetCapturedStderr();
  const auto& t = game.days.overlayText;
  EXPECT_STREQ(t[0], "first");
  EXPECT_EQ(std::string(t[1]), std::string(62, 'b'));
  EXPECT_STREQ(t[2], "");
  EXPECT_STREQ(t[3], "third");
  EXPECT_STREQ(t[4], "fourth");
  EXPECT_STREQ(t[126], "line 126");
  EXPECT_STREQ(t[127], "line 131");  // later lines land on the last entry
  EXPECT_NE(said.find("text/story15.csv"), std::string::npos) << said;
}

// A story scene run frame by frame as the floor runs it: the event, then the
// fade drawn last.
class StoryEventTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    fake = &FreshGameOnFake();
    LoadEffects();
    Write("story1.csv", "0,0,menu 0\n2,1,menu talk\n");
    Write("story0.csv", "0,0,q0\n0,0,q1\n1,1,welcome back\n2,2,to the list\n");
  }

  // Starts event `event` from story `number` the way its caller does.
  void Start(int number, int event, int fileRows) {
    std::string name = number == 62   ? "story14.csv"
                       : number == 63 ? "story20.csv"
                                      : "story" + std::to_string(number) + ".csv";
    Write(name, Rows(0, fileRows));
    LoadStory(number);
    DaysState& d = game.days;
    d.eventMode = 2;
    d.storyEvent = event;
    d.storyLine = 2;
    d.storyStartPending = 1;
    game.floor.floorMode = 4;
    game.shell.sceneState = 1;
    fake->soundLog.clear();
  }
  void Frame(int decide = 0) {
    FlipScreen();
    game.shell.holdDecide = game.shell.fadeActive ? 0 : decide;  // a fade locks the input
    if (game.days.eventMode == 1 || game.days.eventMode == 2) RunStoryEvent();
    DrawFadeOverlay();
  }
  // Presses Decide until the screen starts to darken; returns the pages shown.
  int PageToTheEnd() {
    int pages = 0;
    for (int i = 0; i < 400 && game.shell.fadeActive == 0; ++i) {
      int line = game.days.storyLine;
      Frame(i % 2);
      if (game.days.storyLine != line) ++pages;
    }
    return pages;
  }
  // Runs frames until the fade has reached its dark point and one more.
  void RunToDarkPoint() {
    for (int i = 0; i < 400 && game.shell.fadePhase != 2; ++i) Frame();
    Frame();
  }
  std::vector<std::string> Music() const {
    std::vector<std::string> out;
    for (const std::string& s : fake->soundLog)
      if (s.rfind("PlayMusicFile", 0) == 0 || s == "StopMusic") out.push_back(s);
    return out;
  }
  static std::string Track(int n) { return std::string("PlayMusicFile ") + kMusicFiles[n] + " 3"; }

  RecordingBackend* fake = nullptr;
};

TEST_F(StoryEventTest, TheFirstIntroductionLeadsIntoTheTutorialText) {
  Start(10, 1, 60);
  Frame();  // the first block comes at once
  EXPECT_EQ(Utf8Of(game.shell.messageLines[0]), "row 2");
  EXPECT_EQ(Utf8Of(game.shell.messageLines[2]), "row 4");
  EXPECT_EQ(game.days.storyLine, 5);
  EXPECT_EQ(fake->soundLog[0], "PlaySound sound/menu_3.mp3 1 1");
  // Blocks from row 5 to row 32 and the fade starts once row 35 is next.
  EXPECT_EQ(PageToTheEnd(), 10);
  EXPECT_EQ(game.days.storyLine, 35);
  EXPECT_EQ(game.days.storyDone, 1);
  RunToDarkPoint();
  const DaysState& d = game.days;
  EXPECT_EQ(d.storyEvent, 0);
  EXPECT_EQ(d.eventMode, 1);
  EXPECT_EQ(d.storyLine, 38);
  EXPECT_EQ(d.storyDone, 0);  // a later event must not end at once
  EXPECT_EQ(game.shell.sceneState, 1);
  EXPECT_EQ(game.floor.floorMode, 4);
  EXPECT_EQ(Music(), (std::vector<std::string>{"StopMusic", Track(2)}));

  // The next introduction starts while the screen still lightens from the
  // dark point that started it: it must run, not end at once.
  game.shell.fadeActive = 1;
  game.shell.fadePhase = 2;
  Start(11, 2, 100);
  Frame();
  Frame();
  EXPECT_EQ(game.days.eventMode, 2);
  EXPECT_EQ(game.days.storyEvent, 2);
}

TEST_F(StoryEventTest, TheOtherIntroductionsEndInTheMenu) {
  struct Case {
    int number, event, lastRow, pages;
  };
  const Case cases[] = {{11, 2, 76, 25}, {12, 3, 76, 25}, {13, 4, 57, 19}, {16, 5, 79, 26},
                        {17, 6, 40, 13}, {18, 7, 78, 26}, {19, 8, 46, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    while (game.shell.fadeActive == 1) DrawFadeOverlay();  // the last case's fade ends
    Start(c.number, c.event, 100);
    game.menu.menuPage = 3;
    bool assistantsIn = false;
    int pages = 0;
    for (int i = 0; i < 400 && game.shell.fadeActive == 0; ++i) {
      int line = game.days.storyLine;
      Frame(i % 2);
      if (game.days.storyLine != line) ++pages;
      // Event 7 has the assistants come in from row 54.
      if (game.days.storySubStep == 1 && !assistantsIn) {
        assistantsIn = true;
        EXPECT_EQ(game.days.storyLine, 56);
      }
    }
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(assistantsIn, c.event == 7);
    RunToDarkPoint();
    const DaysState& d = game.days;
    EXPECT_EQ(d.eventMode, 0);
    EXPECT_EQ(d.storyEvent, 2);
    EXPECT_EQ(d.storyLine, c.lastRow);
    EXPECT_EQ(d.storyDone, 0);
    EXPECT_EQ(d.storySubStep, 0);
    EXPECT_EQ(game.floor.floorMode, 0);
    EXPECT_EQ(game.shell.sceneState, 2);
    EXPECT_EQ(game.menu.menuPage, 0);
    // The menu's talk of the day (story1.csv for day variant 0), row 1 alone.
    EXPECT_EQ(Utf8Of(game.shell.messageLines[0]), "menu talk");
    EXPECT_EQ(game.shell.messageLines[1][0], '\0');
    EXPECT_EQ(Music(), (std::vector<std::string>{"StopMusic", Track(3)}));
  }
}

TEST_F(StoryEventTest, TheStoryAfterQuest12Scrolls42OverlayLinesThenGoesToTheQuestList) {
  std::string overlay;
  for (int i = 0; i < 50; ++i) overlay += "overlay " + std::to_string(i) + "\n";
  Write("story15.csv", overlay);
  game.days.questNumber = 12;
  game.days.specialStoryPending = 1;
  game.title.questCursor = 5;
  game.title.questScroll = 2;
  Start(62, 62, 60);
  Frame();
  for (int i = 0; i < 6; ++i) Frame(i % 2);  // rows 5..13
  EXPECT_EQ(game.days.storyLine, 14);
  EXPECT_EQ(game.days.overlayActive, 1);
  // Each press scrolls the overlay by one line; the story rows wait.
  for (int page = 0; page < 42; ++page) {
    Frame(1);
    EXPECT_EQ(Utf8Of(game.shell.overlayLines[0]), "overlay " + std::to_string(page));
    EXPECT_EQ(Utf8Of(game.shell.overlayLines[3]), "overlay " + std::to_string(page + 3));
    Frame(0);
  }
  EXPECT_EQ(game.days.overlayPage, 42);
  EXPECT_EQ(game.days.overlayActive, 0);
  EXPECT_EQ(game.days.storyLine, 14);
  Frame(1);
  EXPECT_EQ(Utf8Of(game.shell.messageLines[0]), "row 14");
  EXPECT_EQ(PageToTheEnd(), 7);  // rows 17..35
  RunToDarkPoint();
  const DaysState& d = game.days;
  EXPECT_EQ(game.shell.sceneState, 3);
  EXPECT_EQ(d.eventMode, 0);
  EXPECT_EQ(d.storyEvent, 2);
  EXPECT_EQ(d.storyLine, 36);
  EXPECT_EQ(d.overlayPage, 0);
  EXPECT_EQ(d.specialStoryPending, 0);
  EXPECT_EQ(game.title.questCursor, 0);
  EXPECT_EQ(game.title.questScroll, 0);
  EXPECT_EQ(Utf8Of(game.shell.messageLines[0]), "welcome back");
  EXPECT_EQ(Utf8Of(game.shell.messageLines[1]), "to the list");
  EXPECT_EQ(Music(), (std::vector<std::string>{"StopMusic", Track(0)}));
}

TEST_F(StoryEventTest, TheStoryAfterQuest18ChangesSceneTwiceThenEnds) {
  Write("staff.txt", "1,0,STAFF\n0,0,someone\n");
  game.days.specialStoryPending = 1;
  Start(63, 63, 100);
  Frame();
  // Row 24 is reached with the block of rows 23..25: the door, and a fade.
  EXPECT_EQ(PageToTheEnd(), 7);
  EXPECT_EQ(game.days.storyLine, 26);
  EXPECT_EQ(game.days.storySubStep, 1);
  EXPECT_EQ(game.days.event63Step, -1);
  EXPECT_EQ(game.shell.fadeWaitSe, SE_DOOR);
  RunToDarkPoint();
  EXPECT_EQ(game.days.event63Step, 1);
  while (game.shell.fadeActive == 1) Frame();

  EXPECT_EQ(PageToTheEnd(), 17);
  EXPECT_EQ(game.days.storyLine, 77);
  EXPECT_EQ(game.days.storySubStep, 2);
  RunToDarkPoint();
  EXPECT_EQ(game.days.event63Step, 2);
  EXPECT_EQ(game.days.storySubStep, 3);
  while (game.shell.fadeActive == 1) Frame();

  fake->soundLog.clear();
  EXPECT_EQ(PageToTheEnd(), 5);
  EXPECT_EQ(game.days.storyLine, 92);
  EXPECT_EQ(game.days.storyDone, 1);
  EXPECT_EQ(game.days.storySubStep, 0);
  RunToDarkPoint();
  const DaysState& d = game.days;
  EXPECT_EQ(game.shell.sceneState, 5);
  EXPECT_EQ(d.eventMode, 0);
  EXPECT_EQ(d.storyEvent, 2);
  EXPECT_EQ(d.storyLine, 87);
  EXPECT_EQ(d.storyDone, 0);
  EXPECT_EQ(d.event63Step, 0);
  EXPECT_EQ(d.specialStoryPending, 0);
  EXPECT_EQ(RowAt(0), (Row{1, 0, "STAFF"}));  // the staff roll
  EXPECT_EQ(Music(),
            (std::vector<std::string>{"StopMusic", Track(0), "StopMusic", Track(10)}));
}

TEST_F(StoryEventTest, TheSpecialStoriesStartAfterQuests12And18) {
  Write("story14.csv", "1,0,after twelve\n");
  Write("story20.csv", "1,0,after eighteen\n");
  struct Case {
    int quest, event;
    const char* firstRow;
  };
  for (Case c : {Case{12, 62, "after twelve"}, Case{18, 63, "after eighteen"}}) {
    SCOPED_TRACE(c.quest);
    game = Game{};
    fake->soundLog.clear();
    game.days.questNumber = c.quest;
    game.shell.sceneState = 3;
    StartSpecialStory();
    const DaysState& d = game.days;
    EXPECT_EQ(d.storyEvent, c.event);
    EXPECT_EQ(d.story14Seen, c.quest == 12 ? 1 : 0);
    EXPECT_EQ(d.story20Seen, c.quest == 18 ? 1 : 0);
    EXPECT_EQ(RowAt(0).text, c.firstRow);
    EXPECT_EQ(d.eventMode, 2);
    EXPECT_EQ(d.storyLine, 2);
    EXPECT_EQ(game.floor.floorMode, 4);
    EXPECT_EQ(game.shell.sceneState, 1);
    EXPECT_EQ(Music(), (std::vector<std::string>{"StopMusic", Track(6)}));
  }
}

}  // namespace
