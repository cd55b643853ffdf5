#include "shell/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/regular_file.h"
#include "platform/setting_lines.h"

namespace {

constexpr const char* SETTINGS_FILE = "settings.ini";

void Report(const std::string& why) { std::fprintf(stderr, "polmeria: %s: %s\n", SETTINGS_FILE, why.c_str()); }

// The value of `name=value` in settings.ini of the working directory (the
// data folder). Blank lines and lines starting with '#' or ';' are notes;
// every other line must be a setting the game knows, or it is reported.
std::string ReadSetting(const std::string& name) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (ReadRegularFile(SETTINGS_FILE, SETTINGS_FILE_LIMIT, LongFile::Refuse, bytes, why) != FileRead::Read) {
    Report(why + "; the settings keep their defaults");
    return std::string();
  }
  const std::string text(bytes.begin(), bytes.end());
  std::string value;
  bool found = false;
  for (const SettingLine& line : SettingLines(text)) {
    if (!line.hasEquals || line.name != name) {
      Report("line " + std::to_string(line.number) + " is not a setting the game knows (" + name + "=...); ignored");
      continue;
    }
    if (!found) value = line.value;  // the first one counts
    found = true;
  }
  if (!found) Report("has no " + name + "= line; it keeps its default");
  return value;
}

}  // namespace

std::string ArchiveKeySetting() {
  if (const char* env = std::getenv("POLMERIA_ARCHIVE_KEY")) return env;
  return ReadSetting("archive_key");
}
