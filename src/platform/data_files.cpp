#include "platform/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sjis.h"

std::string LocalPath(const std::string& sjisPath) {
  return ShiftJisToUtf8(sjisPath);
}

void ReportDataProblem(const std::string& sjisPath, const std::string& why) {
  std::fprintf(stderr, "polmeria: %s: %s\n", LocalPath(sjisPath).c_str(), why.c_str());
}

std::optional<Bytes> ReadDataFile(const std::string& sjisPath) {
  std::string path = LocalPath(sjisPath);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    ReportDataProblem(sjisPath, std::strerror(errno));
    return std::nullopt;
  }
  Bytes data;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    ReportDataProblem(sjisPath, "read error");
    return std::nullopt;
  }
  return data;
}
