#include "app/scene_check.h"

#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "core/sound.h"
#include "days/story.h"
#include "platform/platform.h"
#include "platform/sjis.h"

namespace {

// The story numbers the game loads, each for its own scenes.
constexpr int kStoryNumbers[] = {0, 1, 2, 3, 10, 11, 12, 13, 16, 17, 18, 19, 21, 62, 63};
constexpr int QUEST_LIST_STORY = 0, FLOOR_STORY = 3, TUTORIAL_STORY = 10, STAFF_ROLL = 21;
constexpr int TITLE_MUSIC = 0, TUTORIAL_MUSIC = 2, MENU_MUSIC = 3, SPECIAL_MUSIC = 6,
              ENDING_MUSIC = 10;
// Rows whose change shows that another file was loaded: every story file
// differs from the others within its first rows.
constexpr int WATCHED_ROWS = 16;
// The message window keeps at most this many bytes of a row.
constexpr size_t LINE_BYTES = 127;

// Each introduction (story scene 2..8) has its file and its track.
struct Intro {
  int event, story, track;
};
constexpr Intro kIntros[] = {{2, 11, 3}, {3, 12, 4}, {4, 13, 5}, {5, 16, 5},
                             {6, 17, 5}, {7, 18, 7}, {8, 19, 0}};

// The working day's music follows the quest: the early quests, the middle
// ones and the last ones each have their own.
int DayMusic(int quest) { return quest <= 8 ? 1 : quest <= 14 ? 8 : 9; }

// What a scene may have: its story files, its music tracks (silence is
// allowed while the screen fades), and whether its message lines are shown
// and must come from its own files.
struct Expected {
  std::string scene;
  std::vector<int> stories;
  std::vector<int> tracks;
  bool linesShown = true;
};

std::string Clock() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", game.days.hour, game.days.minute);
  return buf;
}

std::string QuestAndDay() {
  const DaysState& d = game.days;
  std::string out = "quest " + std::to_string(d.questNumber);
  if (d.questNumber >= 0 && d.questNumber < 20) {
    const StageRow& st = d.stages[d.questNumber];
    out += ", day " + std::to_string(st.questDay) + "/" + std::to_string(st.questDayLimit);
  }
  return out;
}

Expected ExpectedOfFloor() {
  const DaysState& d = game.days;
  const std::string where = " (" + QuestAndDay() + ", " + Clock() + ")";
  if (d.eventMode != 0) {
    for (const Intro& intro : kIntros)
      if (d.storyEvent == intro.event)
        return {"story scene " + std::to_string(intro.event) + where, {intro.story}, {intro.track}};
    if (d.storyEvent == 62 || d.storyEvent == 63)
      return {"story scene " + std::to_string(d.storyEvent) + where, {d.storyEvent}, {SPECIAL_MUSIC}};
  }
  if (d.questNumber == 0 && (d.eventMode != 0 || d.tutorialStep != 0)) {
    // The first introduction keeps the quest list's music; its end starts
    // the tutorial's own. A tutorial played again keeps the quest list's.
    int track = d.storyEvent == 0 ? TUTORIAL_MUSIC : TITLE_MUSIC;
    return {(d.storyEvent == 1 ? "story scene 1" : "tutorial") + where, {TUTORIAL_STORY}, {track}};
  }
  return {"floor" + where, {FLOOR_STORY}, {DayMusic(d.questNumber)}};
}

Expected ExpectedOfScene(int cameFrom) {
  const ShellState& s = game.shell;
  const DaysState& d = game.days;
  switch (s.sceneState) {
    case 0:
      // A continue that found no save loads the menu's talk and stays here;
      // the title shows only the save's own message then.
      return {"title", {QUEST_LIST_STORY, 1, 2}, {TITLE_MUSIC}, false};
    case 1:
      return ExpectedOfFloor();
    case 2: {
      Expected e{"menu (day variant " + std::to_string(d.dayVariant) + ", " + QuestAndDay() + ")",
                 {d.dayVariant + 1},
                 {MENU_MUSIC}};
      // Leaving for the quest list loads its talk as the screen darkens.
      if (game.menu.menuLeaving == 1) e.stories.push_back(QUEST_LIST_STORY);
      // A game continued into the menu keeps the title's music.
      if (cameFrom == 0) e.tracks.push_back(TITLE_MUSIC);
      return e;
    }
    case 3:
      return {"quest list", {QUEST_LIST_STORY}, {TITLE_MUSIC}};
    case 5:
      return {"credit roll", {STAFF_ROLL}, {ENDING_MUSIC}, false};
    default:
      return {"scene " + std::to_string(s.sceneState), {}, {}, false};
  }
}

bool Contains(const std::vector<int>& list, int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

// Whether the story table holds this file: every row the file fills reads
// as the file has it.
bool Holds(const SceneCheck::StoryFile& f) {
  const StoryRow* rows = game.days.storyRows;
  size_t n = f.texts.size() < STORY_ROWS - 1 ? f.texts.size() : STORY_ROWS - 1;
  for (size_t i = 0; i < n; ++i) {
    const StoryRow& r = rows[i];
    if (r.speaker != f.speakers[i] || r.face != f.faces[i]) return false;
    if (std::string_view(r.text, strnlen(r.text, sizeof r.text)) != f.texts[i]) return false;
  }
  return n > 0;
}

// Whether a line of the message window is a row of this file (the window
// cuts long rows short).
bool HasLine(const SceneCheck::StoryFile& f, const std::string& line) {
  if (f.lines.count(line)) return true;
  if (line.size() + 2 < LINE_BYTES) return false;
  for (const std::string& t : f.texts)
    if (t.compare(0, line.size(), line) == 0) return true;
  return false;
}

const SceneCheck::StoryFile* FileOf(const SceneCheck& check, int number) {
  for (const SceneCheck::StoryFile& f : check.files)
    if (f.number == number) return &f;
  return nullptr;
}

std::string NameOf(const SceneCheck& check, int number) {
  const SceneCheck::StoryFile* f = FileOf(check, number);
  return f ? f->name : "story " + std::to_string(number);
}

std::string Names(const SceneCheck& check, const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) out += (out.empty() ? "" : " or ") + NameOf(check, n);
  return out.empty() ? "none" : out;
}

int TrackOf(const char* file) {
  for (int i = 0; i < 11; ++i)
    if (std::strcmp(file, kMusicFiles[i]) == 0) return i;
  return -1;
}

std::string TrackName(int track) {
  return "track " + std::to_string(track) + " (" + kMusicFiles[track] + ")";
}

std::string Tracks(const std::vector<int>& tracks) {
  std::string out;
  for (int t : tracks) out += (out.empty() ? "" : " or ") + TrackName(t);
  return out;
}

// Everything whose change calls for a look, in one string.
std::string KeyOfFrame() {
  const ShellState& s = game.shell;
  const DaysState& d = game.days;
  std::string key;
  key.reserve(4096 + 512);
  int day = d.questNumber >= 0 && d.questNumber < 20 ? d.stages[d.questNumber].questDay : 0;
  const int32_t numbers[] = {s.sceneState, d.questNumber,   day,           d.dayCounter,
                             d.storyEvent, d.eventMode,     d.tutorialStep != 0, d.dayVariant,
                             s.fadeActive, game.menu.menuLeaving};
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  key.append(PlayingMusic());
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(s.messageLines), sizeof s.messageLines);
  key.append(reinterpret_cast<const char*>(d.storyRows), sizeof(StoryRow) * WATCHED_ROWS);
  return key;
}

std::vector<std::string> Look(const SceneCheck& check, const Expected& e) {
  std::vector<std::string> found;
  const ShellState& s = game.shell;
  // The story table.
  std::vector<int> held;
  for (const SceneCheck::StoryFile& f : check.files)
    if (Holds(f)) held.push_back(f.number);
  bool rightStory = false;
  for (int n : held) rightStory |= Contains(e.stories, n);
  if (!rightStory)
    found.push_back("the story table holds " + (held.empty() ? std::string("no story file") : Names(check, held)) +
                    ", not " + Names(check, e.stories));
  // The music: silence only while the screen fades from one scene to the next.
  const char* music = PlayingMusic();
  int track = TrackOf(music);
  if (music[0] == '\0') {
    if (s.fadeActive != 1) found.push_back("no music plays, not " + Tracks(e.tracks));
  } else if (!Contains(e.tracks, track)) {
    found.push_back(std::string("the music is ") + (track >= 0 ? TrackName(track) : music) + ", not " +
                    Tracks(e.tracks));
  }
  // The lines on screen: a line that is a row of another scene's file and of
  // none of this scene's. (Lines the program writes itself, such as a save
  // that failed, are rows of no file.)
  if (e.linesShown) {
    for (const char* line : s.messageLines) {
      std::string text(line, strnlen(line, sizeof s.messageLines[0]));
      if (text.empty()) continue;
      bool own = false;
      for (int n : e.stories)
        if (const SceneCheck::StoryFile* f = FileOf(check, n)) own |= HasLine(*f, text);
      if (own) continue;
      for (const SceneCheck::StoryFile& f : check.files) {
        if (!HasLine(f, text)) continue;
        found.push_back("the line \"" + ShiftJisToUtf8(text) + "\" is from " + f.name + ", not " +
                        Names(check, e.stories));
        break;
      }
    }
  }
  return found;
}

}  // namespace

void StartSceneCheck(SceneCheck* check) {
  *check = SceneCheck{};
  for (int number : kStoryNumbers) {
    const char* path = StoryFile(number);
    std::optional<std::vector<StoryFileRow>> rows = ReadStoryRows(path);
    SceneCheck::StoryFile f;
    f.number = number;
    f.name = std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path;
    if (rows) {
      for (const StoryFileRow& r : *rows) {
        f.texts.push_back(r.text);
        f.speakers.push_back(r.speaker);
        f.faces.push_back(r.face);
        if (!r.text.empty()) f.lines.insert(r.text);
      }
    }
    check->files.push_back(std::move(f));
  }
}

std::vector<SceneBreach> ObserveScene(SceneCheck* check, int64_t frame) {
  check->framesSeen = frame;
  const int scene = game.shell.sceneState;
  const bool sceneChanged = scene != check->lastScene;
  if (sceneChanged) {
    check->cameFrom = check->lastScene;
    check->lastScene = scene;
  }
  std::string key = KeyOfFrame();
  if (key == check->lastKey) return {};
  // A scene left for one whose block runs earlier in the frame loop (the
  // quest list for the floor, say) was still drawn on this frame, with its
  // own lines: the new scene's lines are looked at on the next frame.
  check->lastKey = sceneChanged ? std::string() : std::move(key);

  Expected e = ExpectedOfScene(check->cameFrom);
  if (sceneChanged) e.linesShown = false;
  std::vector<std::string> found = Look(*check, e);
  std::vector<SceneBreach> fresh;
  for (const std::string& what : found)
    if (!check->lastFound.count(e.scene.substr(0, e.scene.find(' ')) + what))
      fresh.push_back({frame, e.scene, what});
  check->lastFound.clear();
  for (const std::string& what : found) check->lastFound.insert(e.scene.substr(0, e.scene.find(' ')) + what);
  check->breaches.insert(check->breaches.end(), fresh.begin(), fresh.end());
  return fresh;
}

std::string DescribeBreach(const SceneBreach& b) {
  return "frame " + std::to_string(b.frame) + ", " + b.scene + ": " + b.what;
}

std::function<void(int64_t)> PrintingSceneCheck(SceneCheck* check, const char* program) {
  return [check, program](int64_t pass) {
    for (const SceneBreach& b : ObserveScene(check, pass))
      std::fprintf(stderr, "%s: scene check: %s\n", program, DescribeBreach(b).c_str());
  };
}

size_t FinishSceneCheck(const SceneCheck& check, const char* program) {
  size_t n = check.breaches.size();
  std::fprintf(stderr, "%s: scene check: %s in %lld frames\n", program,
               n == 0 ? "no breach" : (std::to_string(n) + (n == 1 ? " breach" : " breaches")).c_str(),
               static_cast<long long>(check.framesSeen));
  return n;
}
