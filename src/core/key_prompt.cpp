/*
 * Builds and draws key prompt lines from the prompt's own copy of the key bindings. PromptKeys
 * holds that copy: it starts from the defaults and is replaced whole by SetPromptKeys.
 * PromptKeyLabel and KeyPromptText read it through FirstKey at each call, so a prompt names the
 * bindings last set. DrawKeyPrompt measures the line and draws it right-aligned at a fixed point.
 */
#include "core/key_prompt.h"

#include <cctype>

#include "core/game.h"
#include "platform/keys.h"
#include "platform/sjis_literal.h"

namespace {

KeyBindings& PromptKeys() {
  // As a function-local static, the default bindings are built on first use rather than at
  // start-up.
  static KeyBindings keys = KeyBindings::Defaults();
  return keys;
}

bool IsArrow(int code) {
  return code == KEY_UP || code == KEY_DOWN || code == KEY_LEFT || code == KEY_RIGHT;
}

// A key as a player reads it on the keyboard.
std::string LabelOf(int code) {
  switch (code) {
    case KEY_UP: return SJ("↑");
    case KEY_DOWN: return SJ("↓");
    case KEY_LEFT: return SJ("←");
    case KEY_RIGHT: return SJ("→");
    case KEY_RETURN: case KEY_KP_ENTER: return "Enter";
    case KEY_SPACE: return "Space";
    case KEY_ESCAPE: return "Esc";
    case KEY_TAB: return "Tab";
    case KEY_BACKSPACE: return "BS";
    default: break;
  }
  std::string label = KeyName(code);
  // Keys without a fixed label use KeyName's text, upper-cased byte by byte.
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return label;
}

int FirstKey(Button button) {
  // An out-of-range button, or one with no keys, gives -1, which the callers treat as having no
  // key.
  if (button < 0 || button >= BUTTON_COUNT) return -1;
  const std::vector<int>& keys = PromptKeys().keys[button];
  return keys.empty() ? -1 : keys.front();
}

}  // namespace

void SetPromptKeys(const KeyBindings& keys) { PromptKeys() = keys; }

std::string PromptKeyLabel(Button button) {
  const int code = FirstKey(button);
  return code < 0 ? std::string() : LabelOf(code);
}

std::string KeyPromptText(const std::vector<KeyHint>& hints) {
  std::string line;
  for (const KeyHint& hint : hints) {
    std::string keys = PromptKeyLabel(hint.first);
    if (hint.second != BUTTON_COUNT) {
      const std::string other = PromptKeyLabel(hint.second);
      if (keys.empty() || other.empty()) continue;  // half a pair says nothing
      // Only the first key of each button is tested, so a pair reads as arrows only when both
      // buttons' first keys are arrows.
      const bool arrows = IsArrow(FirstKey(hint.first)) && IsArrow(FirstKey(hint.second));
      keys += (arrows ? "" : "/") + other;
    }
    if (keys.empty()) continue;
    // The separator goes only between kept entries, so skipped hints never leave a leading or
    // doubled space.
    if (!line.empty()) line += SJ("　");
    line += keys + SJ("：") + hint.action;
  }
  return line;
}

Color PromptInkOnPaper() { return MakeColor(154, 106, 72); }  // the boxes' milk chocolate
Color PromptInkOnDark() { return MakeColor(224, 224, 224); }

void DrawKeyPrompt(const std::vector<KeyHint>& hints, Color ink) {
  const std::string line = KeyPromptText(hints);
  if (line.empty()) return;
  const int font = game.shell.fontGame16;
  // Right-aligning subtracts the measured width, so a line wider than 576 pixels would start at a
  // negative x.
  const int x = KEY_PROMPT_RIGHT - GetTextWidth(font, line.c_str());
  DrawTextWithFont(x, KEY_PROMPT_Y, ink, font, "%s", line.c_str());
}
