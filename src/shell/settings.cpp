#include "shell/settings.h"

#include <cstdlib>
#include <fstream>

namespace {

// The value of `name=value` in settings.ini of the working directory.
std::string ReadSetting(const std::string& name) {
  std::ifstream in("settings.ini");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
  }
  return std::string();
}

}  // namespace

std::string ArchiveKeySetting() {
  if (const char* env = std::getenv("POLMERIA_ARCHIVE_KEY")) return env;
  return ReadSetting("archive_key");
}
