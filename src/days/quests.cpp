#include "days/quests.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/game.h"
#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "core/tables/field_reader.h"
#include "days/story.h"
#include "platform/data_files.h"
#include "platform/platform.h"
#include "platform/sjis.h"

namespace {

const char STAGE_TITLE_FILE[] = "text/stagetitle.csv";
const char STAGE_FILE[] = "text/stage.csv";
constexpr int STAGE_FIELDS = 17;
constexpr int TITLE_BYTES = sizeof(StageRow::title);
int stageRowLines[STAGE_COUNT] = {};  // for reports about the rows later on
std::string stageWritten[STAGE_COUNT][STAGE_FIELDS];  // each value as the file writes it

std::string Row(int q) { return "row " + std::to_string(q); }

// Keeps at most `limit` bytes of a Shift-JIS text, never half a character.
void CutText(char* text, size_t limit) {
  size_t kept = 0;
  while (text[kept] != '\0') {
    size_t width = IsShiftJisLead(static_cast<unsigned char>(text[kept])) && text[kept + 1] ? 2 : 1;
    if (kept + width > limit) break;
    kept += width;
  }
  text[kept] = '\0';
}

// After the last expected value, anything but blanks is more than the game
// reads.
bool HasMore(int handle) {
  ReadFormatted(handle, " ");
  return ReadChar(handle) != -1;
}

// One title per word: a title ends at a blank, so a comma written right after
// it belongs to it. A title longer than the row holds is cut (whole
// characters) and reported; titles the file does not reach keep their text.
void LoadTitles() {
  DaysState& d = game.days;
  int handle = OpenTextFile(STAGE_TITLE_FILE, 0);  // a missing file is reported there
  if (handle == 0) return;
  // Read with room to spare, so that a title too long for the row is seen.
  static_assert(TITLE_BYTES == 1024, "the read pattern below holds the title's size");
  char word[TITLE_BYTES + 3];
  int read = 0;
  for (int q = 0; q < STAGE_COUNT; ++q) {
    word[0] = '\0';
    if (ReadFormatted(handle, "%1026s,", word) != 1) continue;
    ++read;
    if (std::strlen(word) > TITLE_BYTES - 1) {
      ReportDataProblem(STAGE_TITLE_FILE, Row(q) + ": the title is longer than " +
                                              std::to_string(TITLE_BYTES - 1) + " bytes; cut");
      CutText(word, TITLE_BYTES - 1);
    }
    std::memcpy(d.stages[q].title, word, std::strlen(word) + 1);
  }
  if (read < STAGE_COUNT)
    ReportDataProblem(STAGE_TITLE_FILE, std::to_string(read) + " titles for " +
                                            std::to_string(STAGE_COUNT) +
                                            " quests; the others keep their text");
  else if (HasMore(handle))
    ReportDataProblem(STAGE_TITLE_FILE, "more than " + std::to_string(STAGE_COUNT) +
                                            " titles; the rest is not read");
  CloseTextFile(handle);
}

// The values of a stage row in the order the file gives them.
void StageFields(StageRow& s, int32_t* fields[STAGE_FIELDS]) {
  int n = 0;
  fields[n++] = &s.arrivalBase;
  fields[n++] = &s.orderSize;
  for (int32_t& v : s.deliveryKind) fields[n++] = &v;
  for (int32_t& v : s.deliveryNeed) fields[n++] = &v;
  fields[n++] = &s.salesTarget;
  for (int32_t& v : s.extra) fields[n++] = &v;
  fields[n++] = &s.patienceFactor;
  fields[n++] = &s.questDayLimit;
}

// Delivery slots are read as they are; a slot that can never be handed in
// is reported, since it keeps its quest from ever being cleared.
void CheckDeliveries(int q, int line) {
  const StageRow& s = game.days.stages[q];
  for (int j = 0; j < 4; ++j) {
    int kind = s.deliveryKind[j];
    std::string where = Row(q) + ", delivery slot " + std::to_string(j);
    if (kind != -1 && !IsDeliveryKind(kind))
      ReportDataProblemAt(STAGE_FILE, line, where + ": item " + std::to_string(kind) +
                                        " does not exist; the slot is not used");
    if (!IsDeliveryKind(kind) && s.deliveryNeed[j] > 0)
      ReportDataProblemAt(STAGE_FILE, line, where + ": no item but " + std::to_string(s.deliveryNeed[j]) +
                                        " wanted; the quest can never be cleared");
  }
}

// A value no real quest comes near is held at the edge of what one could
// use, and reported: the day's sums (arrival times, patience, sales against
// the target) then stay within 32 bits.
void ClampStageValues(int q, int valuesRead, int line) {
  StageRow& s = game.days.stages[q];
  int32_t* fields[STAGE_FIELDS];
  StageFields(s, fields);
  // A value the file did not reach keeps what it held.
  auto wasRead = [&](const int32_t* value) {
    for (int k = 0; k < STAGE_FIELDS; ++k)
      if (fields[k] == value) return q * STAGE_FIELDS + k < valuesRead;
    return false;
  };
  const struct {
    int32_t* value;
    const char* what;
    int32_t lo, hi;
  } limits[] = {
      {&s.arrivalBase, "arrival base", 0, 1000000},
      {&s.orderSize, "order size", -100, 100},
      {&s.deliveryNeed[0], "pieces wanted", 0, MAX_PIECES_WANTED},
      {&s.deliveryNeed[1], "pieces wanted", 0, MAX_PIECES_WANTED},
      {&s.deliveryNeed[2], "pieces wanted", 0, MAX_PIECES_WANTED},
      {&s.deliveryNeed[3], "pieces wanted", 0, MAX_PIECES_WANTED},
      {&s.salesTarget, "sales target", 0, 1000000000},
      {&s.patienceFactor, "patience", 0, 1000000},
      // A quest of no days still has its first day (shown as
      // "1/0"): a limit below 1 is told and read as 1.
      {&s.questDayLimit, "day limit", 1, MAX_QUEST_DAYS},
  };
  for (const auto& l : limits) {
    if (!wasRead(l.value) || (*l.value >= l.lo && *l.value <= l.hi)) continue;
    const int32_t held = *l.value < l.lo ? l.lo : l.hi;
    // Quoted as the file writes it: a number past 32 bits is held at the
    // edge as it is read, and that edge is not what the file says.
    int k = 0;
    while (k < STAGE_FIELDS - 1 && fields[k] != l.value) ++k;
    const std::string& written = stageWritten[q][k];
    ReportDataProblemAt(STAGE_FILE, line, Row(q) + ": " + l.what + " " + written + " is beyond " +
                                      std::to_string(l.lo) + ".." + std::to_string(l.hi) + "; taken as " +
                                      std::to_string(held));
    *l.value = held;
  }
}

bool LoadStageTable() {
  DaysState& d = game.days;
  int handle = OpenTextFile(STAGE_FILE, 0);  // a missing file is reported there
  if (handle == 0) return false;
  int values = 0;
  bool reportedBadValue = false;
  // The rows are written one a line: the line of each row, and the first
  // line that holds another number of values (the values after it then
  // land in the wrong fields).
  int (&rowLine)[STAGE_COUNT] = stageRowLines;
  for (int& l : rowLine) l = 0;
  int line = 0, lineValues = 0, lineFirst = 0, shiftedLine = 0, shiftedCount = 0, shiftedRow = 0;
  // What the later lines show then follows from the shift: it is counted
  // and told with the shift. (A last line cut short shifts nothing.)
  auto lineEnds = [&](bool lastLine) {
    if (line == 0 || lineValues == STAGE_FIELDS || shiftedLine != 0) return;
    shiftedLine = line, shiftedCount = lineValues, shiftedRow = lineFirst / STAGE_FIELDS;
    if (!lastLine) HoldBackDataProblemsAfter(STAGE_FILE, shiftedLine - 1);
  };
  for (int q = 0; q < STAGE_COUNT; ++q) {
    int32_t* fields[STAGE_FIELDS];
    StageFields(d.stages[q], fields);
    for (int k = 0; k < STAGE_FIELDS; ++k) {
      std::string junk;
      const CommaNumber result = ReadCommaNumber(handle, fields[k], &stageWritten[q][k], &junk);
      if (result == CommaNumber::Read) {
        if (!junk.empty())
          ReportDataProblemAt(STAGE_FILE, TextFileLine(handle), Row(q) + ", field " + std::to_string(k) + ": " + junk);
        const int at = TextFileLine(handle);
        if (at != line) {
          lineEnds(false);
          line = at;
          lineValues = 0;
          lineFirst = values;
        }
        if (k == 0) rowLine[q] = at;
        ++lineValues;
        ++values;
      } else if (result == CommaNumber::NotNumber && !reportedBadValue) {
        // The reading sticks at a value that is not a number: every later
        // value keeps what it held.
        ReportDataProblemAt(STAGE_FILE, TextFileLine(handle), Row(q) + ", field " + std::to_string(k) +
                                          ": not a number; the rest of the file is not read");
        reportedBadValue = true;
      }
    }
  }
  // The line a value that is not a number sticks on is cut short by that,
  // not by a separator.
  if (!reportedBadValue) lineEnds(true);
  if (!reportedBadValue && values < STAGE_COUNT * STAGE_FIELDS)
    ReportDataProblem(STAGE_FILE, std::to_string(values) + " values for " +
                                      std::to_string(STAGE_COUNT) + " rows of " +
                                      std::to_string(STAGE_FIELDS) +
                                      "; the others keep their values");
  else if (!reportedBadValue && HasMore(handle))
    ReportDataProblem(STAGE_FILE, "more than " + std::to_string(STAGE_COUNT) +
                                      " rows; the rest is not read");
  CloseTextFile(handle);
  for (int q = 0; q < STAGE_COUNT; ++q) {
    ClampStageValues(q, values, rowLine[q]);
    CheckDeliveries(q, rowLine[q]);
  }
  const int held = EndHoldingBackDataProblems(STAGE_FILE);
  if (shiftedLine > 0)
    ReportDataProblemAt(STAGE_FILE, shiftedLine,
                        Row(shiftedRow) + ": the line holds " + std::to_string(shiftedCount) + " values, a row " +
                            std::to_string(STAGE_FIELDS) +
                            ": a value is missing or extra, and every later value lands in the wrong field" +
                            HeldBackNote(held));
  return true;
}

StageRow* RunningStage() {
  int q = game.days.questNumber;
  return q >= 0 && q < STAGE_COUNT ? &game.days.stages[q] : nullptr;
}

// Moves the quest's sales into the money and starts its counts afresh.
void PayOut(StageRow& s) {
  DaysState& d = game.days;
  d.money = SaturatingAdd(d.money, d.questSales);
  d.questSales = 0;
  s.questDay = 1;
  for (int32_t& n : d.delivered) n = 0;
}

// Back to the quest-select screen, at the top of the list.
void ToQuestSelect() {
  game.shell.holdDecide = 8;  // the press is used up
  StopMusic();
  PlayBgm(0);
  game.shell.sceneState = 3;
  game.title.questScroll = 0;
  game.title.questCursor = 0;
  LoadStory(0);
}

}  // namespace

bool IsDeliveryKind(int kind) { return kind >= 0 && kind < 64; }

int StageRowLine(int q) { return q >= 0 && q < STAGE_COUNT ? stageRowLines[q] : 0; }

int LoadStages() {
  LoadTitles();
  if (!LoadStageTable()) return 0;
  for (StageRow& s : game.days.stages) {
    s.questDay = 1;
    s.questAchieved = 0;
  }
  // Every shop offer may be bought once per run of the program.
  for (ShopRow& row : game.menu.shopRows) row.available = 1;
  return 0;
}

int EvaluateQuestDay() {
  DaysState& d = game.days;
  StageRow* s = RunningStage();
  if (!s) return QUEST_DAY_FINISHED;
  int outcome = QUEST_DAY_FINISHED;
  bool delivered = true;
  for (int j = 0; j < 4; ++j)
    if (s->deliveryNeed[j] > d.delivered[j]) delivered = false;
  if (d.questSales >= s->salesTarget && delivered) {
    outcome = QUEST_CLEARED;
    s->questAchieved = 1;
    // Quests 12 and 18 lead into a special story, once.
    if (d.questNumber == 12 && d.story14Seen == 0) {
      d.specialStoryPending = 1;
      d.story14Seen = 1;
    } else if (d.questNumber == 18 && d.story20Seen == 0) {
      d.specialStoryPending = 1;
      d.story20Seen = 1;
    }
  }
  if (s->questDay == s->questDayLimit && s->questAchieved != 1) outcome = QUEST_FAILED;
  return outcome;
}

// The old man's scene belongs to quest 17 alone: he waits at the counter
// there and nowhere else. Once that quest closes, cleared or not, the mark
// his last visit left on the cookie sales is wiped, so that a cookie sold in
// any other quest costs nothing, whether or not the game was restarted in
// between (the mark is never saved).
namespace {
void DisarmTroublemakerPenalty() {
  if (game.days.questNumber == 17) game.days.penaltyArmed = 0.0;
}
}  // namespace

int CloseQuest(int kind) {
  StageRow* s = RunningStage();
  if (!s) return 0;
  DisarmTroublemakerPenalty();
  if (kind == CLOSE_TIME_UP) {
    // Its sales are paid all the same; the quest stays open to try again.
    LoadStory(0);
    PayOut(*s);
    ToQuestSelect();
    return 0;
  }
  // When the last day was also the day of success, the time-up close has
  // already paid the sales and zeroed them: nothing is paid twice.
  PayOut(*s);
  s->questAchieved = 0;
  s->questCleared = 1;
  ToQuestSelect();
  ShowMessage(32, 2);
  UpdateUnlocks();
  return 0;
}

int UpdateUnlocks() {
  DaysState& d = game.days;
  auto c = [&](int k) { return d.stages[k].questCleared != 0; };
  auto open = [&](std::initializer_list<int> rows) {
    for (int k : rows) d.stages[k].unlocked = 1;
  };
  auto atLeast = [&](int level) {
    if (d.progressLevel < level) d.progressLevel = level;
  };
  if (c(0)) open({1, 2, 3});
  if (c(1) || c(2) || c(3)) open({1, 2, 3, 4});
  if (c(4)) {
    open({5});
    atLeast(1);
  }
  if (c(5)) open({6, 7, 8});
  if (c(6) && c(7)) open({9});
  if (c(9)) {
    open({10, 11});
    atLeast(2);
  }
  if (c(10) && c(11)) {
    open({12});
    atLeast(3);
  }
  if (c(12)) open({13, 14});
  if (c(13) && c(14)) {
    open({15});
    atLeast(4);
  }
  if (c(15)) open({16});
  if (c(16)) {
    open({17});
    atLeast(5);
  }
  if (c(17)) open({18});
  if (c(18)) d.progressLevel = 6;

  // The quest marked new on the list: the latest cleared step of the chain
  // points at the quest it leads to.
  const struct {
    int cleared, mark;
  } marks[] = {{1, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 9},   {9, 10},  {10, 11}, {11, 12},
               {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, -1}};
  for (const auto& m : marks)
    if (c(m.cleared)) d.newQuestMark = m.mark;
  return 0;
}
