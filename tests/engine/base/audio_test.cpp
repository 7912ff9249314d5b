/*
 * Checks the state that engine::Audio keeps: the current music and its looping, the effects
 * played, the pause flag and both volumes. One test takes a single Audio object through all of
 * this, so each step builds on what the step before left behind.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AudioTest, RecordsMusicEffectsAndVolumes) {
  engine::Audio audio;
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.playMusic("BG_Music.mp3");
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_TRUE(audio.isMusicLooping()) << "music loops unless told otherwise";
  EXPECT_EQ(audio.currentMusic(), "BG_Music.mp3");
  audio.playMusic("Jingle.mp3", false);
  EXPECT_EQ(audio.currentMusic(), "Jingle.mp3");
  EXPECT_FALSE(audio.isMusicLooping());
  audio.playMusic("BG_Music.mp3", true);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.isMusicLooping());

  // Id 0 means that nothing was played, so real effects need ids that are not 0 and differ from
  // each other.
  const unsigned first = audio.playEffect("Tap.mp3");
  // The entry-sound steps play an empty file name: nothing is heard and nothing recorded.
  EXPECT_EQ(audio.playEffect(""), 0u);
  const unsigned second = audio.playEffect("Coin.mp3");
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"Tap.mp3", "Coin.mp3"}));
  audio.clearRecord();
  EXPECT_TRUE(audio.playedEffects().empty());

  // Going to the background: effects paused, both volumes 0; coming back restores them.
  audio.pauseAllEffects();
  audio.setMusicVolume(0.0f);
  audio.setEffectsVolume(0.0f);
  EXPECT_TRUE(audio.areEffectsPaused());
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
  audio.resumeAllEffects();
  audio.setMusicVolume(1.0f);
  // Unlike values would expose a mix-up of the two volumes, and both are exact as floats, so plain
  // equality is enough.
  audio.setEffectsVolume(0.5f);
  EXPECT_FALSE(audio.areEffectsPaused());
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_EQ(audio.effectsVolume(), 0.5f);
}

TEST(AudioTest, TheSharedEngineIsOneInstance) { EXPECT_EQ(&engine::audio(), &engine::audio()); }

}  // namespace
