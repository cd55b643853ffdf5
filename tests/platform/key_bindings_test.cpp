/*
 * Tests how physical keyboard state is remapped before the rules see it: each key bound to a
 * button arrives as that button's own code, a key of no button passes unchanged, and the window's
 * own keys never reach the rules. It also tests that key names are read without regard to case and
 * that each button's default key name maps back to its code. RulesSee and With build the inputs
 * for table-driven cases.
 */
#include "platform/key_bindings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

// The keys the rules see when these keys are down on the keyboard.
std::vector<int> RulesSee(const KeyBindings& bindings, std::initializer_list<int> down) {
  uint8_t physical[256] = {}, out[256];
  // Down keys are marked with 0x80 in the physical array.
  for (int k : down) physical[k] = 0x80;
  ApplyKeyBindings(physical, bindings, out);
  // Codes are collected in ascending order, so each case's expected list is written in code order,
  // not in the order the keys went down.
  std::vector<int> seen;
  for (int i = 0; i < 256; ++i)
    if (out[i]) seen.push_back(i);
  return seen;
}

// Replaces the button's keys instead of adding to them, so the old key stops pressing it.
KeyBindings With(Button button, std::vector<int> keys) {
  KeyBindings b = KeyBindings::Defaults();
  b.keys[button] = keys;
  return b;
}

TEST(KeyBindingsTest, TheBoundKeysReachTheRulesAsTheirButtonsCodes) {
  const KeyBindings defaults = KeyBindings::Defaults();
  const KeyBindings spaceDecides = With(BUTTON_DECIDE, {KEY_SPACE, KEY_RETURN});
  const KeyBindings wasd = [] {
    KeyBindings b = KeyBindings::Defaults();
    b.keys[BUTTON_UP] = {KEY_W, KEY_UP};
    b.keys[BUTTON_LEFT] = {KEY_A};
    b.keys[BUTTON_A] = {KEY_Q};
    return b;
  }();
  struct Case {
    const char* what;
    const KeyBindings* bindings;
    std::initializer_list<int> down;
    std::vector<int> seen;
  };
  const Case cases[] = {
      {"the default keys are the rules' own", &defaults,
       {KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_Z, KEY_X, KEY_C, KEY_A},
       {KEY_A, KEY_Z, KEY_X, KEY_C, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN}},
      {"a key of no button passes as it is", &defaults, {KEY_Q, KEY_ESCAPE}, {KEY_ESCAPE, KEY_Q}},
      {"a new key presses decide", &spaceDecides, {KEY_SPACE}, {KEY_Z}},
      {"either of two keys presses it", &spaceDecides, {KEY_RETURN}, {KEY_Z}},
      {"both at once press it once", &spaceDecides, {KEY_SPACE, KEY_RETURN}, {KEY_Z}},
      {"the old key no longer does", &spaceDecides, {KEY_Z}, {}},
      {"other buttons keep their keys", &spaceDecides, {KEY_X, KEY_SPACE}, {KEY_Z, KEY_X}},
      {"W walks up, as does the arrow", &wasd, {KEY_W}, {KEY_UP}},
      {"A moved from the A button to left", &wasd, {KEY_A}, {KEY_LEFT}},
      {"the A button is on Q", &wasd, {KEY_Q}, {KEY_A}},
      {"the left arrow is no longer bound", &wasd, {KEY_LEFT}, {}},
      {"the window's own keys never reach the rules", &defaults, {KEY_M, KEY_F11, KEY_F12}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RulesSee(*c.bindings, c.down), c.seen) << c.what;
}

TEST(KeyBindingsTest, KeyNamesReadWithoutRegardToCaseAndRoundTrip) {
  struct Case {
    const char* name;
    int code;
  };
  // "enter" is an alias for the same code as "Return"; misspelt, empty or prefixed names give -1.
  const Case cases[] = {{"z", KEY_Z},         {"Z", KEY_Z},        {"space", KEY_SPACE},
                        {"Return", KEY_RETURN}, {"enter", KEY_RETURN}, {"f5", KEY_F5},
                        {"kp_8", KEY_KP_8},   {"up", KEY_UP},      {"0", KEY_0},
                        {"spcae", -1},        {"", -1},            {"keyz", -1}};
  for (const Case& c : cases) EXPECT_EQ(KeyCodeByName(c.name), c.code) << c.name;
  // Every default button key must round-trip through its name.
  for (int b = 0; b < BUTTON_COUNT; ++b)
    EXPECT_EQ(KeyCodeByName(KeyName(kButtonKeys[b])), kButtonKeys[b]) << kButtonNames[b];
}

}  // namespace
