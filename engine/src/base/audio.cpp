// Headless audio: keeps what was asked for so tests and the runner can see it; nothing is ever heard.
#include "engine/audio.h"

namespace engine {

void Audio::playMusic(const std::string& file, bool loop) {
  music_ = file;
  musicLoops_ = loop && !file.empty();
}

void Audio::stopMusic() {
  music_.clear();
  musicLoops_ = false;
}

void Audio::setMusicVolume(float volume) { musicVolume_ = volume; }

unsigned Audio::playEffect(const std::string& file) {
  if (file.empty()) return 0;
  played_.push(file);
  const unsigned id = nextEffectId_++;
  // 0 means "nothing played", so the counter skips it when it wraps.
  if (nextEffectId_ == 0) nextEffectId_ = 1;
  return id;
}

void Audio::pauseAllEffects() { effectsPaused_ = true; }

void Audio::resumeAllEffects() { effectsPaused_ = false; }

// Effects are fire-and-forget here: nothing keeps playing that could be stopped.
void Audio::stopAllEffects() {}

void Audio::setEffectsVolume(float volume) { effectsVolume_ = volume; }

Audio& audio() {
  static Audio shared;
  return shared;
}

}  // namespace engine
