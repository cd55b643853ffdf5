/*
 * Tests how the master volumes scale the volumes the rules set before they reach the recording
 * back end. Effects and music are percentages and muting sends 0, while the rules' own volumes are
 * kept so that unmuting restores them. VolumeCalls pulls the volume lines out of the fake's sound
 * log and clears it, so each check sees only calls since the last one. Each test starts from
 * FreshGameOnFake, which also resets the master volumes to full.
 */
#include "platform/master_volume.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound.h"
#include "platform/platform.h"
#include "test_support.h"

namespace {

// The volume calls that reached the back end since the log was last cleared.
std::vector<std::string> VolumeCalls(RecordingBackend& fake) {
  std::vector<std::string> out;
  for (const std::string& line : fake.soundLog)
    if (line.find("Volume") != std::string::npos) out.push_back(line);
  // Clearing here lets consecutive calls report only what happened in between.
  fake.soundLog.clear();
  return out;
}

class MasterVolumeTest : public ::testing::Test {
 protected:
  // Built afresh for every test, so each starts on a new fake back end.
  RecordingBackend& fake = FreshGameOnFake();
};

TEST_F(MasterVolumeTest, TheRulesVolumesReachTheBackEndScaledByTheMasterVolumes) {
  struct Case {
    MasterVolumes master;
    std::vector<std::string> calls;
  };
  // The game plays everything at 38 of 255.
  const Case cases[] = {
      {{100, 100, false}, {"SetSoundVolume sound/yes.mp3 38", "SetMusicVolume 38"}},
      {{50, 100, false}, {"SetSoundVolume sound/yes.mp3 19", "SetMusicVolume 38"}},
      {{100, 25, false}, {"SetSoundVolume sound/yes.mp3 38", "SetMusicVolume 10"}},
      {{0, 0, false}, {"SetSoundVolume sound/yes.mp3 0", "SetMusicVolume 0"}},
      {{100, 100, true}, {"SetSoundVolume sound/yes.mp3 0", "SetMusicVolume 0"}},
  };
  for (const Case& c : cases) {
    FreshGameOnFake();
    // FreshGameOnFake gave the game a new back end, so the case logs on the one now current, not
    // on the fixture's fake.
    RecordingBackend& f = static_cast<RecordingBackend&>(CurrentBackend());
    SetMasterVolumes(c.master);
    int handle = LoadSound("sound/yes.mp3", 1, 0);
    // PlaySe looks the effect up by this slot, so it must hold the loaded handle.
    game.shell.seHandles[SE_YES] = handle;
    f.soundLog.clear();
    PlaySe(SE_YES);
    PlayBgm(1);
    // The results round to the nearest value: 38 at 50% is 19, and 38 at 25% is 9.5, sent as 10.
    EXPECT_EQ(VolumeCalls(f), c.calls) << c.master.effects << " " << c.master.music << " " << c.master.muted;
  }
}

TEST_F(MasterVolumeTest, AtFullVolumeNothingIsAddedToWhatTheRulesDo) {
  int handle = LoadSound("sound/yes.mp3", 1, 0);
  PlaySoundFile("sound/no.mp3", PLAY_BACK);
  EXPECT_TRUE(VolumeCalls(fake).empty());
  // At full master volume nothing scales it, but 300 is still clamped to 255.
  SetSoundVolume(300, handle);  // the rules' clamp still holds
  EXPECT_EQ(VolumeCalls(fake), std::vector<std::string>{"SetSoundVolume sound/yes.mp3 255"});
}

TEST_F(MasterVolumeTest, ASoundNeverSetByTheRulesStartsAtTheScaledFullVolume) {
  SetMasterVolumes({40, 100, false});
  fake.soundLog.clear();
  LoadSound("sound/yes.mp3", 1, 0);
  PlaySoundFile("sound/no.mp3", PLAY_BACK);
  // A sound the rules never set starts at 255, and 255 at 40% gives 102, on loading and on playing
  // alike.
  EXPECT_EQ(VolumeCalls(fake), (std::vector<std::string>{"SetSoundVolume sound/yes.mp3 102",
                                                         "SetSoundVolume sound/no.mp3 102"}));
}

// Changing the master volumes (or muting) applies at once to what is loaded
// and to the music, from the volumes the rules last set, which stay theirs.
TEST_F(MasterVolumeTest, AChangeAppliesAtOnceAndUnmutingGivesBackTheRulesVolumes) {
  int yes = LoadSound("sound/yes.mp3", 1, 0);
  LoadSound("sound/no.mp3", 1, 0);
  SetSoundVolume(38, yes);
  SetMusicVolume(200);
  fake.soundLog.clear();

  // Returns the new muted state; muting sends 0 for every loaded sound and for the music.
  EXPECT_TRUE(ToggleMasterMute());
  EXPECT_EQ(VolumeCalls(fake), (std::vector<std::string>{"SetSoundVolume sound/yes.mp3 0",
                                                         "SetSoundVolume sound/no.mp3 0",
                                                         "SetMusicVolume 0"}));
  SetSoundVolume(100, yes);  // the rules go on setting volumes while muted
  // While muted, the rules' new volume still produces a call at 0, and 100 is kept for later.
  EXPECT_EQ(VolumeCalls(fake), std::vector<std::string>{"SetSoundVolume sound/yes.mp3 0"});

  EXPECT_FALSE(ToggleMasterMute());
  // Unmuting restores the rules' volumes: 100 for yes.mp3, 255 for no.mp3, which was never set,
  // and 200 for the music.
  EXPECT_EQ(VolumeCalls(fake), (std::vector<std::string>{"SetSoundVolume sound/yes.mp3 100",
                                                         "SetSoundVolume sound/no.mp3 255",
                                                         "SetMusicVolume 200"}));
  SetMasterVolumes({50, 50, false});
  // At 50%, 100 becomes 50, 255 becomes 127.5, sent as 128, and 200 becomes 100.
  EXPECT_EQ(VolumeCalls(fake), (std::vector<std::string>{"SetSoundVolume sound/yes.mp3 50",
                                                         "SetSoundVolume sound/no.mp3 128",
                                                         "SetMusicVolume 100"}));
}

TEST_F(MasterVolumeTest, ANewBackEndStartsAtFullVolume) {
  SetMasterVolumes({10, 20, true});
  // A fresh back end resets the master volumes to 100, 100 and unmuted.
  FreshGameOnFake();
  const MasterVolumes& now = CurrentMasterVolumes();
  EXPECT_EQ(now.effects, 100);
  EXPECT_EQ(now.music, 100);
  EXPECT_FALSE(now.muted);
}

}  // namespace
