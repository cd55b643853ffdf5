// Key prompts: a short line such as "Z：つぎへ　X：もどる" in the bottom right
// corner of the message box, wherever the game waits for a key. It names the
// keys the player has actually given to the buttons, so a player who decides
// with Space reads "Space：つぎへ".
#pragma once
#include <string>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/platform.h"

// One key of a prompt: a button, or a pair of buttons read together (Left
// and Right), and what it does here, in Shift-JIS.
struct KeyHint {
  Button first;
  Button second;  // BUTTON_COUNT: none
  const char* action;
  KeyHint(Button button, const char* what) : first(button), second(BUTTON_COUNT), action(what) {}
  KeyHint(Button a, Button b, const char* what) : first(a), second(b), action(what) {}
};

// The keys the prompts name from now on (the defaults until a window takes
// the player's settings).
void SetPromptKeys(const KeyBindings& keys);

// How a button's key is written in a prompt (Shift-JIS): the first key given
// to it, an arrow for the arrow keys, "Z" for z; "" when it has no key.
std::string PromptKeyLabel(Button button);

// The whole prompt line (Shift-JIS): the hints in order, each "KEY：what",
// with an ideographic space between them. A hint whose button has no key is
// left out; a pair of arrows reads "←→", any other pair "A/D".
std::string KeyPromptText(const std::vector<KeyHint>& hints);

// Ink for a prompt on the paper of the message box, and for one over the
// dimmed floor of the day's report.
Color PromptInkOnPaper();
Color PromptInkOnDark();

// Where the prompt ends and stands: it is right-aligned to this x inside the
// message box (left of the corner hearts), below its third line.
constexpr int KEY_PROMPT_RIGHT = 576;
constexpr int KEY_PROMPT_Y = 556;

// Draws the prompt line right-aligned at the corner, in the 16-point game
// font; nothing when no hint has a key.
void DrawKeyPrompt(const std::vector<KeyHint>& hints, Color ink);
