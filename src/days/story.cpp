#include "days/story.h"

#include <cstring>
#include <string>

#include "core/game.h"
#include "core/message_window.h"
#include "core/sound.h"
#include "core/tables/field_reader.h"
#include "platform/data_files.h"
#include "platform/platform.h"

namespace {

constexpr int STORY_FIELD = 128;   // bytes a story field holds at most
constexpr int OVERLAY_FIELD = 64;  // bytes an overlay field holds at most
constexpr int STAFF_ROLL = 21;

}  // namespace

const char* StoryFile(int number) {
  switch (number) {
    case 0: return "text/story0.csv";
    case 1: return "text/story1.csv";
    case 2: return "text/story2.csv";
    case 3: return "text/story3.csv";
    case 10: return "text/story10.csv";
    case 11: return "text/story11.csv";
    case 12: return "text/story12.csv";
    case 13: return "text/story13.csv";
    case 16: return "text/story16.csv";
    case 17: return "text/story17.csv";
    case 18: return "text/story18.csv";
    case 19: return "text/story19.csv";
    case STAFF_ROLL: return "text/staff.txt";
    case 62: return "text/story14.csv";
    case 63: return "text/story20.csv";
    default: return nullptr;
  }
}

namespace {

// Reads the fields of a story file. ',' and a line feed end a field; a
// carriage return is an ordinary byte. '/' starts a comment up to the end of
// its line, and the field being read starts again from empty, so a comment
// line is no field. A field that reaches `limit` bytes ends there and the
// next byte starts the next field. The end of the file (or a byte 0xFF) ends
// the field being read and the load; after a final line feed nothing is
// being read, unless a group of `group` fields is still short of its last.
// Returns the number of fields, or -1 when the file cannot be opened (the
// platform reports that).
template <class Take>
int ReadStoryFields(const char* path, int limit, int group, Take take) {
  int file = OpenTextFile(path, 0);
  if (file == 0) return -1;
  std::string field;
  int count = 0, cut = 0, line = 1, firstCutLine = 0;
  auto atEnd = [](int c) { return c < 0 || c == 0xFF; };
  for (;;) {
    int c = ReadChar(file);
    if (c == '/') {
      while (!atEnd(c) && c != '\n') c = ReadChar(file);
      field.clear();
      if (c == '\n') {
        ++line;
        continue;
      }
    }
    if (atEnd(c)) {
      if (!field.empty() || count % group != 0) take(count++, field, line);
      break;
    }
    if (c == ',' || c == '\n') {
      take(count++, field, line);
      field.clear();
      if (c == '\n') ++line;
      continue;
    }
    field.push_back(static_cast<char>(c));
    if (static_cast<int>(field.size()) >= limit) {
      if (cut++ == 0) firstCutLine = line;
      take(count++, field, line);
      field.clear();
    }
  }
  CloseTextFile(file);
  if (cut > 0)
    ReportDataProblemAt(path, firstCutLine, std::to_string(cut) + " field(s) reach " + std::to_string(limit) +
                                " bytes; each is cut there and its rest read as the next field");
  return count;
}

// The story rows take the fields in threes: speaker, face, text.
void LoadStoryFile(const char* path) {
  StoryRow* rows = game.days.storyRows;
  int count = ReadStoryFields(path, STORY_FIELD, 3, [&](int n, const std::string& text, int line) {
    FieldPlace at = PlaceOfField(n, 3, STORY_ROWS);
    StoryRow& row = rows[at.row];
    if (at.column < 2)
      if (std::string junk = JunkAfterNumber(text.c_str()); !junk.empty())
        ReportDataProblemAt(path, line, "row " + std::to_string(n / 3) + ", field " + std::to_string(at.column) + ": " + junk);
    if (at.column == 0) row.speaker = FieldNumber(text.c_str());
    if (at.column == 1) row.face = FieldNumber(text.c_str());
    if (at.column == 2) {
      std::memset(row.text, 0, sizeof row.text);
      std::memcpy(row.text, text.data(), text.size());
    }
  });
  if (count > 3 * STORY_ROWS)
    ReportDataProblem(path, "more than " + std::to_string(STORY_ROWS) +
                                " rows; the later ones all land on the last row");
}

int LastRow(int event) {
  switch (event) {
    case 1: return 35;
    case 2: case 3: return 76;
    case 4: return 57;
    case 5: return 79;
    case 6: return 40;
    case 7: return 78;
    case 8: return 46;
    case 62: return 36;
    default: return -1;
  }
}

// Decide shows the next block of three rows (or scrolls the overlay by one
// line). An event's first block comes without a press.
void TurnPage() {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  if (d.storyLine == 2) s.holdDecide = 1;
  if (s.holdDecide != 1 && d.storyStartPending != 1) return;
  d.storyStartPending = 0;
  if (d.overlayActive == 1) {
    LoadOverlayLines();
    PlaySe(SE_PAGE);
    ++d.overlayPage;
  } else {
    ShowMessage(d.storyLine, 3);
    PlaySe(SE_PAGE);
    d.storyLine += 3;
  }
}

// The first introduction leads straight into the tutorial's text on the floor.
void ExitToTutorial() {
  DaysState& d = game.days;
  StopMusic();
  PlayBgm(2);
  d.storyEvent = 0;
  d.eventMode = 1;
  d.storyLine = 38;
  d.storyDone = 0;  // or the next event would end at the first dark screen
}

// The other introductions lead into the management menu to prepare the day.
void ExitToMenu(int lastRow) {
  DaysState& d = game.days;
  StopMusic();
  PlayBgm(3);
  d.eventMode = 0;
  d.storyLine = lastRow;
  game.floor.floorMode = 0;
  game.shell.sceneState = 2;
  game.menu.menuPage = 0;
  d.storyDone = 0;
  LoadStory(d.dayVariant + 1);
  ShowMessage(1, 1);
  d.storyEvent = 2;
}

void ExitToQuestSelect() {
  DaysState& d = game.days;
  StopMusic();
  PlayBgm(0);
  d.storyEvent = 2;
  d.eventMode = 0;
  d.storyLine = 36;
  game.floor.floorMode = 0;
  game.shell.sceneState = 3;
  game.menu.menuPage = 0;
  d.overlayPage = 0;
  d.storyDone = 0;
  LoadStory(0);
  ShowMessage(2, 2);
  game.title.questScroll = 0;
  game.title.questCursor = 0;
  d.specialStoryPending = 0;
}

void ExitToEnding() {
  DaysState& d = game.days;
  StopMusic();
  PlayBgm(0);
  d.storyEvent = 2;
  d.eventMode = 0;
  d.storyLine = 87;
  game.floor.floorMode = 0;
  game.shell.sceneState = 5;
  StopMusic();
  PlayBgm(10);
  d.overlayPage = 0;
  d.storyDone = 0;
  LoadStory(STAFF_ROLL);
  game.title.questScroll = 0;
  game.title.questCursor = 0;
  d.specialStoryPending = 0;
  d.event63Step = 0;
}

// An event ends by darkening the screen once its last row is on show; at the
// dark point it leaves for its next place.
bool ReachedEnd(int lastRow) {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  if (d.storyLine >= lastRow) {
    s.fadeActive = 1;
    d.storyDone = 1;
  }
  return s.fadePhase == 2 && d.storyDone == 1;
}

// After quest 12: from row 12 the overlay's 42 lines scroll by, one per
// press, before the story rows go on.
void RunEvent62() {
  DaysState& d = game.days;
  if (d.storyLine >= 12 && d.overlayPage < 42) {
    if (d.overlayActive != 1) LoadOverlayText();
    d.overlayActive = 1;
  }
  if (d.overlayPage >= 42) d.overlayActive = 0;
  if (ReachedEnd(LastRow(62))) ExitToQuestSelect();
}

// A change of scene inside a story: the door sound, and the screen darkens
// until it has played.
void SceneChange(int subStep) {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  d.storySubStep = subStep;
  PlaySe(SE_DOOR);
  s.fadeActive = 1;
  s.fadeWaitSe = SE_DOOR;
  s.fadePhase = 0;
  d.event63Step = -1;
}

// After quest 18: two changes of scene (rows 24 and 75), then the ending.
void RunEvent63() {
  ShellState& s = game.shell;
  DaysState& d = game.days;
  if (d.storyLine >= 24 && d.event63Step == 0) {
    SceneChange(1);
  } else if (d.storyLine >= 75 && d.event63Step == 1) {
    SceneChange(2);
  } else if (d.storyLine >= 90 && d.event63Step == 2) {
    d.storySubStep = 0;
    s.fadeActive = 1;
    d.storyDone = 1;
    d.event63Step = 3;
  }
  if (s.fadePhase == 2 && d.storyDone == 0 && d.event63Step == -1) {
    if (d.storySubStep == 1) {
      d.event63Step = 1;
    } else if (d.storySubStep == 2) {
      d.event63Step = 2;
      d.storySubStep = 3;
    }
  }
  if (s.fadePhase == 2 && d.storyDone == 1 && d.storySubStep == 0) ExitToEnding();
}

}  // namespace

int LoadStory(int number) {
  const char* path = StoryFile(number);
  if (path != nullptr) LoadStoryFile(path);
  return 0;
}

int LoadOverlayText() {
  const char* path = OVERLAY_FILE;
  int longLines = 0;
  int count = ReadStoryFields(path, OVERLAY_FIELD, 1, [&](int n, const std::string& text, int) {
    char* entry = game.days.overlayText[n < OVERLAY_ENTRIES ? n : OVERLAY_ENTRIES - 1];
    // An entry keeps room for its terminating zero: a full 64-byte field
    // loses its last character.
    int kept = WholeCharacterLength(text.data(), static_cast<int>(text.size()), OVERLAY_FIELD - 1);
    if (kept < static_cast<int>(text.size())) ++longLines;
    std::memset(entry, 0, OVERLAY_FIELD);
    std::memcpy(entry, text.data(), kept);
  });
  if (longLines > 0)
    ReportDataProblem(path, std::to_string(longLines) + " line(s) longer than " +
                                std::to_string(OVERLAY_FIELD - 1) + " bytes are cut");
  if (count > OVERLAY_ENTRIES)
    ReportDataProblem(path, "more than " + std::to_string(OVERLAY_ENTRIES) +
                                " lines; the later ones all land on the last line");
  return 0;
}

int RunStoryEvent() {
  DaysState& d = game.days;
  TurnPage();
  switch (d.storyEvent) {
    case 1:
      if (ReachedEnd(LastRow(1))) ExitToTutorial();
      break;
    case 2: case 3: case 4: case 5: case 6: case 8:
      if (ReachedEnd(LastRow(d.storyEvent))) ExitToMenu(LastRow(d.storyEvent));
      break;
    case 7:
      // From row 54 the assistants are in the scene.
      if (d.storyLine >= 54) d.storySubStep = 1;
      if (ReachedEnd(LastRow(7))) {
        ExitToMenu(LastRow(7));
        d.storySubStep = 0;
      }
      break;
    case 62:
      RunEvent62();
      break;
    case 63:
      RunEvent63();
      break;
    default:
      break;  // the tutorial's text and the floor's messages only page
  }
  return 0;
}

int StartSpecialStory() {
  DaysState& d = game.days;
  if (d.questNumber == 12) {
    LoadStory(62);
    d.storyEvent = 62;
    d.story14Seen = 1;
  } else if (d.questNumber == 18) {
    LoadStory(63);
    d.storyEvent = 63;
    d.story20Seen = 1;
  }
  StopMusic();
  PlayBgm(6);
  d.eventMode = 2;
  game.floor.floorMode = 4;
  d.storyLine = 2;
  game.shell.sceneState = 1;
  return 0;
}

std::optional<std::vector<StoryFileRow>> ReadStoryRows(const char* path, bool overlay) {
  std::vector<StoryFileRow> rows;
  const int group = overlay ? 1 : 3;
  int count = ReadStoryFields(path, overlay ? OVERLAY_FIELD : STORY_FIELD, group,
                              [&](int n, const std::string& text, int line) {
                                if (n % group == 0) rows.emplace_back().firstLine = line;
                                StoryFileRow& row = rows.back();
                                const int column = overlay ? 2 : n % group;
                                if (column == 0) row.speaker = FieldNumber(text.c_str());
                                if (column == 1) row.face = FieldNumber(text.c_str());
                                if (column == 2) row.text = text;
                                row.line = line;
                              });
  if (count < 0) return std::nullopt;
  return rows;
}

int StoryRowsRead(int number) {
  // The ending's credit roll climbs through rows 0..33 of the staff roll.
  if (number == STAFF_ROLL) return 34;
  // The scene of each file, as the quest list starts them.
  const struct {
    int number, event;
  } scenes[] = {{10, 1}, {11, 2}, {12, 3}, {13, 4}, {16, 5}, {17, 6}, {18, 7}, {19, 8}, {62, 62}, {63, 63}};
  for (const auto& scene : scenes) {
    if (scene.number != number) continue;
    // Pages of three rows from row 2 up to the page that reaches the last
    // row; the story after quest 18 ends at row 90.
    const int lastRow = scene.event == 63 ? 90 : LastRow(scene.event);
    int shownUpTo = 2;
    while (shownUpTo < lastRow) shownUpTo += 3;
    return shownUpTo;
  }
  return 0;
}
