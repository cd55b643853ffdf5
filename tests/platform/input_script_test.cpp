/*
 * Tests text input scripts, where each line holds keys over a pass or range of passes, and the
 * recorded input that is written back in the same form. ParseInputScript turns text into spans,
 * and ScriptKeysOn gives the mask held on one pass. ApplyInputMask spreads a mask into a keyboard
 * array and pad bits, and FormatInputScript writes per-pass masks back as text. The prepared
 * lookup behind SetInputScript and ScriptedKeysForPass must agree with ScriptKeysOn. Recording
 * runs through ForgetRecordedInput, SetInputRecording and RecordPassInput, and is read back with
 * RecordedInput or written to a file descriptor.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/input_script.h"
#include "platform/keys.h"

namespace {

TEST(InputScriptTest, SpansHoldKeysOnTheirPasses) {
  std::vector<InputSpan> spans;
  std::string error;
  // The text mixes a comment, a blank line, a CRLF ending and an indented line; pass 5 falls in
  // both "3-5" and "5", so its mask is the union right+z+up.
  ASSERT_TRUE(ParseInputScript("# walk, then decide\n\n3-5 right+z\r\n  7 pad1\n5 up\n", &spans, &error))
      << error;
  uint8_t keys[256] = {};
  int pad = 0;
  ApplyInputMask(ScriptKeysOn(spans, 5), keys, &pad);
  EXPECT_TRUE(keys[KEY_RIGHT] && keys[KEY_Z] && keys[KEY_UP]);
  EXPECT_EQ(pad, 0);
  // Pass 2 comes before the first span and pass 6 lies between spans, so both hold nothing.
  EXPECT_EQ(ScriptKeysOn(spans, 2), 0u);
  EXPECT_EQ(ScriptKeysOn(spans, 6), 0u);
  uint8_t none[256] = {};
  // A cleared keyboard array isolates the pad bit: "pad1" sets only PAD_BUTTON1.
  ApplyInputMask(ScriptKeysOn(spans, 7), none, &pad);
  EXPECT_EQ(pad, 1 << PAD_BUTTON1);
}

TEST(InputScriptTest, MalformedLinesNameTheirNumber) {
  const char* scripts[][2] = {
      {"1 z\n2 jump\n", "line 2: unknown key \"jump\""},
      {"z 1\n", "line 1: bad pass \"z\""},
      {"5-3 z\n", "line 1: bad pass range \"5-3\""},
      {"0 z\n", "line 1: bad pass range \"0\""},
      {"\n\n4\n", "line 3: expected FROM[-TO] KEY[+KEY...]"},
      {"1 z x\n", "line 1: unexpected \"x\""},
      {"1 z+\n", "line 1: unknown key \"\""},
  };
  for (auto& s : scripts) {
    std::vector<InputSpan> spans;
    std::string error;
    EXPECT_FALSE(ParseInputScript(s[0], &spans, &error));
    EXPECT_EQ(error, s[1]);
  }
}

TEST(InputScriptTest, RecordingsReplayTheSameKeys) {
  uint8_t keys[256] = {};
  keys[KEY_DOWN] = 1;
  keys[KEY_X] = 1;
  // The quiet first and fourth passes check that gaps survive formatting, and the last pass mixes
  // keys with a pad bit.
  std::vector<InputMask> perPass = {0, MaskOf(keys, 0), MaskOf(keys, 0), 0, MaskOf(keys, 1 << PAD_UP)};
  std::string text = FormatInputScript(perPass);
  std::vector<InputSpan> spans;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, &spans, &error)) << error;
  // Passes are 1-based, so pass p reads perPass[p - 1]; the extra pass past the end must hold
  // nothing.
  for (size_t pass = 1; pass <= perPass.size() + 1; ++pass)
    EXPECT_EQ(ScriptKeysOn(spans, pass), pass <= perPass.size() ? perPass[pass - 1] : 0u) << text;
}

// The game looks a pass's keys up in a prepared form of the script; with
// overlapping and touching spans of the same and other keys it must hold
// exactly the keys the spans give.
TEST(InputScriptTest, TheGameHoldsTheKeysOfEveryOverlappingSpan) {
  std::vector<InputSpan> spans;
  std::string error;
  ASSERT_TRUE(ParseInputScript("3-9 z\n5-6 z+left\n7 down\n9-12 left\n13 z\n1000000 x\n", &spans, &error)) << error;
  SetInputScript(spans);
  // The passes probe each span's edges, where spans touch (9 and 10, 12 and 13), and either side
  // of the far pass 1000000.
  for (int64_t pass : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 999999, 1000000, 1000001})
    EXPECT_EQ(ScriptedKeysForPass(pass), ScriptKeysOn(spans, pass)) << pass;
  // An empty script must leave no keys held on any pass.
  SetInputScript({});
  EXPECT_EQ(ScriptedKeysForPass(5), 0u);
}

// The record a crash report writes straight to a file descriptor is the
// same script --record writes, across the blocks the record is kept in.
TEST(InputScriptTest, TheRecordWrittenToAFileIsTheRecordedScript) {
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, InputMask>> passes;  // pass, keys
  } cases[] = {
      {"nothing recorded", {}},
      {"keys up to the end", {{1, 1}, {2, 1}, {3, 0}, {4, 1u << 4 | 1u << 8}}},
      {"a span across two blocks", {{65535, 2}, {65536, 2}, {65537, 2}, {65538, 0}, {131073, 16}}},
      {"keys only after a long quiet", {{200000, 0}, {200001, 8}}},
  };
  for (const Case& c : cases) {
    // Clearing first keeps one case's record from leaking into the next.
    ForgetRecordedInput();
    SetInputRecording(true);
    for (auto [pass, keys] : c.passes) RecordPassInput(pass, keys, false);
    SetInputRecording(false);
    const int64_t last = c.passes.empty() ? 0 : c.passes.back().first;
    // The recorded length is the highest pass recorded, e.g. 131073 in the two-block case.
    ASSERT_EQ(RecordedPasses(), last) << c.what;
    const std::vector<InputMask> perPass = RecordedInput();
    for (auto [pass, keys] : c.passes) EXPECT_EQ(perPass[pass - 1], keys) << c.what << " " << pass;

    // std::tmpfile gives an anonymous file that is removed when closed; its descriptor is written
    // directly and the contents are read back through the FILE.
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteRecordedInput(fileno(file))) << c.what;
    std::rewind(file);
    std::string written;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) written.append(buf, n);
    std::fclose(file);
    EXPECT_EQ(written, FormatInputScript(perPass)) << c.what;
  }
  ForgetRecordedInput();
  EXPECT_EQ(RecordedPasses(), 0);
}

}  // namespace
