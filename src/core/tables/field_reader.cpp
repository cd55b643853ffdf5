/*
 * Splits data-table files into fields by the separator rule, cuts over-long fields at whole
 * characters and reports them, and turns number fields into 32-bit values held at the limits.
 * ReadTableFields hands each field, with its file-wide number and line, to a loader's callback,
 * which can place it with PlaceOfField and convert it with FieldNumber or CopyFieldText.
 * JunkAfterNumber and ReadCommaNumber apply the same number rule, to table fields and to values
 * read one at a time from an open handle.
 */
#include "core/tables/field_reader.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <string>

#include "platform/data_files.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

// Steps a whole character at a time and stops before the first character that would pass `limit`.
// Example, limit 3 on "a", a two-byte character, "b": kept becomes 1, then 3, then "b" would reach
// 4, so 3 is returned.
int WholeCharacterLength(const char* text, int length, int limit) {
  int kept = 0;
  int i = 0;
  while (i < length) {
    // A lead byte in the last position has no partner and counts as one byte.
    int width = IsShiftJisLead(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
    if (i + width > limit) break;
    i += width;
    kept = i;
  }
  return kept;
}

bool ReadTableFields(const char* path, int bufferSize,
                     const std::function<void(int field, const char* text)>& take) {
  // Wraps the line-aware reader and drops the line number.
  return ReadTableFields(path, bufferSize,
                         [&](int field, const char* text, int) { take(field, text); });
}

bool ReadTableFields(const char* path, int bufferSize,
                     const std::function<void(int field, const char* text, int line)>& take) {
  int file = OpenTextFile(path, 0);
  if (file == 0) return false;
  // One byte more than the table's buffer: the byte that shows a field is
  // too long is kept until the field ends, then the field is cut.
  std::string field;
  bool tooLong = false;
  int count = 0;
  int line = 1;
  for (;;) {
    int c = ReadChar(file);
    // The byte is taken as signed: 0xFF reads as the end of the file.
    if (c < 0 || static_cast<int8_t>(c) == -1) break;
    if (c == ',' || c == '\n' || c == '&') {
      if (tooLong) {
        // The cut is to bufferSize - 1 so the terminating zero still fits. With SHOP_FIELD_BUFFER
        // 64, a 70-byte field holds 64 bytes when it ends and keeps at most 63.
        int kept = WholeCharacterLength(field.data(), static_cast<int>(field.size()), bufferSize - 1);
        ReportDataProblemAt(path, line, "field " + std::to_string(count) + " is longer than " +
                                    std::to_string(bufferSize - 1) + " bytes; cut to " +
                                    std::to_string(kept));
        field.resize(kept);
      }
      // `count` never resets at a line end, so field numbers run through the whole file.
      take(count++, field.c_str(), line);
      field.clear();
      tooLong = false;
      // The line counter moves only after `take`, so a field ended by a line feed gets the line
      // that the feed closes.
      if (c == '\n') ++line;
      continue;
    }
    if (static_cast<int>(field.size()) >= bufferSize) {
      tooLong = true;  // the rest of the field up to its separator is dropped
      continue;
    }
    field.push_back(c == '/' ? ' ' : static_cast<char>(c));
    // A field of exactly bufferSize bytes is already too long, because its buffer needs the
    // terminating zero.
    if (static_cast<int>(field.size()) >= bufferSize) tooLong = true;
  }
  CloseTextFile(file);
  return true;
}

FieldPlace PlaceOfField(int field, int width, int rows) {
  int row = field / width;
  // Example: width 9 and 64 rows put field 600 at row 66, which is held at row 63, column 6.
  if (row > rows - 1) row = rows - 1;
  return {row, field % width};
}

int32_t FieldNumber(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && std::isspace(*p)) ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    // Digits stop adding once the value passes the int32 maximum, so the int64 cannot overflow;
    // the remaining digits are still skipped.
    if (value <= std::numeric_limits<int32_t>::max()) value = value * 10 + (*p - '0');
    ++p;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool CopyFieldText(char* out, int size, const char* text) {
  int length = static_cast<int>(std::strlen(text));
  int kept = WholeCharacterLength(text, length, size - 1);
  // The whole buffer is zeroed first, so the terminator and the unused tail are zero after the
  // copy.
  std::memset(out, 0, size);
  std::memcpy(out, text, kept);
  return kept == length;
}

bool IsNumberText(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && std::isspace(*p)) ++p;
  if (*p == '-' || *p == '+') ++p;
  return *p >= '0' && *p <= '9';
}

namespace {
bool IsBlankByte(unsigned char c) { return std::isspace(c) != 0; }
}  // namespace

std::string WrittenNumber(const char* text) {
  std::string written(text);
  size_t first = 0, last = written.size();
  while (first < last && IsBlankByte(written[first])) ++first;
  while (last > first && IsBlankByte(written[last - 1])) --last;
  written = written.substr(first, last - first);
  constexpr size_t kQuoted = 24;
  // Long fields are quoted as 24 bytes at most, cut at a whole character, followed by "...".
  if (written.size() > kQuoted) written = written.substr(0, WholeCharacterLength(written.data(), static_cast<int>(written.size()), kQuoted)) + "...";
  return written;
}

std::string JunkAfterNumber(const char* text) {
  // A field with no number gives no note here.
  if (!IsNumberText(text)) return std::string();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p && IsBlankByte(*p)) ++p;
  if (*p == '-' || *p == '+') ++p;
  while (*p >= '0' && *p <= '9') ++p;
  while (*p && IsBlankByte(*p)) ++p;
  // Only blanks after the digits means nothing to report.
  if (!*p) return std::string();
  return "\"" + WrittenNumber(text) + "\" has more than a number; read as " + std::to_string(FieldNumber(text));
}

CommaNumber ReadCommaNumber(int handle, int32_t* out, std::string* written, std::string* junk) {
  written->clear();
  junk->clear();
  int c = PeekChar(handle);
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    ReadChar(handle);
    c = PeekChar(handle);
  }
  // A negative peek is taken as the end of the input.
  if (c < 0) return CommaNumber::End;
  if (c == '-' || c == '+') {
    *written += static_cast<char>(ReadChar(handle));
    c = PeekChar(handle);
  }
  bool digits = false;
  while (c >= '0' && c <= '9') {
    *written += static_cast<char>(ReadChar(handle));
    digits = true;
    c = PeekChar(handle);
  }
  // As the pattern reading of these files does: a value that is not a
  // number is left where it stands.
  if (!digits) return CommaNumber::NotNumber;
  *out = FieldNumber(written->c_str());
  std::string rest;
  // The rest up to a comma or line end is collected, trailing spaces included. JunkAfterNumber
  // treats those spaces as blanks, so they raise no note.
  while (c >= 0 && c != ',' && c != '\n' && c != '\r') {
    rest += static_cast<char>(ReadChar(handle));
    c = PeekChar(handle);
  }
  // Only a comma is taken; a line end stays for the next call to skip.
  if (c == ',') ReadChar(handle);
  const std::string field = *written + rest;
  *junk = JunkAfterNumber(field.c_str());
  return CommaNumber::Read;
}
