// The eight buttons of the game and the keyboard keys that press them. The
// rules read fixed key codes (the arrows, Z, X, C and A); a player who would
// rather use other keys names them, and the window turns those keys into the
// codes the rules expect before the rules see the keyboard. Input scripts
// and headless runs always speak the rules' codes and never pass through
// here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum Button {
  BUTTON_DOWN, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_UP,
  BUTTON_DECIDE, BUTTON_CANCEL, BUTTON_C, BUTTON_A,
  BUTTON_COUNT
};

// The key code the rules read for each button.
extern const int kButtonKeys[BUTTON_COUNT];
// Each button's name in the settings ("down", ..., "decide", "c_button").
extern const char* const kButtonNames[BUTTON_COUNT];

struct KeyBindings {
  // The keys (key codes of platform/keys.h) that press each button.
  std::vector<int> keys[BUTTON_COUNT];
  // Every button on the key the rules read for it.
  static KeyBindings Defaults();
};

// A key by its name in the settings ("z", "up", "space", "f5", "kp_8"...),
// without regard to case; -1 for a name the game does not know.
int KeyCodeByName(const std::string& name);
// The settings name of a key code ("" for a code without one).
std::string KeyName(int code);

// The keys the window keeps for itself: F11 (full screen), F12 (screenshot)
// and M (mute). They never reach the rules and cannot press a button.
bool IsShortcutKey(int code);

// What the rules see of the keyboard: each button's code is down while any
// of its keys is; keys that press a button and the shortcut keys are taken
// out; every other key passes as it is.
void ApplyKeyBindings(const uint8_t physical[256], const KeyBindings& bindings, uint8_t out[256]);
