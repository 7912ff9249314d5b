// Skeleton animations: named animations played on numbered tracks (with loop and a queue), skins,
// slots that can be shown, hidden or faded, a time scale and a completion callback, all on the
// director's virtual time. Main thread only.
//
// The skeleton file (".json") is read for what the runtime needs, in either of two shapes:
//   {
//     "skeleton":   {"width": 180, "height": 260},            // bounds in points, feet at the origin
//     "slots":      [{"name": "Body"}, {"name": "GB_Box", "alpha": 1, "visible": true}],
//     "skins":      ["Skin1", "Skin2"],                        // the first is the initial skin
//     "animations": [{"name": "Idle_EB", "duration": 1.2}, {"name": "Hi", "duration": 0.9}]
//   }
// or the keyframed shape the asset pack writes: skins as [{"name": ...}] or an object by name, and
// "animations" as an object by name whose length is its "duration" or else its latest keyframe "time".
// Slots and skins may be plain strings. Animations keep the file's order, so "the first animation" is
// index 0. The atlas (".atlas") is a text file whose first non-empty line names the page picture; the
// engine only records it for drawing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/snapshot.h"

namespace engine {

// What a skeleton file holds, shared by every skeleton made from the same file.
struct SkeletonData {
  struct Animation {
    std::string name;
    float durationSeconds = 0;
  };
  struct Slot {
    std::string name;
    float alpha = 1;
    bool visible = true;
  };
  std::string jsonFile;
  std::string atlasPage;  // picture named by the atlas; empty when the atlas is missing
  Size size;              // unscaled bounds
  std::vector<Slot> slots;
  std::vector<std::string> skins;
  std::vector<Animation> animations;
};

class SkeletonAnimation : public Node, public Drawable {
 public:
  // Called when an animation on a track completes a play-through: every loop of a looping one, once for
  // a one-shot. loopCount counts the completions of that entry (1, 2, ...). The callback may change
  // tracks or remove the node.
  using CompleteListener = std::function<void(int track, const std::string& animation, int loopCount)>;

  // Loads (once per file per process) the skeleton and its atlas from the search paths. Never null: a
  // missing or malformed file logs one line and gives an empty skeleton whose calls do nothing.
  // scale multiplies the skeleton's bounds (not the node's scale).
  static Ref<SkeletonAnimation> createWithJsonFile(std::string_view jsonFile, std::string_view atlasFile,
                                                   float scale = 1);
  SkeletonAnimation();
  std::string_view className() const override { return "SkeletonAnimation"; }
  // "<file> <skin> <track:animation> ...", e.g. "Worker1.json Skin1 1:Idle_EB".
  std::string describeContent() const override;
  void onEnter() override;

  bool isLoaded() const { return loaded_; }
  const SkeletonData& data() const { return *data_; }
  // Bounds in points at the creation scale, feet at the node's origin.
  Size getSkeletonSize() const;
  // Seconds of the named animation, or -1 when the skeleton has none of that name.
  float animationDuration(std::string_view name) const;

  // ---- Skins ----
  // An unknown skin logs and keeps the current one.
  bool setSkin(std::string_view skinName);
  const std::string& getSkin() const { return skin_; }

  // ---- Tracks ----
  // Plays the animation on the track at once, dropping what was playing and queued there. An unknown
  // name logs and leaves the track as it is.
  bool setAnimation(int track, std::string_view name, bool loop);
  // The same with the animation at that position in the file (0 is the first).
  bool setAnimationByIndex(int track, int index, bool loop);
  // Queues the animation after the last one on the track: with delay <= 0 it starts when that one
  // completes (a looping one at the end of the loop then in progress) plus delay; with delay > 0 it
  // starts delay seconds after that one started. On an empty track it plays at once.
  bool addAnimation(int track, std::string_view name, bool loop, float delaySeconds = 0);
  void clearTrack(int track);
  void clearTracks();
  // The animation playing on the track, empty when none.
  std::string getCurrentAnimation(int track) const;
  bool isTrackLooping(int track) const;
  // Seconds the current entry has played (scaled time, counting past the end of a one-shot).
  double getTrackTime(int track) const;
  std::size_t queuedAnimationCount(int track) const;
  // Tracks that have a current animation, in ascending order.
  std::vector<int> activeTracks() const;

  // Speed of every track; 1 is normal, 0 stops time. Negative values count as 0.
  void setTimeScale(float scale);
  float getTimeScale() const { return timeScale_; }

  // ---- Pose and slots ----
  // Slots back to the file's alpha and visibility.
  void setToSetupPose();
  void setSlotsToSetupPose() { setToSetupPose(); }
  // By exact name; false (and a log line) when there is no such slot.
  bool setSlotAlpha(std::string_view slotName, float alpha);
  bool setSlotVisible(std::string_view slotName, bool visible);
  // On every slot whose name contains part; returns how many slots changed.
  int setSlotAlphaContaining(std::string_view part, float alpha);
  int setSlotsVisibleContaining(std::string_view part, bool visible);
  // -1 when there is no such slot.
  float getSlotAlpha(std::string_view slotName) const;
  bool isSlotVisible(std::string_view slotName) const;
  const std::vector<SkeletonData::Slot>& slots() const { return slots_; }

  // Mirroring without touching the node's scale (a negative scale mirrors as well).
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void setCompleteListener(CompleteListener listener) { completeListener_ = std::move(listener); }

  void update(float dt) override;

  // A placeholder of the skeleton's bounds named after its file, feet at the origin.
  void drawSnapshot(SnapshotCanvas& canvas) const override;

  // Forgets loaded files, so a test can rewrite one.
  static void clearDataCache();

 private:
  struct Entry {
    std::uint64_t serial = 0;
    std::string name;
    std::int64_t durationTicks = 0;
    bool loop = false;
    std::int64_t delayTicks = 0;  // as queued
    std::int64_t timeTicks = 0;
    int completions = 0;
    std::int64_t startAtTicks = 0;  // for the head of the queue: the current entry's time to start at
  };
  struct Track {
    bool hasCurrent = false;
    // The current entry's time of its next completion or of the queued entry's start, whichever is first
    // (INT64_MAX when neither comes); kept by every change to the entry or the queue, so a frame without
    // an event is one compare. The lowest value sends a track without a current entry the long way.
    std::int64_t nextEventTicks = std::numeric_limits<std::int64_t>::min();
    Entry current;
    std::deque<Entry> queue;
  };

  const SkeletonData::Animation* findAnimation(std::string_view name) const;
  Entry makeEntry(const SkeletonData::Animation& animation, bool loop, float delaySeconds);
  void scheduleHead(Track& track) const;
  void updateTracks(float dt);
  void advanceTrack(std::map<int, Track>::iterator track, std::int64_t stepTicks);
  SkeletonData::Slot* findSlot(std::string_view name);
  const SkeletonData::Slot* findSlot(std::string_view name) const;

  std::shared_ptr<const SkeletonData> data_;
  bool loaded_ = false;
  float dataScale_ = 1;
  std::string skin_;
  std::vector<SkeletonData::Slot> slots_;
  std::map<int, Track> tracks_;
  std::vector<int> updateOrder_;  // update()'s snapshot of the active tracks, kept to spare an allocation
  std::uint64_t nextSerial_ = 1;
  float timeScale_ = 1;
  // The last frame's dt and the step in ticks it gives at the current scale; NaN matches no dt, and a
  // scale change sets it.
  struct {
    float dt = std::numeric_limits<float>::quiet_NaN();
    std::int64_t ticks = 0;
  } stepMemo_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  CompleteListener completeListener_;
};

}  // namespace engine
