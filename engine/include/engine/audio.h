// Headless audio: music and sound effects are recorded, never heard.
#pragma once

#include <string>
#include <vector>

#include "engine/recent_record.h"

namespace engine {

class Audio {
 public:
  void playMusic(const std::string& file, bool loop = true);
  void stopMusic();
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  const std::string& currentMusic() const { return music_; }
  bool isMusicPlaying() const { return !music_.empty(); }
  // Whether the current music was asked to loop; false when none plays.
  bool isMusicLooping() const { return musicLoops_; }

  // An empty file name plays nothing and records nothing. Returns an effect id (0 when nothing played).
  unsigned playEffect(const std::string& file);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  bool areEffectsPaused() const { return effectsPaused_; }

  // The effect files played since the last clear, oldest first: the last kKeptEffects at least.
  const std::vector<std::string>& playedEffects() const { return played_.entries(); }
  void clearRecord() { played_.clear(); }

  static constexpr std::size_t kKeptEffects = 512;

 private:
  std::string music_;
  bool musicLoops_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool effectsPaused_ = false;
  unsigned nextEffectId_ = 1;
  RecentRecord<std::string> played_{kKeptEffects};
};

// The process-wide audio engine (main thread only).
Audio& audio();

}  // namespace engine
