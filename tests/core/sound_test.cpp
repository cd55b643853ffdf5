/*
 * Tests PlaySe, LoadEffects and PlayBgm through the recording back end's soundLog and loadLog.
 * PlaySe plays an effect's loaded handle from the start and sets its volume. If the handle is not
 * playing afterwards, PlaySe plays the effect's file instead, keeping at most one file-played
 * sound by deleting the previous one. An effect whose file is missing keeps handle -1 and, like an
 * index outside the table, logs nothing.
 */
#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/sound.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

TEST(SoundTest, AnEffectPlaysFromItsStartAtTheGameVolume) {
  RecordingBackend& fake = FreshGameOnFake();
  LoadEffects();
  fake.soundLog.clear();
  PlaySe(SE_CURSOR);
  PlaySe(SE_CURSOR);
  EXPECT_EQ(fake.soundLog, (Log{"PlaySound sound/cursor.mp3 1 1", "SetSoundVolume sound/cursor.mp3 38",
                                "PlaySound sound/cursor.mp3 1 1", "SetSoundVolume sound/cursor.mp3 38"}));
}

TEST(SoundTest, AHandleThatDoesNotPlayFallsBackToItsFile) {
  RecordingBackend& fake = FreshGameOnFake();
  // With zero frames the handle has stopped when PlaySe checks it, so each call falls back to the
  // file. The second call deletes the first file sound before playing again, and only the sound
  // that keeps playing gets its volume set.
  fake.soundFrames["sound/coin06.mp3"] = 0;  // ends before it is polled
  LoadEffects();
  fake.soundLog.clear();
  PlaySe(SE_COIN);
  PlaySe(SE_COIN);
  EXPECT_EQ(fake.soundLog, (Log{"PlaySound sound/coin06.mp3 1 1", "PlaySound sound/coin06.mp3 1 1",
                                "SetSoundVolume sound/coin06.mp3 38",
                                "PlaySound sound/coin06.mp3 1 1",
                                // only one file-played sound exists at a time
                                "DeleteSound sound/coin06.mp3", "PlaySound sound/coin06.mp3 1 1",
                                "SetSoundVolume sound/coin06.mp3 38"}));
}

TEST(SoundTest, AnEffectThatFailedToLoadStaysSilent) {
  RecordingBackend& fake = FreshGameOnFake();
  fake.missingFiles.insert("sound/no.mp3");
  LoadEffects();
  EXPECT_EQ(game.shell.seHandles[SE_NO], -1);
  fake.soundLog.clear();
  PlaySe(SE_NO);
  PlaySe(99);  // no such effect
  EXPECT_TRUE(fake.soundLog.empty());
}

TEST(SoundTest, MusicLoopsFromItsStartAtTheGameVolume) {
  RecordingBackend& fake = FreshGameOnFake();
  PlayBgm(7);
  PlayBgm(7);
  // Repeating track 7 restarts it from the start, while track 11 is outside the table and logs
  // nothing.
  PlayBgm(11);  // no such track
  EXPECT_EQ(fake.soundLog, (Log{"PlayMusicFile music/mafia.mp3 3", "SetMusicVolume 38",
                                "PlayMusicFile music/mafia.mp3 3", "SetMusicVolume 38"}));
}

TEST(SoundTest, EveryEffectHasThreeBuffersAndThePotsTheirOwnHandles) {
  RecordingBackend& fake = FreshGameOnFake();
  LoadEffects();
  // Each of the 25 effects is loaded once with 3 buffers. Entries 21..24 load the same file
  // separately, so each one gets a handle of its own.
  ASSERT_EQ(fake.loadLog.size(), 25u);
  EXPECT_EQ(fake.loadLog[0], "sound sound/yes.mp3 3");
  for (int pot = 0; pot < 4; ++pot) {
    EXPECT_EQ(fake.loadLog[21 + pot], "sound sound/buble02.mp3 3");
    for (int other = 0; other < pot; ++other)
      EXPECT_NE(game.shell.seHandles[21 + pot], game.shell.seHandles[21 + other]);
  }
}

}  // namespace
