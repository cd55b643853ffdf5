/*
 * Checks SettingLines on a text that mixes notes, a blank line, a CRLF ending, padding spaces, a
 * line without '=' and a line with two. It expects four entries, each numbered by its line in the
 * text counting from 1.
 */
#include "platform/setting_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingLinesTest, NotesAndBlankLinesAreLeftOutAndEachLineKeepsItsNumber) {
  const std::string text =
      "# a note\n"
      "a=1\r\n"
      "\n"
      "; another note\n"
      "b = two words \n"
      "no equals here\n"
      "c=x=y";  // no newline at the end
  const std::vector<SettingLine> lines = SettingLines(text);
  ASSERT_EQ(lines.size(), 4u);
  struct Expected {
    int number;
    const char* name;
    const char* value;
    bool hasEquals;
  } expected[] = {
      {2, "a", "1", true},  // the carriage return of a Windows line is gone
      {5, "b ", " two words ", true},
      {6, "no equals here", "", false},
      {7, "c", "x=y", true},  // only the first '=' divides
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].number, expected[i].number) << i;
    EXPECT_EQ(lines[i].name, expected[i].name) << i;
    EXPECT_EQ(lines[i].value, expected[i].value) << i;
    EXPECT_EQ(lines[i].hasEquals, expected[i].hasEquals) << i;
  }
  // An empty text gives no entries at all, not one empty entry.
  EXPECT_TRUE(SettingLines("").empty());
}

}  // namespace
