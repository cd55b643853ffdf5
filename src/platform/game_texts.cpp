#include "platform/game_texts.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "platform/data_files.h"
#include "platform/data_language.h"
#include "platform/setting_lines.h"
#include "platform/sjis_literal.h"

namespace {

struct Entry {
  const char* key;
  const char* japanese;  // UTF-8
};

constexpr Entry kEntries[GT_COUNT] = {
#define GAME_TEXT(id, key, japanese) {key, japanese},
#include "platform/game_text_list.h"
#undef GAME_TEXT
};

// The file a language's texts are in: text/<code>/program.txt. The base has
// none, its texts being the code's.
constexpr const char* PROGRAM_TEXT_FILE = "text/program.txt";

struct Texts {
  std::vector<std::string> shown;  // Shift-JIS, by id
  std::vector<bool> given;         // by the language's file
};

Texts& Current() {
  static Texts texts = [] {
    Texts t;
    for (const Entry& e : kEntries) t.shown.push_back(InternShiftJis(e.japanese));
    t.given.assign(GT_COUNT, false);
    return t;
  }();
  return texts;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The conversions of a printf format, each as its length modifier and
// letter ("d", "lld", ".*s" for a precision taken from the values): what the
// values passed must match. Flags, widths and written precisions are the
// translator's to change.
std::optional<std::vector<std::string>> Conversions(const std::string& format) {
  std::vector<std::string> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    std::string taken;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    if (i < format.size() && format[i] == '*') taken += "*", ++i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (i < format.size() && format[i] == '*') taken += ".*", ++i;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    }
    while (i < format.size() && std::strchr("hlLqjzt", format[i])) taken += format[i++];
    if (i >= format.size() || !std::strchr("diouxXeEfFgGaAcsp", format[i])) return std::nullopt;
    taken += format[i] == 'i' ? 'd' : format[i];
    out.push_back(taken);
  }
  return out;
}

}  // namespace

bool SameConversions(const std::string& base, const std::string& text) {
  std::optional<std::vector<std::string>> a = Conversions(base), b = Conversions(text);
  return a && b && *a == *b;
}

const char* GameText(GameTextId id) {
  if (id < 0 || id >= GT_COUNT) return "";
  return Current().shown[id].c_str();
}

const char* GameTextKey(GameTextId id) { return id >= 0 && id < GT_COUNT ? kEntries[id].key : ""; }

void LoadGameTexts() {
  Texts& t = Current();
  for (int id = 0; id < GT_COUNT; ++id) t.shown[id] = InternShiftJis(kEntries[id].japanese);
  t.given.assign(GT_COUNT, false);
  // Without a file of its own the language shows every text in Japanese
  // (the checker names what it lacks).
  if (LanguagePath(PROGRAM_TEXT_FILE) == PROGRAM_TEXT_FILE) return;
  std::optional<Bytes> bytes = ReadDataFile(PROGRAM_TEXT_FILE);
  if (!bytes) return;
  const std::string text(bytes->begin(), bytes->end());
  std::vector<int> givenOn(GT_COUNT, 0);
  for (const SettingLine& line : SettingLines(text)) {
    const std::string key = Trim(line.name);
    if (key.empty() && !line.hasEquals) continue;  // a line of spaces
    if (!line.hasEquals) {
      ReportDataProblemAt(PROGRAM_TEXT_FILE, line.number, "is not of the form name = text; ignored");
      continue;
    }
    int id = 0;
    while (id < GT_COUNT && key != kEntries[id].key) ++id;
    if (id == GT_COUNT) {
      ReportDataProblemAt(PROGRAM_TEXT_FILE, line.number,
                          "\"" + ShownValue(key) + "\" is not a text the game draws; ignored");
      continue;
    }
    if (givenOn[id]) {
      ReportDataProblemAt(PROGRAM_TEXT_FILE, line.number,
                          key + " is given already on line " + std::to_string(givenOn[id]) + "; ignored");
      continue;
    }
    std::string value = Trim(line.value);
    // Quotes keep the spaces at a text's ends: prompt.gap = "   ".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!SameConversions(t.shown[id], value)) {
      ReportDataProblemAt(PROGRAM_TEXT_FILE, line.number,
                          key + " must take the same % conversions, in the same order, as \"" +
                              kEntries[id].japanese + "\"; the Japanese text is shown");
      continue;
    }
    givenOn[id] = line.number;
    t.shown[id] = value;
    t.given[id] = true;
  }
}

std::vector<std::string> MissingGameTexts() {
  std::vector<std::string> missing;
  for (int id = 0; id < GT_COUNT; ++id)
    if (!Current().given[id]) missing.push_back(kEntries[id].key);
  return missing;
}
