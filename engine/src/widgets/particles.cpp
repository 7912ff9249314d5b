// Particle systems: the file's timing, and the lifetime bookkeeping that decides when a burst is over.
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/virtual_time.h"

namespace engine {
namespace {

// Missing particle files are named once per process, not at every burst.
void logMissingOnce(const std::string& file) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> logged;
  std::lock_guard lock(mutex);
  if (logged.insert(file).second) {
    logWarning("particles", "cannot load \"" + file + "\"; using a short default burst");
  }
}

constexpr float kDotRadius = 6;

}  // namespace

Ref<ParticleSystem> ParticleSystem::create(std::string_view plistFile) {
  auto system = std::make_shared<ParticleSystem>();
  system->file_ = std::string(plistFile);
  if (!isFileExist(plistFile)) {
    logMissingOnce(system->file_);
    return system;
  }
  // A malformed file is logged by the loader and reads as empty: the defaults stay.
  const PlistDict dict = loadPlistDictionary(plistFile);
  system->loaded_ = !dict.empty();
  const auto number = [&](std::string_view key, float fallback) {
    const auto it = dict.find(key);
    return it == dict.end() ? fallback : static_cast<float>(it->second.asDouble());
  };
  const float duration = number("duration", kDefaultDurationSeconds);
  system->duration_ = duration < 0 ? kDurationInfinity : duration;
  system->maxLifespan_ = std::max(0.0f, number("particleLifespan", kDefaultLifespanSeconds)) +
                         std::max(0.0f, number("particleLifespanVariance", 0));
  return system;
}

ParticleSystem::ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  sinceStopTicks_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  emittedTicks_ = 0;
  sinceStopTicks_ = 0;
}

bool ParticleSystem::isFinished() const {
  return !active_ && (emittedTicks_ == 0 || sinceStopTicks_ >= floatSecondsToTicks(maxLifespan_));
}

void ParticleSystem::drawSnapshot(SnapshotCanvas& canvas) const {
  if (isFinished()) return;
  const Color3B c = pictureColor(file_);
  canvas.fillEllipse(Rect(-kDotRadius, -kDotRadius, 2 * kDotRadius, 2 * kDotRadius), Color4B{c.r, c.g, c.b, 255});
}

void ParticleSystem::update(float dt) {
  if (!(dt == stepMemoDt_)) {
    stepMemoDt_ = dt;
    stepMemoTicks_ = floatSecondsToTicks(dt);
  }
  const std::int64_t step = stepMemoTicks_;
  if (active_) {
    emittedTicks_ += step;
    // An endless system emits until stopped.
    if (duration_ >= 0) {
      const std::int64_t durationTicks = floatSecondsToTicks(duration_);
      if (emittedTicks_ >= durationTicks) {
        // The part of the frame after emission ended already counts towards the particles' lifespan.
        active_ = false;
        sinceStopTicks_ = emittedTicks_ - durationTicks;
        emittedTicks_ = durationTicks;
      }
    }
  } else {
    sinceStopTicks_ += step;
  }
  if (autoRemove_ && isFinished() && getParent() != nullptr) removeFromParent();
}

}  // namespace engine
