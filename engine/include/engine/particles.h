// Particle systems loaded from ".plist" files. Headless, so no particle is simulated: the system keeps
// only the bookkeeping of its lifetime (emitting for the file's duration, then its last particles
// living out their lifespan) and removes itself when finished if asked to. Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/snapshot.h"
#include "engine/virtual_time.h"

namespace engine {

class ParticleSystem : public Node, public Drawable {
 public:
  // "duration" of -1 in a file: emits until stopped.
  static constexpr float kDurationInfinity = -1;
  // Used when the file is missing or has no such keys: a short burst.
  static constexpr float kDefaultDurationSeconds = 0.5f;
  static constexpr float kDefaultLifespanSeconds = 0.5f;

  // Reads "duration", "particleLifespan" and "particleLifespanVariance" from the file on the search
  // paths; a missing or unreadable file logs once and gets the defaults. Never null. The system starts
  // emitting when it enters the running scene.
  static Ref<ParticleSystem> create(std::string_view plistFile);
  ParticleSystem();
  std::string_view className() const override { return "ParticleSystem"; }
  std::string describeContent() const override { return file_; }
  void onEnter() override;

  const std::string& getFile() const { return file_; }
  // Emission seconds (kDurationInfinity for endless) and the longest a particle lives.
  float getDuration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  float getMaxLifespan() const { return maxLifespan_; }
  bool isFileLoaded() const { return loaded_; }

  // Stops emitting; particles already out live on for up to their lifespan.
  void stopSystem();
  // Starts emitting again from the beginning.
  void resetSystem();
  // True while emitting.
  bool isActive() const { return active_; }
  // True once emission is over and the last particle has died (or none was ever emitted).
  bool isFinished() const;
  // Removes the system from its parent when it finishes. Default off.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // Seconds of emission so far in the current run.
  double emittingSeconds() const { return ticksToSeconds(emittedTicks_); }

  void update(float dt) override;

  // A small dot in the file's colour while particles are out.
  void drawSnapshot(SnapshotCanvas& canvas) const override;

 private:
  std::string file_;
  float duration_ = kDefaultDurationSeconds;
  float maxLifespan_ = kDefaultLifespanSeconds;
  bool loaded_ = false;
  bool active_ = true;
  bool autoRemove_ = false;
  // Counted in the director's exact ticks, so timings are exact.
  std::int64_t emittedTicks_ = 0;
  std::int64_t sinceStopTicks_ = 0;
  // The last frame's dt and its ticks: frames repeat one dt. NaN matches no dt.
  float stepMemoDt_ = std::numeric_limits<float>::quiet_NaN();
  std::int64_t stepMemoTicks_ = 0;
};

}  // namespace engine
