#include "core/tables/data_tables.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/tables/field_reader.h"
#include "platform/data_files.h"
#include "platform/sjis_literal.h"

namespace {

const char RECIPE_FILE[] = "text/recipe.csv";
const char ITEM_FILE[] = "text/resource.csv";
const char SHOP_FILE[] = "text/shop0.txt";
const char SKILL_FILE[] = "text/skill.csv";
const char WORK_FILE[] = "text/work.csv";
const char LEVEL_UP_TEXT_FILE[] = "text/memo.csv";

// The text of the remove-skill entry, always the last skill in stock.
const char* RemoveSkillName() { return SJ("スキルをはずす"); }

std::string Where(int row, int column) {
  return "row " + std::to_string(row) + ", field " + std::to_string(column);
}

// Copies a text field into a fixed text, reporting a text that had to be cut
// so that it keeps its terminating zero.
void TakeText(const char* path, FieldPlace at, char* out, int size, const char* text) {
  if (!CopyFieldText(out, size, text)) {
    ReportDataProblemAt(path, at.line, Where(at.row, at.column) + ": text of " + std::to_string(std::strlen(text)) +
                                " bytes is longer than " + std::to_string(size - 1) +
                                " bytes; cut");
  }
}

// Copies a description line into its fixed 32 bytes. A line that fills all
// 32 bytes keeps them without a terminating zero: the description box runs
// such a line on into the lines after it (DescriptionRunOn). Only a longer
// text is cut, at a whole character, and reported.
void TakeFullLine(const char* path, FieldPlace at, char (&out)[DESCRIPTION_LINE], const char* text) {
  int length = static_cast<int>(std::strlen(text));
  int kept = WholeCharacterLength(text, length, DESCRIPTION_LINE);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, text, kept);
  if (kept < length)
    ReportDataProblemAt(path, at.line, Where(at.row, at.column) + ": text of " + std::to_string(length) +
                                " bytes is longer than " + std::to_string(DESCRIPTION_LINE) +
                                " bytes; cut");
}

// An index read from a file: a value outside first..last is reported and
// replaced by `fallback`.
int32_t TakeIndex(const char* path, FieldPlace at, const char* text, int first, int last, int32_t fallback) {
  int32_t value = FieldNumber(text);
  if (value < first || value > last) {
    ReportDataProblemAt(path, at.line, Where(at.row, at.column) + ": " + WrittenNumber(text) + " is not in " +
                                std::to_string(first) + ".." + std::to_string(last) +
                                "; taken as " + std::to_string(fallback));
    return fallback;
  }
  return value;
}

// An amount read from a file (a price, an NP value, a time): a value beyond
// first..last, far past anything a real table holds, is reported and held
// at the edge, so that the sums of the day stay within 32 bits.
int32_t TakeAmount(const char* path, FieldPlace at, const char* text, int32_t first, int32_t last) {
  int32_t value = FieldNumber(text);
  if (value >= first && value <= last) return value;
  const int32_t held = value < first ? first : last;
  ReportDataProblemAt(path, at.line, Where(at.row, at.column) + ": " + WrittenNumber(text) + " is beyond " +
                              std::to_string(first) + ".." + std::to_string(last) + "; taken as " +
                              std::to_string(held));
  return held;
}

// Edges of the amounts: a price of a million, a cooking time of a whole
// game day many times over (the NP value's edge is in the header).
constexpr int32_t MAX_PRICE = 1000000, MAX_COOK_TIME = 10000000;
constexpr int32_t MAX_OFFER_PRICE = 100000000;
constexpr int32_t POT_INGREDIENTS = 6;

void RebuildWorkList() {
  MenuState& m = game.menu;
  m.availableWorkCount = 0;
  for (int id = 0; id < WORK_IDS; ++id)
    if (m.workAvailable[id] == 1) m.availableWorkList[m.availableWorkCount++] = id;
}

void RebuildOwnedSkillList() {
  MenuState& m = game.menu;
  m.ownedSkillCount = 0;
  for (int id = 0; id < SKILL_IDS; ++id) {
    if (m.skillOwned[id] != 1) continue;
    m.ownedSkillList[m.ownedSkillCount++] = id;
    if (id == NO_SKILL) {
      CopyFieldText(m.skillName[NO_SKILL], sizeof m.skillName[NO_SKILL], RemoveSkillName());
      CopyFieldText(m.skillText[NO_SKILL][0], sizeof m.skillText[NO_SKILL][0], " ");
    }
  }
  for (int i = m.ownedSkillCount; i < SKILL_IDS; ++i) m.ownedSkillList[i] = -1;
}

// Whether an offer's condition holds now.
bool ConditionHolds(int32_t condition) {
  switch (condition) {
    case 0: return true;
    case 1: return game.floor.pots[1].placed != 0;
    case 2: return game.floor.pots[2].placed != 0;
    case 3: return game.menu.facilityLevel == 1;
    case 4: return game.menu.facilityLevel == 2;
    case 5: return game.floor.controllerPurchases == 1;
    case 6: return game.floor.controllerPurchases == 2;
    default: return false;
  }
}

// What an offer buys must lie inside its table: a recipe batch within the
// recipe rows, a skill among the skill ids. A batch whose first row comes
// after its last is legal and buys nothing.
bool ShopTargetInside(const ShopRow& row) {
  if (row.kind == 0) {
    if (row.target > row.targetLast) return true;  // an empty batch
    return row.target >= 0 && row.targetLast < RECIPE_ROWS;
  }
  if (row.kind == 1) return row.target >= 0 && row.target < SKILL_IDS;
  return true;
}

// Reports an offer that reaches outside its table (it is never offered, so
// buying it can write nowhere) or a batch that buys nothing. The row itself
// is kept as the file gives it.
void CheckShopTarget(int index, int line) {
  const ShopRow& row = game.menu.shopRows[index];
  const std::string where = "row " + std::to_string(index) + ": target " +
                            std::to_string(row.target) + ".." + std::to_string(row.targetLast);
  if (!ShopTargetInside(row))
    ReportDataProblemAt(SHOP_FILE, line, where + " lies outside its table; the offer is never shown");
  else if (row.kind == 0 && row.target > row.targetLast)
    ReportDataProblemAt(SHOP_FILE, line, where + " runs backwards; the batch buys no recipe");
}

// Reads one table with the shared field rule and reports the faults that
// leave no trace in the values: a file that holds nothing, a line whose
// number of fields is not a row's (a missing, stray or extra separator:
// every later field of the file lands one place off), a last row cut short,
// more rows than the table has, and number fields that hold no number (read
// as 0). The tables are written one row a line, so the first line that
// breaks that is told with its line number; what the later lines then show
// (values out of range, texts in number columns, ...) mostly follows from it,
// so it is only counted, with the shift told first. `numberColumns` has bit c
// set for each number column c. `lookOver`, when given, checks the rows read
// before that count is taken.
bool ReadTable(const char* path, int bufferSize, int width, int rows, uint32_t numberColumns,
               const std::function<void(FieldPlace at, const char* text)>& take,
               const std::function<void()>& lookOver = nullptr) {
  int fields = 0, notNumbers = 0, firstNotNumberLine = 0, junkNumbers = 0, firstJunkLine = 0;
  // The first line that does not hold one row: its number, the row its first
  // field lands in and how many fields it holds.
  int lineFields = 0, lastLine = 1, lineRow = 0, shiftedLine = 0, shiftedRow = 0, shiftedCount = 0;
  auto lineEnds = [&] {
    if (shiftedLine != 0 || lineFields == width) return;
    shiftedLine = lastLine, shiftedRow = lineRow, shiftedCount = lineFields;
    HoldBackDataProblemsAfter(path, shiftedLine - 1);
  };
  // A line's fields are taken once the line is whole, so that what the
  // shifted line itself shows is held back as well.
  std::vector<std::pair<int, std::string>> lineTexts;
  std::string firstNotNumber, firstJunk;
  auto takeLine = [&] {
    for (const auto& [field, text] : lineTexts) {
      FieldPlace at = PlaceOfField(field, width, rows);
      at.line = lastLine;
      if ((numberColumns >> at.column & 1) && !IsNumberText(text.c_str()) && notNumbers++ == 0) {
        firstNotNumber = Where(field / width, at.column) + " (\"" + text.substr(0, 16) + "\")";
        firstNotNumberLine = lastLine;
      }
      // A number with more after it ("3OOO", "2500円") is read as its
      // digits, and told: the rest was meant to say something.
      if (numberColumns >> at.column & 1) {
        if (std::string junk = JunkAfterNumber(text.c_str()); !junk.empty() && junkNumbers++ == 0) {
          firstJunk = Where(field / width, at.column) + ": " + junk;
          firstJunkLine = lastLine;
        }
      }
      take(at, text.c_str());
    }
    lineTexts.clear();
  };
  bool opened = ReadTableFields(path, bufferSize, [&](int field, const char* text, int line) {
    if (line != lastLine) {
      lineEnds();
      takeLine();
      lastLine = line;
      lineFields = 0;
      lineRow = field / width;
    }
    ++lineFields;
    ++fields;
    lineTexts.emplace_back(field, text);
  });
  if (!opened) return false;
  const bool lastLineShort = fields > 0 && shiftedLine == 0 && lineFields < width;
  if (fields > 0) lineEnds();
  takeLine();
  if (fields == 0) ReportDataProblem(path, "holds no rows");
  if (fields > width * rows)
    ReportDataProblem(path, "has more than " + std::to_string(rows) + " rows; the extra ones overwrite row " +
                                std::to_string(rows - 1));
  if (notNumbers > 0)
    ReportDataProblemAt(path, firstNotNumberLine,
                        firstNotNumber + " is not a number" +
                            (notNumbers > 1 ? ", nor are " + std::to_string(notNumbers - 1) + " more fields" : "") +
                            "; read as 0");
  if (junkNumbers > 0)
    ReportDataProblemAt(path, firstJunkLine,
                        firstJunk + (junkNumbers > 1 ? " (and " + std::to_string(junkNumbers - 1) +
                                                           " more fields with more than a number)"
                                                     : ""));
  if (lookOver) lookOver();
  const int held = EndHoldingBackDataProblems(path);
  if (lastLineShort)
    ReportDataProblemAt(path, shiftedLine, "the last row, " + std::to_string(shiftedRow) + ", is cut short (" +
                                               std::to_string(shiftedCount) + " of " + std::to_string(width) +
                                               " fields; the last field needs a line feed after it)" +
                                               HeldBackNote(held));
  else if (shiftedLine > 0)
    ReportDataProblemAt(path, shiftedLine, "row " + std::to_string(shiftedRow) + ": the line holds " +
                                               std::to_string(shiftedCount) + " fields, a row " +
                                               std::to_string(width) + ": a separator is missing or extra, and every later field "
                                               "lands in the wrong place" + HeldBackNote(held));
  return true;
}

}  // namespace

int LoadRecipes() {
  // A pot holds six ingredients: a recipe that wants fewer than none of a
  // kind, more than six, or more than six in all, is told (and kept as the
  // file gives it).
  int rowLine[RECIPE_ROWS] = {}, total[RECIPE_ROWS] = {};
  bool opened = ReadTable(RECIPE_FILE, FIELD_BUFFER, RECIPE_FIELDS, RECIPE_ROWS, 0x1FF, [&](FieldPlace at, const char* text) {
    RecipeRow& row = game.menu.recipeRows[at.row];
    if (at.column == 0) rowLine[at.row] = at.line, total[at.row] = 0;
    if (at.column < 8) {
      row.need[at.column] = FieldNumber(text);
      total[at.row] += row.need[at.column] > 0 ? std::min(row.need[at.column], POT_INGREDIENTS + 1) : 0;
      if (row.need[at.column] < 0 || row.need[at.column] > POT_INGREDIENTS)
        ReportDataProblemAt(RECIPE_FILE, at.line, Where(at.row, at.column) + ": " +
                                                      std::to_string(row.need[at.column]) + " of ingredient " +
                                                      std::to_string(at.column) + " is not in 0.." +
                                                      std::to_string(POT_INGREDIENTS) + " (a pot holds " +
                                                      std::to_string(POT_INGREDIENTS) + ")");
    } else {
      row.product = TakeIndex(RECIPE_FILE, at, text, 0, ITEM_ROWS - 1, 0);
    }
  }, [&] {
    for (int r = 0; r < RECIPE_ROWS; ++r)
      if (total[r] > POT_INGREDIENTS)
        ReportDataProblemAt(RECIPE_FILE, rowLine[r], "row " + std::to_string(r) + ": " + std::to_string(total[r]) +
                                                         " ingredients or more, and a pot holds " +
                                                         std::to_string(POT_INGREDIENTS) + "; the recipe cannot be cooked");
  });
  if (!opened) return 0;
  LoadItems();
  RebuildWorkList();
  return 0;
}

int LoadItems() {
  ReadTable(ITEM_FILE, FIELD_BUFFER, ITEM_FIELDS, ITEM_ROWS, 0x3E, [](FieldPlace at, const char* text) {
    ItemRow& row = game.menu.itemRows[at.row];
    switch (at.column) {
      case 0: TakeText(ITEM_FILE, at, row.name, sizeof row.name, text); break;
      case 1: row.price = TakeAmount(ITEM_FILE, at, text, 0, MAX_PRICE); break;
      case 2: row.npValue = TakeAmount(ITEM_FILE, at, text, 0, MAX_NP_VALUE); break;
      // The group picks an entry of the nine price factors of the day.
      case 3: row.group = TakeIndex(ITEM_FILE, at, text, 0, 8, 0); break;
      case 4: row.cookTime = TakeAmount(ITEM_FILE, at, text, 0, MAX_COOK_TIME); break;
      case 5: row.spare = FieldNumber(text); break;
    }
  });
  return 0;
}

int LoadShop(int tab) {
  MenuState& m = game.menu;
  int touched[SHOP_ROWS] = {};  // the line each row starts on, 0 for none
  bool opened = ReadTable(SHOP_FILE, SHOP_FIELD_BUFFER, SHOP_FIELDS, SHOP_ROWS, 0x7E, [&](FieldPlace at, const char* text) {
    ShopRow& row = m.shopRows[at.row];
    if (at.column == 0) touched[at.row] = at.line;
    switch (at.column) {
      case 0: TakeText(SHOP_FILE, at, row.name, sizeof row.name, text); break;
      case 1: row.price = TakeAmount(SHOP_FILE, at, text, 0, MAX_OFFER_PRICE); break;
      case 2: row.kind = FieldNumber(text); break;
      case 3: row.target = FieldNumber(text); break;
      case 4: row.targetLast = FieldNumber(text); break;
      case 5: row.minRank = FieldNumber(text); break;
      case 6: row.condition = FieldNumber(text); break;
      default:
        TakeText(SHOP_FILE, at, row.text[at.column - 7], sizeof row.text[0], text);
    }
  }, [&] {
    for (int k = 0; k < SHOP_ROWS; ++k)
      if (touched[k]) CheckShopTarget(k, touched[k]);
  });
  if (!opened) return 0;

  static const ShopRow blankShopRow{};
  int w = 0;
  for (int k = 0; k < SHOP_LIST_SLOTS; ++k) {
    m.shopList[k] = blankShopRow;
    m.shopList[k].available = 0;
    const ShopRow& row = m.shopRows[k];
    bool offered = row.kind == tab && game.days.progressLevel >= row.minRank &&
                   ConditionHolds(row.condition) && row.available != 0 && row.name[0] != ' ' &&
                   ShopTargetInside(row);
    if (!offered) continue;
    m.shopList[w] = row;
    m.shopList[w].available = 1;
    m.shopList[w].sourceIndex = k;
    ++w;
  }
  return 0;
}

int LoadSkills() {
  MenuState& m = game.menu;
  // A file that cannot be opened reads as an empty one: the stock is still
  // rebuilt.
  ReadTable(SKILL_FILE, FIELD_BUFFER, SKILL_FIELDS, SKILL_IDS, 0x2, [&](FieldPlace at, const char* text) {
    if (at.column == 0)
      TakeText(SKILL_FILE, at, m.skillName[at.row], sizeof m.skillName[0], text);
    else if (at.column == 1)
      m.skillNp[at.row] = TakeAmount(SKILL_FILE, at, text, 0, MAX_NP_VALUE);
    else
      TakeFullLine(SKILL_FILE, at, m.skillText[at.row][at.column - 2], text);
  });
  RebuildOwnedSkillList();
  return 0;
}

int LoadWorks() {
  MenuState& m = game.menu;
  ReadTable(WORK_FILE, FIELD_BUFFER, WORK_FIELDS, WORK_IDS, 0, [&](FieldPlace at, const char* text) {
    if (at.column == 0)
      TakeText(WORK_FILE, at, m.workName[at.row], sizeof m.workName[0], text);
    else
      TakeFullLine(WORK_FILE, at, m.workText[at.row][at.column - 1], text);
  });
  RebuildWorkList();
  return 0;
}

int LoadLevelUpTexts() {
  MenuState& m = game.menu;
  ReadTable(LEVEL_UP_TEXT_FILE, FIELD_BUFFER, LEVEL_UP_TEXT_FIELDS, LEVEL_UP_TEXT_ROWS, 0, [&](FieldPlace at, const char* text) {
    char line[DESCRIPTION_LINE];
    TakeFullLine(LEVEL_UP_TEXT_FILE, at, line, text);
    // One character byte per int, sign-extended as the page draws them.
    for (int i = 0; i < DESCRIPTION_LINE; ++i)
      m.levelUpText[at.row][at.column][i] = static_cast<int32_t>(static_cast<signed char>(line[i]));
  });
  return 0;
}

std::string DescriptionRunOn(const char (*lines)[DESCRIPTION_LINE], int count, int first, int limit) {
  std::string text;
  if (first < 0 || first >= count || limit <= 0) return text;
  // The lines lie one after the other, so a full line simply goes on with
  // the next one; the reading stops at a terminating zero, after the last
  // line given, or at the limit.
  const char* all = lines[first];
  const int available = (count - first) * DESCRIPTION_LINE;
  int length = 0;
  while (length < available && all[length] != 0) ++length;
  return std::string(all, WholeCharacterLength(all, length, limit));
}

std::string LevelUpDescriptionRunOn(int row, int first, int limit) {
  if (row < 0 || row >= LEVEL_UP_TEXT_ROWS) return std::string();
  char lines[LEVEL_UP_TEXT_LINES][DESCRIPTION_LINE];
  for (int i = 0; i < LEVEL_UP_TEXT_LINES; ++i)
    for (int j = 0; j < DESCRIPTION_LINE; ++j)
      lines[i][j] = static_cast<char>(game.menu.levelUpText[row][i][j]);
  return DescriptionRunOn(lines, LEVEL_UP_TEXT_LINES, first, limit);
}

int NewGameReset() {
  FloorState& f = game.floor;
  MenuState& m = game.menu;
  DaysState& d = game.days;

  // 1. The control units: positions, settings and today's adjustments (the
  // placed flags stay as they are).
  f.controllers[0].x = 448;
  f.controllers[0].y = 384;
  f.controllers[1].x = 288;
  f.controllers[1].y = 800;
  for (auto& unit : f.controllerSettings)
    for (int32_t& setting : unit) setting = 5;
  f.controllerUsesPerDay = 1;
  f.controllerUsesLeft = 1;

  // 2. The first twelve recipes are known, no other.
  for (int r = 0; r < RECIPE_ROWS; ++r) m.recipeRows[r].known = r < 12 ? 1 : 0;

  // 3. Money, NP, the order weights and the first three families on sale.
  d.money = 1500;
  f.np = 0;
  m.orderWeights[0] = 3;
  m.orderWeights[1] = 0;
  m.orderWeights[2] = 0;
  for (int j = 0; j < 12; ++j) game.shell.productOnSale[j] = j < 3 ? 1 : 0;

  // 4. Empty skill slots; the remove-skill entry is always in stock.
  for (int32_t& slot : m.equippedSkills) slot = NO_SKILL;
  m.skillOwned[NO_SKILL] = 1;
  for (int32_t& id : m.ownedSkillList) id = 0;

  // 5. Both assistants have the day off; the first works are free.
  m.assistantWork[0] = DAY_OFF_WORK;
  m.assistantWork[1] = DAY_OFF_WORK;
  for (int w = 0; w <= 5; ++w) m.workAvailable[w] = 1;
  m.workAvailable[DAY_OFF_WORK] = 1;

  // 6. Quests: the first two open, nothing cleared, no story seen.
  for (int s = 0; s < 20; ++s) {
    d.stages[s].unlocked = s < 2 ? 2 : 0;
    d.stages[s].questCleared = 0;
  }
  d.progressLevel = 0;
  std::memset(d.introSeen, 0, sizeof d.introSeen);
  d.specialStoryPending = 0;
  d.story14Seen = 0;
  d.story20Seen = 0;
  d.newQuestMark = 1;

  // 7. One pot on the floor.
  f.pots[0].placed = 1;
  for (int p = 1; p < 4; ++p) f.pots[p].placed = 0;

  // 8. The shop's three tabs.
  LoadShop(0);
  LoadShop(1);
  LoadShop(2);

  // 9. Every item back to level 1.
  for (ItemRow& item : m.itemRows) item.level = 1;
  const double factors[6] = {0.0, 1.0, 1.3, 1.5, 1.8, 2.0};
  for (int level = 1; level <= 5; ++level) m.levelValueFactor[level] = factors[level];

  // 10. The recipes, the items and the list of free works.
  LoadRecipes();
  return 0;
}
