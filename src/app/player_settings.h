// The player's own settings: how loud, how big, which keys. They live in the
// player's configuration folder (settings.ini there), not in the data folder,
// and only the game in a window reads them: headless and scripted runs stay
// the same on every machine.
#pragma once
#include <string>

#include "platform/key_bindings.h"
#include "platform/present_rect.h"

class WindowBackend;

struct PlayerSettings {
  int effectsVolume = 100;  // percent of the volumes the game sets
  int musicVolume = 100;
  bool muted = false;
  int windowScale = 1;  // 1, 2, 3... or 0 for the largest that fits
  bool fullScreen = false;
  // Whole steps only (sharp pixels): in a window of a chosen scale (on),
  // everywhere (always), or nowhere (off).
  IntegerScaling integerScaling = IntegerScaling::On;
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

// The settings text with its mute line saying `muted`: the first line that
// sets mute is given the new value and keeps its spacing, note and line
// ending; a text without one gets a line at its end. Every other line stays
// as the player wrote it.
std::string TextWithMute(const std::string& text, bool muted);

// Remembers M's mute in settings.ini of `folder` for the next run. A file
// that cannot be read or written is reported on standard error.
void RememberMute(const std::string& folder, bool muted);

// Hands the settings to the window before it opens, and the master volumes
// to the sound (the back end must already be the current one): the keys,
// the first size and full screen, the master volumes and mute, and where the
// window's size and place are kept between runs; M's mute is written back
// into settings.ini of `folder`.
void ApplyWindowSettings(WindowBackend& window, const PlayerSettings& settings, const std::string& folder);
