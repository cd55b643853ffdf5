/*
 * Tests the table field reader and its helpers. ReadTableFields splits a file's bytes into
 * numbered fields and hands each one to a callback. FieldNumber, JunkAfterNumber and WrittenNumber
 * read a number from a field's text. PlaceOfField maps a field index to a row and column.
 * CopyFieldText copies text into a fixed buffer. The fixture writes bytes through Write and reads
 * them back from text/fields.csv, so every split case goes through the real file path.
 */
#include "core/tables/field_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "menu/menu_test_support.h"

namespace {

using Fields = std::vector<std::string>;

class FieldReaderTest : public DataFolderTest {
 protected:
  // Checks that the callback's field indices run 0, 1, 2 with no gap or repeat, and collects the
  // texts in order. The buffer defaults to FIELD_BUFFER, which the long-field test shows keeps 255
  // bytes plus the terminator.
  Fields Read(const std::string& bytes, int buffer = FIELD_BUFFER) {
    Write("fields.csv", bytes);
    Fields fields;
    int expected = 0;
    // The reader returns true here because the file exists; the missing-file test shows it returns
    // false otherwise.
    EXPECT_TRUE(ReadTableFields("text/fields.csv", buffer, [&](int field, const char* text) {
      EXPECT_EQ(field, expected++);
      fields.push_back(text);
    }));
    return fields;
  }
};

struct SplitCase {
  const char* what;
  std::string bytes;
  Fields fields;
};

TEST_F(FieldReaderTest, SplitsFieldsByTheTableRule) {
  // A field counts only once a comma, & or line feed ends it: "a,b" yields just "a". A 0xFF byte
  // stops reading, so in "a,b\xFF,c\n" both "b" and "c" are lost.
  const SplitCase cases[] = {
      {"comma and line feed end fields", "a,b\nc\n", {"a", "b", "c"}},
      {"& ends a field like a comma", "a&b,c\n", {"a", "b", "c"}},
      {"/ reads as a space", "a/b,/x\n", {"a b", " x"}},
      {"carriage return stays in the field", "a\r\nb\r\n", {"a\r", "b\r"}},
      {"no final line feed drops the last field", "a,b", {"a"}},
      {"a byte 0xFF ends the file", "a,b\xFF,c\n", {"a"}},
      {"an empty line is an empty field", "a\n\nb\n", {"a", "", "b"}},
      {"a trailing comma adds a field", "a,\n", {"a", ""}},
      {"an empty file has no field", "", {}},
      {"double-byte characters pass whole", "\x83\x5C,\x82\xA0\n", {"\x83\x5C", "\x82\xA0"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes), c.fields);
  }
}

// A missing file gives false and never calls the callback, and the path is named on stderr.
TEST_F(FieldReaderTest, AMissingFileReadsNothing) {
  ::testing::internal::CaptureStderr();
  bool called = false;
  EXPECT_FALSE(ReadTableFields("text/none.csv", FIELD_BUFFER, [&](int, const char*) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("text/none.csv"), std::string::npos);
}

struct LongCase {
  const char* what;
  int buffer;
  std::string field;
  std::string kept;
};

// A field longer than its buffer is cut (never half a character), the rest up
// to the separator is skipped so the next field is read as it should, and the
// cut is reported with the file's path.
TEST_F(FieldReaderTest, AFieldLongerThanItsBufferIsCutAndReported) {
  const std::string kanji = "\x88\x9F";  // one double-byte character
  // FIELD_BUFFER keeps 255 bytes and SHOP_FIELD_BUFFER keeps 63. In the last case, 62 bytes plus a
  // two-byte character would need 64, so the whole character is dropped and 62 remain.
  const LongCase cases[] = {
      {"255 bytes fit", FIELD_BUFFER, std::string(255, 'x'), std::string(255, 'x')},
      {"256 bytes are cut to 255", FIELD_BUFFER, std::string(256, 'x'), std::string(255, 'x')},
      {"a long field is cut to 255", FIELD_BUFFER, std::string(1000, 'y'), std::string(255, 'y')},
      {"the shop buffer keeps 63", SHOP_FIELD_BUFFER, std::string(100, 'z'), std::string(63, 'z')},
      {"never half a character", SHOP_FIELD_BUFFER, std::string(62, 'z') + kanji + "zz",
       std::string(62, 'z')},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetReportedDataProblems();  // each case stands for a run of its own
    ::testing::internal::CaptureStderr();
    Fields fields = Read(c.field + ",next\n", c.buffer);
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], c.kept);
    EXPECT_EQ(fields[1], "next");
    if (c.kept == c.field)
      EXPECT_EQ(err, "");
    else
      EXPECT_NE(err.find("text/fields.csv:1: field 0 is longer"), std::string::npos) << err;
  }
}

// Leading blanks (carriage return included) and a sign are accepted, and digits are read until the
// first non-digit. No digits gives 0, and values past the int32 range clamp to INT_MAX or INT_MIN.
TEST(FieldNumberTest, ReadsLeadingDecimalDigits) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"42", 42},          {"  -7", -7},     {"+3", 3},         {"\r5\r", 5},
      {"12abc", 12},       {"abc", 0},       {"", 0},           {"-", 0},
      {"1 2", 1},          {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(FieldNumber(c.text), c.value);
  }
}

// Blanks around a number are no part of it; anything else after its digits
// is told, the field quoted as written (cut when long).
TEST(FieldNumberTest, JunkAfterTheDigitsIsToldAndBlanksAroundAreNot) {
  // Junk is told only when something other than blanks follows the digits. The quote drops leading
  // blanks (" 12 3" becomes "12 3"). A long field is quoted as its first 24 bytes plus "...", and
  // the value shown is the clamped one FIELD_NUMBER gives, 2147483647.
  const struct {
    const char* text;
    const char* junk;
  } cases[] = {
      {"42", ""},
      {" 42 ", ""},
      {"\t-7\r", ""},
      {"abc", ""},  // no number at all: told as such by the tables
      {"", ""},
      {"3OOO", "\"3OOO\" has more than a number; read as 3"},
      {" 12 3", "\"12 3\" has more than a number; read as 12"},
      {"1.5", "\"1.5\" has more than a number; read as 1"},
      {"12345678901234567890123456789x",
       "\"123456789012345678901234...\" has more than a number; read as 2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(JunkAfterNumber(c.text), c.junk);
  }
  // WrittenNumber trims the blanks on both sides and keeps the digits as written, unclamped.
  EXPECT_EQ(WrittenNumber(" 99999999999 "), "99999999999");
}

TEST(PlaceOfFieldTest, SurplusRowsLandOnTheLastRow) {
  const struct {
    int field, row, column;
  } cases[] = {
      {0, 0, 0}, {8, 0, 8}, {9, 1, 0}, {63 * 9 + 8, 63, 8}, {64 * 9, 63, 0}, {65 * 9 + 3, 63, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Row is field / 9 and column is field % 9, with the row capped at 63. For example, 65 * 9 + 3
    // = 588 gives row 65, capped to 63, and column 3.
    FieldPlace at = PlaceOfField(c.field, 9, 64);
    EXPECT_EQ(at.row, c.row);
    EXPECT_EQ(at.column, c.column);
  }
}

// A fixed text always keeps its terminating zero, so whoever reads it stops
// inside it; what stood there before is cleared.
TEST(CopyFieldTextTest, KeepsTheTerminatorAndWholeCharacters) {
  const std::string kanji = "\x88\x9F";
  // With a size of 32, at most 31 bytes are kept. Thirty 'a's plus a two-byte character need 32,
  // so the character goes and false is returned. Twenty-nine 'a's plus the character need exactly
  // 31, so it stays.
  const struct {
    const char* what;
    std::string text;
    std::string kept;
    bool whole;
  } cases[] = {
      {"short", "abc", "abc", true},
      {"31 bytes fit", std::string(31, 'a'), std::string(31, 'a'), true},
      {"32 bytes lose one", std::string(32, 'a'), std::string(31, 'a'), false},
      {"a character across the end is dropped", std::string(30, 'a') + kanji, std::string(30, 'a'),
       false},
      {"a character that ends at 31 stays", std::string(29, 'a') + kanji, std::string(29, 'a') + kanji,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    char out[33];
    // The buffer has one byte more than the size passed, and the '#' fill makes byte 32 a sentinel
    // for any write past the given size.
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(CopyFieldText(out, 32, c.text.c_str()), c.whole);
    EXPECT_EQ(std::string(out), c.kept);
    // Every byte after the kept text up to the size must be zero, not left as '#'.
    for (size_t i = c.kept.size(); i < 32; ++i) EXPECT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[32], '#');  // nothing written past the text
  }
}

}  // namespace
