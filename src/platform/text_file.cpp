#include "platform/text_file.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "platform/data_files.h"
#include "platform/sjis.h"

namespace {

struct OpenFile {
  Bytes data;
  size_t pos = 0;
};

std::map<int, OpenFile> openFiles;
int nextHandle = 1;

OpenFile* Find(int handle) {
  auto it = openFiles.find(handle);
  return it == openFiles.end() ? nullptr : &it->second;
}

bool IsBlank(int c) { return c == ' ' || c == '\r' || c == '\n'; }

void SkipBlanks(OpenFile& f) {
  while (f.pos < f.data.size() && IsBlank(f.data[f.pos])) ++f.pos;
}

bool AtEnd(const OpenFile& f) { return f.pos >= f.data.size(); }

// %d: true when at least one digit was read.
bool ReadNumber(OpenFile& f, int* out) {
  bool negative = false;
  if (!AtEnd(f) && (f.data[f.pos] == '-' || f.data[f.pos] == '+')) {
    negative = f.data[f.pos] == '-';
    ++f.pos;
  }
  int64_t value = 0;
  bool digits = false;
  while (!AtEnd(f) && f.data[f.pos] >= '0' && f.data[f.pos] <= '9') {
    // Digits past the 32-bit maximum are still consumed but no longer added, so the int64 never
    // overflows; "99999999999" stops growing once above 2147483647 and is clamped to it below.
    if (value <= std::numeric_limits<int32_t>::max()) value = value * 10 + (f.data[f.pos] - '0');
    digits = true;
    ++f.pos;
  }
  if (!digits) return false;
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  // "-3000000000" becomes -3000000000 here and is clamped to INT32_MIN.
  if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
  *out = static_cast<int>(value);
  return true;
}

// %Ns: copies the word, keeping at most `limit` bytes and whole characters.
void ReadWord(OpenFile& f, char* out, size_t limit) {
  size_t kept = 0;
  bool full = false;
  while (!AtEnd(f) && !IsBlank(f.data[f.pos])) {
    size_t width = 1;
    // A lead byte that is the file's last byte is taken as a single byte.
    if (IsShiftJisLead(f.data[f.pos]) && f.pos + 1 < f.data.size()) width = 2;
    // Once one character does not fit, `full` stays set, so a later one-byte character is not
    // appended after the gap; with limit 3 and two double-byte characters, 2 bytes are kept. `out`
    // needs limit + 1 bytes for the terminator.
    if (!full && kept + width <= limit) {
      for (size_t i = 0; i < width; ++i) out[kept++] = static_cast<char>(f.data[f.pos + i]);
    } else {
      full = true;
    }
    f.pos += width;
  }
  out[kept] = '\0';
}

}  // namespace

int OpenTextFile(const char* path, int /*mode*/) {
  std::optional<Bytes> data = ReadDataFile(path);
  if (!data) return 0;
  int handle = nextHandle++;
  openFiles[handle] = OpenFile{std::move(*data), 0};
  return handle;
}

int ReadFormatted(int handle, const char* format, ...) {
  OpenFile* f = Find(handle);
  if (!f) return -1;
  va_list args;
  va_start(args, format);
  int stored = 0;
  bool endedEarly = false;
  for (const char* p = format; *p; ++p) {
    if (*p == '%') {
      ++p;
      size_t width = 0;
      bool hasWidth = false;
      while (*p >= '0' && *p <= '9') {
        width = width * 10 + (*p - '0');
        hasWidth = true;
        ++p;
      }
      SkipBlanks(*f);
      if (AtEnd(*f)) {
        // Ending after some values were stored returns their count, not -1.
        endedEarly = stored == 0;
        break;
      }
      if (*p == 'd') {
        // A %d with no digits stops the reading without counting it.
        if (!ReadNumber(*f, va_arg(args, int*))) break;
        ++stored;
      } else if (*p == 's' && hasWidth) {
        ReadWord(*f, va_arg(args, char*), width);
        ++stored;
      } else {
        std::fprintf(stderr, "polmeria: unsupported read pattern \"%s\"\n", format);
        break;
      }
    } else if (IsBlank(*p)) {
      SkipBlanks(*f);
    } else {
      if (AtEnd(*f)) break;
      ++f->pos;  // consumed whether or not it matches
    }
  }
  va_end(args);
  return endedEarly ? -1 : stored;
}

int ReadChar(int handle) {
  OpenFile* f = Find(handle);
  if (!f || AtEnd(*f)) return -1;
  return f->data[f->pos++];
}

int PeekChar(int handle) {
  const OpenFile* f = Find(handle);
  if (!f || AtEnd(*f)) return -1;
  return f->data[f->pos];
}

void CloseTextFile(int handle) { openFiles.erase(handle); }

int TextFileLine(int handle) {
  const OpenFile* f = Find(handle);
  if (!f || f->pos == 0) return 1;
  int line = 1;
  // Only bytes before the last one read count, so a newline just read still belongs to its own
  // line: after reading "a\n", the line is 1.
  for (size_t i = 0; i + 1 < f->pos; ++i)
    if (f->data[i] == '\n') ++line;
  return line;
}
