#include "platform/setting_lines.h"

#include <cstdio>

std::vector<SettingLine> SettingLines(const std::string& text) {
  std::vector<SettingLine> lines;
  // A byte-order mark (an editor's way of saying UTF-8) is no part of the
  // first line.
  size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (int number = 1; start < text.size(); ++number) {
    // A line ends at a line feed, a carriage return and line feed
    // (Windows), or a carriage return alone (old Macintosh editors).
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const size_t next = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    std::string line = text.substr(start, end - start);
    const size_t at = start;
    start = next;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) lines.push_back({number, line, "", false, at, end});
    else lines.push_back({number, line.substr(0, equals), line.substr(equals + 1), true, at, end});
  }
  return lines;
}

std::string ShownValue(const std::string& value) {
  constexpr size_t kShown = 40;
  std::string shown;
  for (size_t i = 0; i < value.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c < 0x20 || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      shown += code;
    } else {
      shown += value[i];
    }
  }
  if (value.size() > kShown) shown += "... (" + std::to_string(value.size()) + " bytes)";
  return shown;
}
