#include "app/checker.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/data_check.h"
#include "core/assets.h"
#include "core/game.h"
#include "core/message_window.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "days/quests.h"
#include "days/story.h"
#include "floor/floor_map.h"
#include "platform/data_files.h"
#include "platform/data_language.h"
#include "platform/game_texts.h"
#include "platform/headless_backend.h"
#include "platform/picture_header.h"
#include "platform/platform.h"
#include "platform/sound_store.h"

namespace {

// Every picture of the asset table: there, readable, and exactly the size
// of its sheet, so that its tiles are cut where the artwork has them.
void CheckPictures() {
  for (const ImageEntry& e : ImageTable()) {
    std::optional<Bytes> bytes = ReadDataFile(e.file);  // a missing one is reported there
    if (!bytes) continue;
    PictureHeader header;
    std::string why;
    if (!ReadPictureHeader(bytes->data(), bytes->size(), &header, &why)) {
      ReportDataProblem(e.file, why);
      continue;
    }
    const int width = e.across * e.w, height = e.down * e.h;
    if (header.width != width || header.height != height)
      ReportDataProblem(e.file, "is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                                    " pixels; its sheet of " + std::to_string(e.across) + " x " +
                                    std::to_string(e.down) + " tiles of " + std::to_string(e.w) + " x " +
                                    std::to_string(e.h) + " needs " + std::to_string(width) + " x " +
                                    std::to_string(height));
  }
}

// Every row of every story file names a speaker and a face that exist and
// fits one line of its window; a scene's file holds every row it pages
// through.
void CheckStories() {
  for (int number = 0; number < 64; ++number) {
    const char* path = StoryFile(number);
    if (!path) continue;
    std::optional<std::vector<StoryFileRow>> rows = ReadStoryRows(path);
    if (!rows) continue;
    // The rows are written one a line: the first row spread over two lines
    // (a comma missing) or starting on the line of the row before (a comma
    // extra) moves every later row's fields, and what those rows show next
    // follows from it: it is counted and told with that row.
    size_t shifted = rows->size();
    for (size_t r = 0; r < rows->size() && shifted == rows->size(); ++r) {
      const StoryFileRow& row = (*rows)[r];
      if (row.firstLine != row.line || (r > 0 && (*rows)[r - 1].line == row.firstLine)) shifted = r;
    }
    int held = 0;
    const bool isShifted = shifted < rows->size();
    auto report = [&](size_t r, int line, const std::string& why) {
      if (isShifted && r >= shifted)
        ++held;
      else
        ReportDataProblemAt(path, line, why);
    };
    for (size_t r = 0; r < rows->size(); ++r) {
      const StoryFileRow& row = (*rows)[r];
      const std::string where = "row " + std::to_string(r) + ", field ";
      if (row.speaker < 0 || row.speaker > 3)
        report(r, row.line, where + "0: speaker " + std::to_string(row.speaker) + " is not 0..3");
      if (row.face < 0 || row.face > 5)
        report(r, row.line, where + "1: face " + std::to_string(row.face) + " is not 0..5");
      if (std::string why = StoryRowTooWide(row.text.c_str()); !why.empty())
        report(r, row.line, where + "2: the text is " + why + " of the message window");
    }
    if (rows->size() > static_cast<size_t>(STORY_ROWS))
      report(STORY_ROWS, (*rows)[STORY_ROWS].line,
             "more than " + std::to_string(STORY_ROWS) + " rows; the later ones all land on the last row");
    const int needed = StoryRowsRead(number);
    if (static_cast<int>(rows->size()) < needed)
      report(rows->size(), rows->empty() ? 1 : rows->back().line,
             "holds " + std::to_string(rows->size()) + " rows; its scene shows rows up to " +
                 std::to_string(needed - 1));
    if (isShifted) {
      const StoryFileRow& row = (*rows)[shifted];
      const std::string why =
          row.firstLine != row.line
              ? "its three fields are not on one line (it ends on line " + std::to_string(row.line) +
                    "): a comma is missing"
              : "it starts on the line of row " + std::to_string(shifted - 1) + ": a comma is extra";
      ReportDataProblemAt(path, row.firstLine,
                          "row " + std::to_string(shifted) + ": " + why +
                              ", and every later row takes the wrong fields" + HeldBackNote(held));
    }
  }
  // The letter after quest 12 scrolls its lines 0..43 over the scene.
  constexpr size_t OVERLAY_LINES_SHOWN = 44;
  if (std::optional<std::vector<StoryFileRow>> lines = ReadStoryRows(OVERLAY_FILE, true)) {
    for (size_t r = 0; r < lines->size(); ++r)
      if (std::string why = OverlayLineTooWide((*lines)[r].text.c_str()); !why.empty())
        ReportDataProblemAt(OVERLAY_FILE, (*lines)[r].line,
                            "line " + std::to_string(r) + ", field 0: the text is " + why + " of the letter");
    if (lines->size() < OVERLAY_LINES_SHOWN)
      ReportDataProblemAt(OVERLAY_FILE, lines->empty() ? 1 : lines->back().line,
                          "holds " + std::to_string(lines->size()) + " lines; the letter shows lines up to " +
                              std::to_string(OVERLAY_LINES_SHOWN - 1));
  }
}

// What a quest wants delivered must be something a recipe makes, or the
// quest can never be cleared.
// (Rows of a shifted table are not looked at: the shift is told already, and
// what they hold now only follows from it.)
void CheckDeliveriesAreCooked() {
  const MenuState& m = game.menu;
  if (ShiftedFromLine("text/recipe.csv") > 0) return;
  const int stageShift = ShiftedFromLine("text/stage.csv");
  for (int q = 0; q < STAGE_COUNT; ++q) {
    if (stageShift > 0 && StageRowLine(q) > stageShift) break;
    const StageRow& s = game.days.stages[q];
    for (int j = 0; j < 4; ++j) {
      const int kind = s.deliveryKind[j];
      if (!IsDeliveryKind(kind) || s.deliveryNeed[j] <= 0) continue;
      bool made = false;
      for (const RecipeRow& r : m.recipeRows) {
        int ingredients = 0;
        for (int k = 0; k < 8; ++k) ingredients += r.need[k] > 0 ? r.need[k] : 0;
        if (r.product == kind && ingredients > 0) made = true;
      }
      if (!made)
        ReportDataProblemAt("text/stage.csv", StageRowLine(q),
                            "row " + std::to_string(q) + ", field " + std::to_string(2 + j) + ": item " +
                                std::to_string(kind) + " is wanted, but no recipe of text/recipe.csv makes it");
    }
  }
}

// Every effect decodes, and decodes whole: an MP3 whose first frames are
// sound and whose rest is not (two files pasted together, a download cut
// and patched) plays only its start, without a word from the decoder. Even
// at the highest bit rate an MP3 has (320 kbit/s, 40 KB a second), its
// sound takes no more of the file than that; more bytes than that beyond a
// tag are not sound.
void CheckEffectsDecodeWhole() {
  SoundStore& sounds = static_cast<HeadlessBackend&>(CurrentBackend()).Sounds();
  constexpr double MOST_MP3_BYTES_A_SECOND = 40000;
  constexpr double SLACK_BYTES = 8192;  // a tag at the end, padding
  for (int i = 0; i < SE_COUNT; ++i) {
    const int64_t frames = sounds.LengthFrames(game.shell.seHandles[i]);  // decodes it (told if it cannot)
    if (frames < 0) continue;
    std::optional<Bytes> bytes = ReadDataFile(kEffectFiles[i]);
    if (!bytes || bytes->size() < 10) continue;
    const Bytes& b = *bytes;
    size_t tag = 0;
    if (b[0] == 'I' && b[1] == 'D' && b[2] == '3')  // an ID3v2 tag: its size in four 7-bit bytes
      tag = 10 + (static_cast<size_t>(b[6] & 0x7F) << 21 | static_cast<size_t>(b[7] & 0x7F) << 14 |
                  static_cast<size_t>(b[8] & 0x7F) << 7 | static_cast<size_t>(b[9] & 0x7F));
    const bool mp3 = tag > 0 || (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0);
    if (!mp3) continue;
    const double seconds = frames / 60.0;
    const double sound = b.size() > tag ? static_cast<double>(b.size() - tag) : 0;
    if (sound > seconds * MOST_MP3_BYTES_A_SECOND + SLACK_BYTES) {
      char why[200];
      std::snprintf(why, sizeof why,
                    "decodes to %.2f s of sound, which an MP3 holds in at most %.0f KB, but the file has %.0f KB "
                    "after its tag: the rest is not sound and does not play",
                    seconds, (seconds * MOST_MP3_BYTES_A_SECOND + 1023) / 1024, sound / 1024);
      ReportDataProblem(kEffectFiles[i], why);
    }
  }
}

struct Finding {
  std::string path;
  int line;
  std::string why;
};

// The text files the game reads by name, and the files a scene's story needs.
std::vector<std::string> TextFilesRead() {
  std::vector<std::string> files = {"text/story.txt", "text/menu.txt", "text/menu2.txt", "text/memo.txt",
                                    "text/story_s.txt", "text/stage.csv", "text/stagetitle.csv",
                                    "text/recipe.csv", "text/resource.csv", "text/shop0.txt",
                                    "text/skill.csv", "text/work.csv", "text/memo.csv", "text/map2.csv"};
  for (int number = 0; number < 64; ++number)
    if (const char* path = StoryFile(number)) files.push_back(path);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// Whether a text holds words to translate: a file of numbers and commas
// alone (the quests, the map) reads the same in every language.
bool HasWords(const std::string& sjisPath) {
  std::optional<Bytes> bytes = ReadDataFile(sjisPath);
  return bytes && std::any_of(bytes->begin(), bytes->end(), [](uint8_t b) { return b >= 0x80; });
}

// "'→' (U+2192), '★' (U+2605)": characters named for a reader whose
// terminal may not show them either.
std::string NamedCharacters(const std::vector<uint32_t>& codes) {
  std::string named;
  for (uint32_t code : codes) {
    std::string utf8;
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else {
      const int more = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
      utf8 += static_cast<char>(((0xFFu << (7 - more)) & 0xFFu) | (code >> (6 * more)));
      for (int i = more - 1; i >= 0; --i) utf8 += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
    }
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", code);
    named += (named.empty() ? "'" : ", '") + utf8 + "' (" + number + ")";
  }
  return named;
}

// Every character a language's texts use is in the font it draws them
// with: one the font lacks shows as an empty box, and a translator who
// reads the text in an editor never sees it. Told once a file for each
// character, on the line where it first comes. Only the files the language
// has are looked at (the ones it lacks are noted apart), and the program's
// own texts as the language gives them.
void CheckGlyphs(const std::string& code) {
  const std::string fontFile = code == BASE_LANGUAGE || !HasLanguageFile(code, "font/rimofont.ttf")
                                   ? "font/rimofont.ttf"
                                   : LanguagePathIn(code, "font/rimofont.ttf");
  const int font = game.shell.fontGame18;  // every size is the one face
  const std::string lacks = fontFile + " has no ";
  const std::string shows = ": each shows as an empty box";
  std::vector<std::string> stories;
  for (int number = 0; number < 64; ++number)
    if (const char* path = StoryFile(number)) stories.push_back(path);
  for (const std::string& base : TextFilesRead()) {
    if (code != BASE_LANGUAGE && !HasLanguageFile(code, base)) continue;
    // In a story file '/' starts a comment, which is never drawn.
    const bool story = std::find(stories.begin(), stories.end(), base) != stories.end();
    const std::string path = code == BASE_LANGUAGE ? base : LanguagePathIn(code, base);
    std::optional<Bytes> bytes = ReadDataFile(path);  // a missing one is told by its loader
    if (!bytes) continue;
    std::vector<uint32_t> told;
    size_t start = 0;
    for (int line = 1; start < bytes->size(); ++line) {
      const auto from = bytes->begin() + static_cast<std::ptrdiff_t>(start);
      const auto end = std::find(from, bytes->end(), '\n');
      const auto drawn = story ? std::find(from, end, '/') : end;
      std::vector<uint32_t> fresh;
      for (uint32_t c : GetMissingGlyphs(font, std::string(from, drawn).c_str()))
        if (std::find(told.begin(), told.end(), c) == told.end()) fresh.push_back(c);
      if (!fresh.empty()) ReportDataProblemAt(path, line, lacks + NamedCharacters(fresh) + shows);
      told.insert(told.end(), fresh.begin(), fresh.end());
      start = static_cast<size_t>(end - bytes->begin()) + 1;
    }
  }
  const std::vector<std::string> untranslated = MissingGameTexts();
  for (int id = 0; id < GT_COUNT; ++id) {
    const std::string key = GameTextKey(static_cast<GameTextId>(id));
    // A text the language leaves out is the Japanese one, noted apart.
    if (code != BASE_LANGUAGE && std::find(untranslated.begin(), untranslated.end(), key) != untranslated.end())
      continue;
    const std::vector<uint32_t> missing = GetMissingGlyphs(font, GameText(static_cast<GameTextId>(id)));
    if (missing.empty()) continue;
    if (code == BASE_LANGUAGE)
      ReportDataProblem(fontFile, "has no " + NamedCharacters(missing) + ", which the game's own text " + key +
                                      " draws" + shows);
    else
      ReportDataProblem(LanguagePathIn(code, "text/program.txt"), key + ": " + lacks + NamedCharacters(missing) + shows);
  }
}

// What a language lacks is no fault (the base file is read in its place, so
// a partial translation plays), but a translator wants to know: it is told
// as notes, apart from the findings.
std::vector<std::string> LanguageNotes(const std::string& code) {
  std::vector<std::string> notes;
  std::string lacking;
  for (const std::string& path : TextFilesRead())
    if (!HasLanguageFile(code, path) && HasWords(path)) lacking += (lacking.empty() ? "" : ", ") + path.substr(5);
  if (!lacking.empty()) notes.push_back("text/" + code + "/ lacks " + lacking + ": the Japanese files are read");
  int pictures = 0, own = 0;
  for (const ImageEntry& e : ImageTable()) {
    ++pictures;
    own += HasLanguageFile(code, e.file);
  }
  notes.push_back("picture/" + code + "/ holds " + std::to_string(own) + " of the " + std::to_string(pictures) +
                  " pictures; the others are the base's");
  if (!HasLanguageFile(code, "font/rimofont.ttf"))
    notes.push_back("font/" + code + "/ has no rimofont.ttf: the base font draws the language");
  const std::vector<std::string> texts = MissingGameTexts();
  if (!texts.empty()) {
    std::string keys;
    for (const std::string& key : texts) keys += (keys.empty() ? "" : ", ") + key;
    notes.push_back("text/" + code + "/program.txt lacks " + std::to_string(texts.size()) +
                    " of the program's texts, shown in Japanese: " + keys);
  }
  return notes;
}

// A language reads what the base does, its own file where it has one: the
// same checks run over it, its story rows measured in the font it draws
// them with.
std::vector<std::string> CheckLanguage(const std::string& code) {
  SetDataLanguage(code);
  ReleaseFonts();
  CreateFonts();
  LoadGameTexts();
  CheckPictures();
  LookOverLaterFiles();
  LoadStages();
  NewGameReset();
  LoadSkills();
  LoadWorks();
  LoadLevelUpTexts();
  CheckStories();
  CheckGlyphs(code);
  std::vector<std::string> notes = LanguageNotes(code);
  SetDataLanguage(BASE_LANGUAGE);
  LoadGameTexts();
  return notes;
}

}  // namespace

int CheckDataFolder(const std::string& folder, std::FILE* out) {
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "polmeria: %s: cannot use as the data folder\n", folder.c_str());
    return 2;
  }
  std::vector<Finding> findings;
  ForgetReportedDataProblems();
  SetDataProblemListener([&](const std::string& path, int line, const std::string& why) {
    findings.push_back({path, line, why});
  });

  // No window and no sound device: the headless back end measures texts in
  // the game's fonts and decodes the effects silently; nothing is drawn.
  game = Game{};
  SetBackend(std::make_unique<HeadlessBackend>(false, true));  // every effect decoded
  PlatformInit();
  SetArchiveKey(ArchiveKeySetting().c_str());
  SetDataLanguage(BASE_LANGUAGE);  // the base first, then each language over it
  LoadGameTexts();
  CreateFonts();

  CheckPictures();
  LoadEffects();
  CheckEffectsDecodeWhole();
  LoadFloorMap();
  // Without one of these the game stops at start-up: the folder cannot be
  // played at all, whatever else it holds.
  std::vector<std::string> missingStartupTables;
  for (const char* path : {"text/story.txt", "text/menu.txt", "text/menu2.txt", "text/memo.txt", "text/story_s.txt"})
    if (!ReadDataFile(path)) missingStartupTables.push_back(path);
  // Texts in the wrong encoding first: what the tables show next follows
  // from that.
  LookOverLaterFiles();
  LoadStages();
  NewGameReset();  // the shop's three tabs, the recipes and the items
  LoadSkills();
  LoadWorks();
  LoadLevelUpTexts();
  CheckStories();
  CheckGlyphs(BASE_LANGUAGE);
  CheckDeliveriesAreCooked();
  std::vector<std::string> notes;
  for (const std::string& code : DataSetLanguages())
    for (const std::string& note : CheckLanguage(code)) notes.push_back(note);

  ReleaseFonts();
  PlatformEnd();
  SetDataProblemListener(nullptr);
  ForgetReportedDataProblems();

  // Each file's findings together, in the order of its lines: the first
  // fault of a file (often the cause of the others) is read first.
  std::vector<std::string> files;
  for (const Finding& f : findings)
    if (std::find(files.begin(), files.end(), f.path) == files.end()) files.push_back(f.path);
  auto fileOf = [&](const Finding& f) { return std::find(files.begin(), files.end(), f.path) - files.begin(); };
  std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
    return fileOf(a) != fileOf(b) ? fileOf(a) < fileOf(b) : a.line < b.line;
  });
  for (const Finding& f : findings) {
    if (f.line > 0)
      std::fprintf(out, "%s:%d: %s\n", f.path.c_str(), f.line, f.why.c_str());
    else
      std::fprintf(out, "%s: %s\n", f.path.c_str(), f.why.c_str());
  }
  for (const std::string& note : notes) std::fprintf(out, "note: %s\n", note.c_str());
  if (findings.empty())
    std::fprintf(out, "%s: no findings\n", folder.c_str());
  else
    std::fprintf(out, "%s: %zu finding%s\n", folder.c_str(), findings.size(), findings.size() == 1 ? "" : "s");
  if (!missingStartupTables.empty()) {
    std::string names;
    for (const std::string& path : missingStartupTables) names += (names.empty() ? "" : ", ") + path;
    std::fprintf(out, "%s: the game cannot start with this folder: it stops without %s\n", folder.c_str(),
                 names.c_str());
    return 2;
  }
  return findings.empty() ? 0 : 1;
}
