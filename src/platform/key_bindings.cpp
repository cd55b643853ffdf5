/*
 * Turns a player's key bindings into the keyboard state the rules read, and maps settings names to
 * key codes and back. Defaults binds each button to the code the rules already read.
 * ApplyKeyBindings works in three passes over one output array: copy the physical state without
 * the shortcut keys, clear every button's rule code and every bound key, then set each button's
 * rule code wherever one of its bound keys is physically down.
 */
#include "platform/key_bindings.h"

#include <cctype>

#include "platform/keys.h"

// Indexed by Button, like kButtonNames and KeyBindings::keys, so entry b of each refers to the
// same button.
const int kButtonKeys[BUTTON_COUNT] = {KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_UP,
                                       KEY_Z,    KEY_X,    KEY_C,     KEY_A};
const char* const kButtonNames[BUTTON_COUNT] = {"down",   "left",   "right",    "up",
                                                "decide", "cancel", "c_button", "a_button"};

namespace {

struct NamedKey {
  const char* name;
  int code;
};

// Every key the window reads, by the name a player writes in the settings.
const NamedKey kKeyNames[] = {
    {"a", KEY_A}, {"b", KEY_B}, {"c", KEY_C}, {"d", KEY_D}, {"e", KEY_E}, {"f", KEY_F},
    {"g", KEY_G}, {"h", KEY_H}, {"i", KEY_I}, {"j", KEY_J}, {"k", KEY_K}, {"l", KEY_L},
    {"m", KEY_M}, {"n", KEY_N}, {"o", KEY_O}, {"p", KEY_P}, {"q", KEY_Q}, {"r", KEY_R},
    {"s", KEY_S}, {"t", KEY_T}, {"u", KEY_U}, {"v", KEY_V}, {"w", KEY_W}, {"x", KEY_X},
    {"y", KEY_Y}, {"z", KEY_Z},
    {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4}, {"5", KEY_5},
    {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9}, {"0", KEY_0},
    {"f1", KEY_F1}, {"f2", KEY_F2}, {"f3", KEY_F3}, {"f4", KEY_F4}, {"f5", KEY_F5},
    {"f6", KEY_F6}, {"f7", KEY_F7}, {"f8", KEY_F8}, {"f9", KEY_F9}, {"f10", KEY_F10},
    {"f11", KEY_F11}, {"f12", KEY_F12},
    {"up", KEY_UP}, {"down", KEY_DOWN}, {"left", KEY_LEFT}, {"right", KEY_RIGHT},
    {"escape", KEY_ESCAPE}, {"tab", KEY_TAB}, {"backspace", KEY_BACKSPACE},
    {"return", KEY_RETURN}, {"enter", KEY_RETURN}, {"space", KEY_SPACE},
    {"minus", KEY_MINUS}, {"equals", KEY_EQUALS}, {"leftbracket", KEY_LEFTBRACKET},
    {"rightbracket", KEY_RIGHTBRACKET}, {"semicolon", KEY_SEMICOLON},
    {"apostrophe", KEY_APOSTROPHE}, {"grave", KEY_GRAVE}, {"backslash", KEY_BACKSLASH},
    {"comma", KEY_COMMA}, {"period", KEY_PERIOD}, {"slash", KEY_SLASH},
    {"lshift", KEY_LSHIFT}, {"rshift", KEY_RSHIFT}, {"lctrl", KEY_LCTRL}, {"rctrl", KEY_RCTRL},
    {"lalt", KEY_LALT}, {"ralt", KEY_RALT}, {"capslock", KEY_CAPSLOCK},
    {"home", KEY_HOME}, {"end", KEY_END}, {"pageup", KEY_PAGEUP}, {"pagedown", KEY_PAGEDOWN},
    {"insert", KEY_INSERT}, {"delete", KEY_DELETE},
    {"kp_0", KEY_KP_0}, {"kp_1", KEY_KP_1}, {"kp_2", KEY_KP_2}, {"kp_3", KEY_KP_3},
    {"kp_4", KEY_KP_4}, {"kp_5", KEY_KP_5}, {"kp_6", KEY_KP_6}, {"kp_7", KEY_KP_7},
    {"kp_8", KEY_KP_8}, {"kp_9", KEY_KP_9}, {"kp_period", KEY_KP_PERIOD},
    {"kp_plus", KEY_KP_PLUS}, {"kp_minus", KEY_KP_MINUS}, {"kp_multiply", KEY_KP_MULTIPLY},
    {"kp_divide", KEY_KP_DIVIDE}, {"kp_enter", KEY_KP_ENTER},
};

}  // namespace

KeyBindings KeyBindings::Defaults() {
  KeyBindings b;
  // One key per button, its own rule code, so ApplyKeyBindings with these bindings leaves those
  // codes as they were.
  for (int i = 0; i < BUTTON_COUNT; ++i) b.keys[i] = {kButtonKeys[i]};
  return b;
}

int KeyCodeByName(const std::string& name) {
  std::string lower;
  // The cast through unsigned char keeps tolower defined for bytes above 127; both "return" and
  // "enter" find KEY_RETURN.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedKey& k : kKeyNames)
    if (lower == k.name) return k.code;
  return -1;
}

std::string KeyName(int code) {
  // The first match wins, so KEY_RETURN is named "return", never "enter".
  for (const NamedKey& k : kKeyNames)
    if (k.code == code) return k.name;
  return std::string();
}

bool IsShortcutKey(int code) { return code == KEY_F11 || code == KEY_F12 || code == KEY_M; }

void ApplyKeyBindings(const uint8_t physical[256], const KeyBindings& bindings, uint8_t out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = IsShortcutKey(i) ? 0 : physical[i];
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    // Clearing the rule code even when no binding names it means, for example, that with decide
    // bound only to X the physical Z no longer presses anything.
    out[kButtonKeys[b]] = 0;
    // Bound keys are cleared before any button is set, so a swap works: decide on {x} and cancel
    // on {z}, physical Z down, clears both codes here, and the next loop sets only out[KEY_X].
    for (int key : bindings.keys[b])
      if (key >= 0 && key < 256) out[key] = 0;
  }
  for (int b = 0; b < BUTTON_COUNT; ++b)
    for (int key : bindings.keys[b])
      if (key >= 0 && key < 256 && physical[key] && !IsShortcutKey(key)) out[kButtonKeys[b]] = 0x80;
}
