#include "platform/setting_lines.h"

std::vector<SettingLine> SettingLines(const std::string& text) {
  std::vector<SettingLine> lines;
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) lines.push_back({number, line, "", false});
    else lines.push_back({number, line.substr(0, equals), line.substr(equals + 1), true});
  }
  return lines;
}
