// The reading rule of the six data tables (recipes, items, shop offers,
// skills, works and level-up texts).
//
// A table file is a stream of fields, counted one after the other whatever
// the lines are:
//   - ",", line feed and "&" end a field; a carriage return is an ordinary
//     byte and stays in the field;
//   - "/" reads as a space;
//   - the end of the file, or a byte 0xFF, ends the reading; the field being
//     read at that moment is dropped, so the last field needs a separator
//     after it (normally the final line feed).
// A field longer than the buffer of its table is cut at a whole character
// (the rest of it up to the next separator is skipped) and reported.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Buffer sizes of the tables' fields, terminating zero included.
constexpr int FIELD_BUFFER = 256;
constexpr int SHOP_FIELD_BUFFER = 64;

// Reads every field of `path`, handing each to `take` with its number
// (0, 1, 2, ... from the start of the file). Returns false when the file
// cannot be opened (the platform reports that); `take` is then never called.
bool ReadTableFields(const char* path, int bufferSize,
                     const std::function<void(int field, const char* text)>& take);
// The same, with the line (from 1) on which each field ends: a field ended
// by a line feed ends on the line that feed closes.
bool ReadTableFields(const char* path, int bufferSize,
                     const std::function<void(int field, const char* text, int line)>& take);

// The row and column of field number `field` in a table of `rows` rows of
// `width` fields: rows past the end of the table all land on its last row.
struct FieldPlace {
  int row;
  int column;
  int line = 0;  // the file line the field is on, when known
};
FieldPlace PlaceOfField(int field, int width, int rows);

// A number field: leading blanks skipped, an optional sign, then decimal
// digits up to the first other byte; no digits gives 0. Values beyond 32 bits
// are held at the nearest limit.
int32_t FieldNumber(const char* text);

// Whether a field holds a number as FieldNumber reads one: blanks, an
// optional sign and at least one digit (what follows is ignored).
bool IsNumberText(const char* text);

// The rule every table's numbers are told by: blanks around a number are
// part of no number and pass without a word; anything else after its digits
// ("3OOO", "2500円") is junk, which FieldNumber drops and the loaders
// report. Empty when the field is a number and nothing more, or no number
// at all; otherwise a note quoting the field as written, for example
// "\"2500円\" has more than a number; read as 2500".
std::string JunkAfterNumber(const char* text);

// The field as written, blanks around it left out and cut to a length a
// message can quote, for reports that name a value: a number too large for
// 32 bits is quoted as the file has it, not as the edge it is held at.
std::string WrittenNumber(const char* text);

// Copies a text field into a fixed text of `size` bytes: at most size - 1
// bytes, never half a double-byte character, always terminated, the rest of
// the text zero. Returns false when the text had to be cut.
bool CopyFieldText(char* out, int size, const char* text);

// Length of the longest start of `text` (of `length` bytes) that is at most
// `limit` bytes and does not split a double-byte character.
int WholeCharacterLength(const char* text, int length, int limit);

// One value of a file of numbers separated by commas (the stage table, the
// floor map), read by the same rule as the tables' number fields: blanks
// (spaces, tabs, line ends) before it and spaces after it are skipped, an
// optional sign and the digits are the value, and the comma after it, when
// there is one, is taken too. A line end stays for the next value to skip.
// What else stands between the digits and the next comma or line end is
// junk: it is passed over and described in `junk` (as JunkAfterNumber
// does); `written` holds the number as the file writes it.
enum class CommaNumber { End, NotNumber, Read };
CommaNumber ReadCommaNumber(int handle, int32_t* out, std::string* written, std::string* junk);
