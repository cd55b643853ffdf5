#include "shell/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/regular_file.h"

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
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t equals = line.find('=');
    const std::string key = line.substr(0, equals);
    if (equals == std::string::npos || key != name) {
      Report("line " + std::to_string(number) + " is not a setting the game knows (" + name + "=...); ignored");
      continue;
    }
    if (!found) value = line.substr(equals + 1);  // the first one counts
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
