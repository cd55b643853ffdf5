// The player's own loudness. The rules set their volumes (0..255) as they
// always do; below them every effect and the music are scaled by the
// player's master volumes (0..100 percent), or silenced while muted. The
// rules never learn of it: what they set and what they ask stays theirs.
#pragma once

struct MasterVolumes {
  int effects = 100;  // percent
  int music = 100;    // percent
  bool muted = false;
};

// Takes new master volumes and applies them at once to every sound loaded
// and to the music. A new back end starts at full volume, unmuted.
void SetMasterVolumes(const MasterVolumes& volumes);
const MasterVolumes& CurrentMasterVolumes();
// Mutes or unmutes; returns whether the game is muted now.
bool ToggleMasterMute();

// A rule volume (0..255) scaled by a master percentage, rounded to nearest.
int ScaledVolume(int ruleVolume, int masterPercent, bool muted);
