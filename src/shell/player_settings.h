// The player's own settings: how loud, how big, which keys. They live in the
// player's configuration folder (settings.ini there), not in the data folder,
// and only the game in a window reads them: headless and scripted runs stay
// the same on every machine.
#pragma once
#include <string>

#include "platform/key_bindings.h"

class WindowBackend;

struct PlayerSettings {
  int effectsVolume = 100;  // percent of the volumes the game sets
  int musicVolume = 100;
  bool muted = false;
  int windowScale = 1;  // 1, 2, 3... or 0 for the largest that fits
  bool fullScreen = false;
  bool integerScaling = true;  // enlarge by whole steps only (sharp pixels)
  KeyBindings keys = KeyBindings::Defaults();
};

// The settings a text holds over the defaults. A line that is not a
// setting, or whose value is wrong, is reported on standard error with
// `path` and its line number and left out; every other line counts.
PlayerSettings ParsePlayerSettings(const std::string& text, const std::string& path);

// The file written on the first run: every setting at its default, each
// with a note on what it takes.
std::string DefaultPlayerSettingsText();

// settings.ini of `folder` (normally UserConfigFolder()), written with the
// defaults when it is missing. A file that cannot be read or written is
// reported and the defaults are used: the game always starts.
PlayerSettings LoadPlayerSettings(const std::string& folder);

// Hands the settings to the window before it opens, and the master volumes
// to the sound (the back end must already be the current one): the keys,
// the first size and full screen, the master volumes and mute, and where the
// window's size and place are kept between runs.
void ApplyWindowSettings(WindowBackend& window, const PlayerSettings& settings);
