/*
 * Reads, writes and applies the player's settings file, settings.ini in a given folder.
 * ParsePlayerSettings walks the lines from SettingLines and sends each name to a small parser that
 * either fills a field of a PlayerSettings or gives a reason; each rejected line is reported on
 * stderr and its field keeps its default. LoadPlayerSettings parses the file, or writes
 * DefaultPlayerSettingsText when it is missing. RememberMute rewrites only the mute line, through
 * TextWithMute. ApplyWindowSettings hands the result to the window backend, the on-screen key
 * prompts and the master volumes, and wires the window's mute switch back to RememberMute for the
 * same folder.
 */
#include "app/player_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "core/key_prompt.h"
#include "platform/file_store.h"
#include "platform/master_volume.h"
#include "platform/regular_file.h"
#include "platform/setting_lines.h"
#include "platform/user_folders.h"
#include "platform/window_backend.h"

namespace {

// Strips spaces, tabs and carriage returns at both ends, so " \t7\r" gives "7"; a text of only
// those gives an empty string.
std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Only one to three digits pass the first test, so stoi can neither throw nor overflow: "100"
// passes, "101" fails the range check, and "-5", "5%" and "1000" fail the first test. On failure
// *out is left as it was.
bool ParsePercent(const std::string& value, int* out, std::string* why) {
  if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) {
    *why = "takes a number from 0 to 100, not \"" + ShownValue(value) + "\"";
    return false;
  }
  int n = std::stoi(value);
  if (n > 100) {
    *why = "takes a number from 0 to 100, not " + ShownValue(value);
    return false;
  }
  *out = n;
  return true;
}

// The comparison ignores case, so "ON" and "Yes" are accepted as well.
bool ParseSwitch(const std::string& value, bool* out, std::string* why) {
  std::string v = Lower(value);
  if (v == "on" || v == "yes" || v == "true" || v == "1") *out = true;
  else if (v == "off" || v == "no" || v == "false" || v == "0") *out = false;
  else {
    *why = "takes on or off, not \"" + ShownValue(value) + "\"";
    return false;
  }
  return true;
}

// "always" is tested first because ParseSwitch would reject it; the switch's own reason is then
// replaced by one that names all three answers.
bool ParseIntegerScaling(const std::string& value, IntegerScaling* out, std::string* why) {
  if (Lower(value) == "always") {
    *out = IntegerScaling::Always;
    return true;
  }
  bool on = true;
  if (!ParseSwitch(value, &on, why)) {
    *why = "takes on, off or always, not \"" + ShownValue(value) + "\"";
    return false;
  }
  *out = on ? IntegerScaling::On : IntegerScaling::Off;
  return true;
}

constexpr int kLargestScale = 8;

// "fit" is stored as 0. Otherwise only a single digit from 1 to 8 passes, after one trailing x is
// dropped: "3X" lowers to "3x" and gives 3, while "10", "0" and "x" are rejected.
bool ParseScale(const std::string& value, int* out, std::string* why) {
  std::string v = Lower(value);
  if (v == "fit") {
    *out = 0;
    return true;
  }
  if (!v.empty() && v.back() == 'x') v.pop_back();  // "2x" reads as 2
  if (v.size() == 1 && v[0] >= '1' && v[0] <= '0' + kLargestScale) {
    *out = v[0] - '0';
    return true;
  }
  *why = "takes a whole scale from 1 to " + std::to_string(kLargestScale) + " or fit, not \"" + ShownValue(value) + "\"";
  return false;
}

// A list of key names, split at commas and spaces.
bool ParseKeys(const std::string& value, std::vector<int>* out, std::string* why) {
  // Codes are kept in the order they are first named, and repeats within the value are dropped
  // without complaint, so "z, z x" gives z and x.
  std::vector<int> keys;
  std::string name;
  // Called at each separator; the empty names left by runs of separators (as in "z,,x") are
  // skipped.
  auto take = [&]() {
    if (name.empty()) return true;
    int code = KeyCodeByName(name);
    if (code < 0) {
      *why = "names no key the game knows: \"" + ShownValue(name) + "\"";
      return false;
    }
    if (IsShortcutKey(code)) {
      *why = "names " + KeyName(code) + ", which the window keeps for itself (F11 full screen, F12 screenshot, M mute)";
      return false;
    }
    bool seen = false;
    for (int k : keys) seen |= k == code;
    if (!seen) keys.push_back(code);
    name.clear();
    return true;
  };
  for (char c : value) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!take()) return false;
    } else {
      name += c;
    }
  }
  // The last name has no separator after it, so it is taken here.
  if (!take()) return false;
  // A value such as "" or ", ," reaches this point with no key.
  if (keys.empty()) {
    *why = "names no key: a button needs at least one";
    return false;
  }
  *out = keys;
  return true;
}

}  // namespace

PlayerSettings ParsePlayerSettings(const std::string& text, const std::string& path) {
  PlayerSettings s;
  // A zero entry marks a button that no accepted line of the file has set; both the conflict check
  // and the pass that strips default keys rely on this.
  int setOnLine[BUTTON_COUNT] = {};  // the line that named each button's keys
  // Only accepted lines enter this list, so a rejected line does not block a later line for the
  // same setting.
  std::vector<std::pair<std::string, int>> seen;  // setting -> its line
  for (const SettingLine& line : SettingLines(text)) {
    const int number = line.number;
    std::string name = Lower(Trim(line.name));
    // An indented note, or a line of spaces, says nothing either.
    if (name.empty() ? !line.hasEquals : name[0] == '#' || name[0] == ';') continue;
    std::string why;
    std::string value = Trim(line.value);
    int earlier = 0;
    for (const auto& [n, at] : seen)
      if (n == name) earlier = at;
    bool ok = false;
    // Because of the order of these tests, a line without '=' or a repeated setting is reported
    // before its value is looked at.
    if (!line.hasEquals) {
      why = "is not of the form name = value";
    } else if (earlier) {
      why = name + " is already set on line " + std::to_string(earlier);
    } else if (name == "effects_volume") {
      ok = ParsePercent(value, &s.effectsVolume, &why);
    } else if (name == "music_volume") {
      ok = ParsePercent(value, &s.musicVolume, &why);
    } else if (name == "mute") {
      ok = ParseSwitch(value, &s.muted, &why);
    } else if (name == "window_scale") {
      ok = ParseScale(value, &s.windowScale, &why);
    } else if (name == "full_screen") {
      ok = ParseSwitch(value, &s.fullScreen, &why);
    } else if (name == "integer_scaling") {
      ok = ParseIntegerScaling(value, &s.integerScaling, &why);
    } else if (name.rfind("keys_", 0) == 0) {
      int button = -1;
      for (int b = 0; b < BUTTON_COUNT; ++b)
        if (name == std::string("keys_") + kButtonNames[b]) button = b;
      std::vector<int> keys;
      if (button < 0) {
        why = "\"" + ShownValue(name) + "\" is not a button (keys_down, keys_left, keys_right, keys_up, "
              "keys_decide, keys_cancel, keys_c_button, keys_a_button)";
      } else if (ParseKeys(value, &keys, &why)) {
        // A key presses one button: one already named on an earlier line
        // makes this line a mistake.
        for (int b = 0; b < BUTTON_COUNT && why.empty(); ++b)
          for (int k : s.keys.keys[b])
            if (setOnLine[b] && b != button && std::find(keys.begin(), keys.end(), k) != keys.end())
              why = KeyName(k) + " already presses " + kButtonNames[b] + " (line " + std::to_string(setOnLine[b]) + ")";
        // The reason stays empty only when no key on this line already presses another button set
        // on an earlier line; the line then replaces the button's default list. For example,
        // keys_decide = z followed by keys_cancel = z, x rejects the second line and names
        // decide's line.
        if (why.empty()) {
          s.keys.keys[button] = keys;
          setOnLine[button] = number;
          ok = true;
        }
      }
    } else {
      why = "\"" + ShownValue(name) + "\" is not a setting the game knows";
    }
    // Every parser writes its field only on success, so an ignored line leaves the default or the
    // value an earlier line gave.
    if (!ok) {
      std::fprintf(stderr, "polmeria: %s: line %d: %s; ignored\n", path.c_str(), number, why.c_str());
      continue;
    }
    seen.emplace_back(name, number);
  }
  // A button the file leaves at its default key gives up that key when
  // another button was given it.
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    // A button the file sets keeps exactly the keys it lists.
    if (setOnLine[b]) continue;
    std::vector<int> kept;
    for (int k : s.keys.keys[b]) {
      bool taken = false;
      for (int other = 0; other < BUTTON_COUNT; ++other)
        if (setOnLine[other] && std::find(s.keys.keys[other].begin(), s.keys.keys[other].end(), k) != s.keys.keys[other].end())
          taken = true;
      if (!taken) kept.push_back(k);
    }
    // If the file gives z only to cancel, an unset decide keeps its other default keys but not z;
    // a default button can end up with no key at all.
    s.keys.keys[b] = kept;
  }
  return s;
}

// Built from a default PlayerSettings, so the key lines match the built-in bindings; the names are
// joined with ", ", which ParseKeys reads back.
std::string DefaultPlayerSettingsText() {
  const PlayerSettings d;
  std::string keys;
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    std::string names;
    for (int k : d.keys.keys[b]) names += (names.empty() ? "" : ", ") + KeyName(k);
    keys += std::string("keys_") + kButtonNames[b] + " = " + names + "\n";
  }
  return
      "# polmeria: the player's settings. The game wrote this file with its\n"
      "# defaults; change what you like. A line starting with # is a note.\n"
      "# A line the game cannot use is reported when it starts, and left out.\n"
      "\n"
      "# Loudness of the sound effects and of the music, in percent of what the\n"
      "# game plays (0 to 100); mute = on keeps the game silent (M in the game\n"
      "# turns the sound off and on).\n"
      "effects_volume = 100\n"
      "music_volume = 100\n"
      "mute = off\n"
      "\n"
      "# The window: its size as a whole multiple of 800 x 600 (1, 2, 3 ...) or\n"
      "# fit for the largest that fits the screen; full_screen = on starts in\n"
      "# full screen (F11 or Alt+Enter switches); integer_scaling = on enlarges\n"
      "# the picture in a window by whole steps only, so every pixel stays sharp,\n"
      "# while full screen and fit fill the screen's height; always keeps whole\n"
      "# steps there too, off fills every window.\n"
      "window_scale = 1\n"
      "full_screen = off\n"
      "integer_scaling = on\n"
      "\n"
      "# The keys of the eight buttons, each a list separated by commas. Names:\n"
      "# a-z, 0-9, f1-f10, up, down, left, right, space, return, escape, tab,\n"
      "# backspace, lshift, rshift, lctrl, rctrl, lalt, ralt, home, end, pageup,\n"
      "# pagedown, insert, delete, kp_0-kp_9, kp_enter, comma, period, slash,\n"
      "# semicolon, minus ... A key presses one button only. F11, F12 and M\n"
      "# belong to the window and cannot be used.\n" +
      keys;
}

// A file that is read gets parsed. A failed read other than a missing file keeps the defaults and
// leaves the file alone. A missing file is created from the default text, and the defaults are
// used whether or not that write succeeds.
PlayerSettings LoadPlayerSettings(const std::string& folder) {
  const std::string path = folder + "/settings.ini";
  std::vector<uint8_t> bytes;
  std::string why;
  FileRead read = ReadRegularFile(path, SETTINGS_FILE_LIMIT, LongFile::Refuse, bytes, why);
  if (read == FileRead::Read) return ParsePlayerSettings(std::string(bytes.begin(), bytes.end()), path);
  if (read == FileRead::Failed) {
    std::fprintf(stderr, "polmeria: %s: %s; playing with the default settings\n", path.c_str(), why.c_str());
    return PlayerSettings{};
  }
  if (!MakeFolders(folder, &why)) {
    std::fprintf(stderr, "polmeria: cannot write the default settings: %s\n", why.c_str());
    return PlayerSettings{};
  }
  const std::string text = DefaultPlayerSettingsText();
  if (!ReplaceLocalFileAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), why))
    std::fprintf(stderr, "polmeria: cannot write the default settings: %s\n", why.c_str());
  return PlayerSettings{};
}

// Only the first mute line that has '=' is edited, and the text around its value is kept, so "Mute
// =  off  " with muted true becomes "Mute =  on  ".
std::string TextWithMute(const std::string& text, bool muted) {
  const std::string value = muted ? "on" : "off";
  for (const SettingLine& line : SettingLines(text)) {
    if (!line.hasEquals || Lower(Trim(line.name)) != "mute") continue;
    // The old value runs from the first non-blank after '=' to the end of
    // the line, less trailing blanks.
    const size_t equals = text.find('=', line.start);
    size_t from = text.find_first_not_of(" \t", equals + 1);
    // When nothing follows '=' on the line, the value is inserted at the line's end.
    if (from == std::string::npos || from > line.end) from = line.end;
    size_t to = line.end;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
    return text.substr(0, from) + value + text.substr(to);
  }
  // Without a mute line, one is appended, after a newline if the text did not already end with
  // one.
  std::string out = text;
  if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += '\n';
  return out + "mute = " + value + "\n";
}

// A missing file is first created from the default text; a file that fails to read in any other
// way is left as it is.
void RememberMute(const std::string& folder, bool muted) {
  const std::string path = folder + "/settings.ini";
  std::vector<uint8_t> bytes;
  std::string why;
  FileRead read = ReadRegularFile(path, SETTINGS_FILE_LIMIT, LongFile::Refuse, bytes, why);
  std::string text;
  if (read == FileRead::Read) {
    text.assign(bytes.begin(), bytes.end());
  } else if (read == FileRead::Missing) {
    text = DefaultPlayerSettingsText();
    if (!MakeFolders(folder, &why)) {
      std::fprintf(stderr, "polmeria: cannot remember the sound's mute: %s\n", why.c_str());
      return;
    }
  } else {
    std::fprintf(stderr, "polmeria: %s: %s; the sound's mute is not remembered\n", path.c_str(), why.c_str());
    return;
  }
  const std::string changed = TextWithMute(text, muted);
  // No write happens when the file already holds this value.
  if (changed == text) return;
  // Replaced in one step, as the save is, so the player's file is never
  // left half written.
  if (!ReplaceLocalFileAtomically(path, reinterpret_cast<const uint8_t*>(changed.data()), changed.size(), why))
    std::fprintf(stderr, "polmeria: %s: cannot remember the sound's mute: %s\n", path.c_str(), why.c_str());
}

// The mute callback captures a copy of folder, so it does not depend on the caller's string
// staying alive.
void ApplyWindowSettings(WindowBackend& window, const PlayerSettings& settings, const std::string& folder) {
  window.SetKeyBindings(settings.keys);
  SetPromptKeys(settings.keys);  // the prompts on screen name the player's keys
  window.SetStartWindow(settings.windowScale, settings.fullScreen);
  window.SetIntegerScaling(settings.integerScaling);
  // The window's own state is kept in a separate file under the user state folder, not in
  // settings.ini.
  window.RememberWindowIn(UserStateFolder() + "/window.ini");
  window.OnMuteChange([folder](bool muted) { RememberMute(folder, muted); });
  SetMasterVolumes({settings.effectsVolume, settings.musicVolume, settings.muted});
}
