#include "core/settings.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/regular_file.h"
#include "platform/setting_lines.h"

namespace {

constexpr const char* SETTINGS_FILE = "settings.ini";

// Told as every data file's problems are, so the data checker lists them too.
void Report(const std::string& why) { ReportDataProblem(SETTINGS_FILE, why); }

// The value of `name=value` in settings.ini of the working directory (the
// data folder), or nothing when the file cannot be read or has no such
// line; `fallback` tells the report what is used instead. Blank lines and
// lines starting with '#' or ';' are notes; every other line must be a
// setting the game knows, or it is reported.
std::optional<std::string> ReadSetting(const std::string& name, const std::string& fallback) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (ReadRegularFile(SETTINGS_FILE, SETTINGS_FILE_LIMIT, LongFile::Refuse, bytes, why) != FileRead::Read) {
    Report(why + "; " + fallback + " is used");
    return std::nullopt;
  }
  const std::string text(bytes.begin(), bytes.end());
  std::optional<std::string> value;
  for (const SettingLine& line : SettingLines(text)) {
    if (!line.hasEquals || line.name != name) {
      Report("line " + std::to_string(line.number) + " is not a setting the game knows (" + name + "=...); ignored");
      continue;
    }
    if (!value) value = line.value;  // the first one counts
  }
  if (!value) Report("has no " + name + "= line; " + fallback + " is used");
  return value;
}

}  // namespace

std::string ArchiveKeySetting() {
  if (const char* env = std::getenv("POLMERIA_ARCHIVE_KEY")) return env;
  // A missing line is not an empty key: a data folder that says nothing
  // about its key is packed with the game's own, like the shipped one.
  return ReadSetting("archive_key", "the game's own archive key").value_or(GAME_ARCHIVE_KEY);
}
