#include <gtest/gtest.h>

#include "platform/sjis.h"
#include "test_support.h"

namespace {

struct Case {
  std::string sjis;
  YenSign yen;
  std::string utf8;
};

TEST(ShiftJisTest, ConvertsToUtf8) {
  const Case cases[] = {
      {"\x83\x7C\x83\x8B\x83\x81\x83\x8A\x83\x41", YenSign::Backslash, U8(u8"ポルメリア")},
      {"ver1.00", YenSign::Yen, "ver1.00"},
      {"100\\", YenSign::Yen, U8(u8"100¥")},                // a lone 0x5C is the yen sign on screen
      {"100\\", YenSign::Backslash, "100\\"},         // but stays a backslash in data
      {"\x83\x5C\x95\x5C", YenSign::Yen, U8(u8"ソ表")},     // 0x5C as a second byte is no yen
      {"ab\x83", YenSign::Yen, "ab"},                 // a character cut off at the end
      {"a\xA0" "b", YenSign::Backslash, U8(u8"a\uFFFDb")},  // an undefined byte, then on
      {"", YenSign::Yen, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftJisToUtf8(c.sjis, c.yen), c.utf8) << c.sjis;
}

TEST(ShiftJisTest, ConvertsFromUtf8AndMarksWhatCodePage932Lacks) {
  EXPECT_EQ(Utf8ToShiftJis(U8(u8"ゲームの終了")), "\x83\x51\x81\x5B\x83\x80\x82\xCC\x8F\x49\x97\xB9");
  const std::string emoji = U8(u8"a😀b");  // outside the macro: not Shift-JIS
  EXPECT_EQ(Utf8ToShiftJis(emoji), "a?b");
}

TEST(ShiftJisTest, TheCompilerStoresLiteralsAsShiftJis) {
  EXPECT_EQ(std::string("ソ"), "\x83\x5C");
  EXPECT_TRUE(IsShiftJisLead(static_cast<unsigned char>("ア"[0])));
}

}  // namespace
