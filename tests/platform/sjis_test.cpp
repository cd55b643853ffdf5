#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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
      {"\x83\x7C\x83\x8B\x83\x81\x83\x8A\x83\x41", YenSign::Backslash, "ポルメリア"},
      {"ver1.00", YenSign::Yen, "ver1.00"},
      {"100\\", YenSign::Yen, "100¥"},                // a lone 0x5C is the yen sign on screen
      {"100\\", YenSign::Backslash, "100\\"},         // but stays a backslash in data
      {"\x83\x5C\x95\x5C", YenSign::Yen, "ソ表"},     // 0x5C as a second byte is no yen
      {"ab\x83", YenSign::Yen, "ab"},                 // a character cut off at the end
      {"a\xA0" "b", YenSign::Backslash, "a\uFFFDb"},  // an undefined byte, then on
      {"", YenSign::Yen, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftJisToUtf8(c.sjis, c.yen), c.utf8) << c.sjis;
}

TEST(ShiftJisTest, ConvertsFromUtf8AndMarksWhatCodePage932Lacks) {
  EXPECT_EQ(Utf8ToShiftJis("ゲームの終了"), "\x83\x51\x81\x5B\x83\x80\x82\xCC\x8F\x49\x97\xB9");
  const std::string emoji = "a😀b";
  EXPECT_EQ(Utf8ToShiftJis(emoji), "a?b");
}

// Broken pictures are reported, by their converted names, from the decoding
// threads while the game converts its own texts: the conversions of one
// thread must not run through another's half-finished one.
TEST(ShiftJisTest, ThreadsConvertSideBySide) {
  const std::string sjis = "\x83\x7C\x83\x8B\x83\x81\x83\x8A\x83\x41/picture/\x90\xA7\x8C\xE4.png";
  const std::string utf8 = "ポルメリア/picture/制御.png";
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        if (ShiftJisToUtf8(sjis) != utf8) ++wrong;
        if (Utf8ToShiftJis(utf8) != sjis) ++wrong;
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST(ShiftJisTest, TheGamesLiteralsReachShiftJisOnceAndStay) {
  EXPECT_EQ(std::string(SJ("ソ")), "\x83\x5C");
  EXPECT_TRUE(IsShiftJisLead(static_cast<unsigned char>(SJ("ア")[0])));
  // The same text from two places is one stored copy, and a line run again
  // gives the same pointer.
  const char* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    const char* p = SJ("ポルメリア");
    if (first == nullptr) first = p;
    EXPECT_EQ(p, first);
  }
  EXPECT_EQ(InternShiftJis("ポルメリア"), first);
}

}  // namespace
