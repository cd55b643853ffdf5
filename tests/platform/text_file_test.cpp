#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/text_file.h"

namespace {

// Writes bytes to a scratch file and opens it.
int OpenBytes(const std::string& bytes) {
  // One file per call and process: tests may run side by side.
  static int serial = 0;
  std::string path = ::testing::TempDir() + "text_file_test_" + std::to_string(getpid()) + "_" +
                     std::to_string(serial++) + ".txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return OpenTextFile(path.c_str(), 0);
}

struct NumberCase {
  const char* bytes;
  const char* pattern;  // one "%d" read, maybe with a literal
  int result;           // what ReadFormatted returns
  int value;            // stored value (when result is 1)
  int next;             // the byte ReadChar sees afterwards
};

TEST(ReadFormattedTest, NumbersFollowTheBlankAndLiteralRules) {
  const NumberCase cases[] = {
      {"  \r\n-42,7", "%d", 1, -42, ','},         // blanks skipped, next byte left
      {"  \r\n-42,7", "%d,", 1, -42, '7'},        // the literal takes the comma
      {"5;6", "%d,", 1, 5, '6'},                  // a mismatching byte is consumed too
      {"+17 ", "%d", 1, 17, ' '},
      {"\t5", "%d", 0, 0, '\t'},                  // a tab is not a blank
      {"x12", "%d", 0, 0, 'x'},
      {"99999999999,", "%d", 1, INT_MAX, ','},    // clamped to 32 bits
      {"-99999999999,", "%d", 1, INT_MIN, ','},
      {"", "%d", -1, 0, -1},                      // end of file
      {"  \n", "%d", -1, 0, -1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string("bytes \"") + c.bytes + "\" pattern " + c.pattern);
    int file = OpenBytes(c.bytes);
    ASSERT_NE(file, 0);
    int value = 0;
    EXPECT_EQ(ReadFormatted(file, c.pattern, &value), c.result);
    if (c.result == 1) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(ReadChar(file), c.next);
    CloseTextFile(file);
  }
}

struct WordCase {
  std::string bytes;
  const char* pattern;
  std::string word;
  int next;
};

TEST(ReadFormattedTest, WordsTakeWholeCharactersAndAreCutToTheirBuffer) {
  const std::string so = "\x83\x5C";  // a double-byte character whose second byte is '\'
  const WordCase cases[] = {
      {"abc,def ghi", "%10s", "abc,def", ' '},        // a comma belongs to the word
      {"\r\n word\n", "%10s", "word", '\n'},
      {"a" + so + "b", "%10s", "a" + so + "b", -1},
      {"a" + so + "b z", "%2s", "a", 'z'},            // never half a character; rest dropped
      {so + so + " z", "%3s", so, 'z'},
      {"abcdef,", "%4s,", "abcd", -1},                 // the literal then takes the ','
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE("pattern " + std::string(c.pattern));
    int file = OpenBytes(c.bytes);
    char word[16] = "unchanged";
    EXPECT_EQ(ReadFormatted(file, c.pattern, word), 1);
    EXPECT_EQ(std::string(word), c.word);
    EXPECT_EQ(ReadChar(file), c.next == 'z' ? ' ' : c.next);
    CloseTextFile(file);
  }
}

TEST(ReadFormattedTest, ReadCharGivesBytesThenEndOfFile) {
  int file = OpenBytes("\x82\xA0\n");
  EXPECT_EQ(ReadChar(file), 0x82);  // high bytes are positive
  EXPECT_EQ(ReadChar(file), 0xA0);
  EXPECT_EQ(ReadChar(file), '\n');
  EXPECT_EQ(ReadChar(file), -1);
  EXPECT_EQ(ReadChar(file), -1);
  CloseTextFile(file);
  EXPECT_EQ(ReadChar(file), -1);  // a closed handle reads nothing
}

TEST(ReadFormattedTest, AMissingFileGivesHandleZero) {
  EXPECT_EQ(OpenTextFile("no/such/file.csv", 0), 0);
}

}  // namespace
