// Skeleton runtime: tracks of timed entries on exact tick clocks (virtual_time.h), completions and queued
// entries handled in time order within a frame, so leftover time carries into the next animation.
#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/invariant.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/virtual_time.h"
#include "skeleton_data.h"

namespace engine {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// Zero-length entries queued back to back all play within one frame; this bounds a hostile queue.
constexpr int kMaxEventsPerFrame = 1000;


// When the current entry next completes; kNever when it never does again.
template <typename Entry>
std::int64_t completionAtOf(const Entry& current) {
  const std::int64_t d = current.durationTicks;
  if (d > 0) return current.loop ? (current.completions + 1) * d : (current.completions == 0 ? d : kNever);
  return !current.loop && current.completions == 0 ? 0 : kNever;
}

// When the queued entry starts; kNever with an empty queue.
template <typename Track>
std::int64_t queuedStartOf(const Track& track) {
  return track.queue.empty() ? kNever : track.queue.front().startAtTicks;
}

// The track's next event: the current entry's completion or the queued entry's start, whichever is first.
template <typename Track>
std::int64_t nextEventOf(const Track& track) {
  return std::min(completionAtOf(track.current), queuedStartOf(track));
}

// After any change to the current entry, its completions or the queue.
template <typename Track>
void noteNextEvent(Track& track) {
  track.nextEventTicks = nextEventOf(track);
}

// True when the step ends before the track's next event; the step's time is then added to the current
// entry and nothing else happens.
template <typename Track>
bool passesWithoutEvent(Track& track, std::int64_t stepTicks) {
  PW_ASSERT(!track.hasCurrent || track.nextEventTicks == nextEventOf(track), "a track's next event is stale");
  const std::int64_t time = track.current.timeTicks + stepTicks;
  if (time >= track.nextEventTicks) return false;
  track.current.timeTicks = time;
  return true;
}

const std::shared_ptr<const SkeletonData>& emptyData() {
  static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
  return empty;
}

}  // namespace

Ref<SkeletonAnimation> SkeletonAnimation::createWithJsonFile(std::string_view jsonFile, std::string_view atlasFile,
                                                             float scale) {
  auto skeleton = std::make_shared<SkeletonAnimation>();
  if (auto data = detail::loadSkeletonData(jsonFile, atlasFile)) {
    skeleton->data_ = std::move(data);
    skeleton->loaded_ = true;
  } else {
    auto named = std::make_shared<SkeletonData>();
    named->jsonFile = std::string(jsonFile);
    skeleton->data_ = std::move(named);
  }
  skeleton->dataScale_ = std::isfinite(scale) ? scale : 1.0f;
  skeleton->skin_ = skeleton->data_->skins.empty() ? std::string() : skeleton->data_->skins.front();
  skeleton->slots_ = skeleton->data_->slots;
  return skeleton;
}

SkeletonAnimation::SkeletonAnimation() : data_(emptyData()) {}

void SkeletonAnimation::clearDataCache() { detail::clearSkeletonDataCache(); }

std::string SkeletonAnimation::describeContent() const {
  std::string content = data_->jsonFile;
  if (!skin_.empty()) content += concat({" ", skin_});
  for (const auto& [index, track] : tracks_) {
    if (track.hasCurrent) content += concat({" ", std::to_string(index), ":", track.current.name});
  }
  return content;
}

void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

Size SkeletonAnimation::getSkeletonSize() const {
  const float s = std::fabs(dataScale_);
  return {data_->size.width * s, data_->size.height * s};
}

const SkeletonData::Animation* SkeletonAnimation::findAnimation(std::string_view name) const {
  for (const SkeletonData::Animation& a : data_->animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

float SkeletonAnimation::animationDuration(std::string_view name) const {
  const SkeletonData::Animation* a = findAnimation(name);
  return a != nullptr ? a->durationSeconds : -1.0f;
}

bool SkeletonAnimation::setSkin(std::string_view skinName) {
  if (std::find(data_->skins.begin(), data_->skins.end(), skinName) == data_->skins.end()) {
    if (loaded_) logWarning("skeleton", data_->jsonFile + " has no skin \"" + std::string(skinName) + "\"");
    return false;
  }
  skin_ = std::string(skinName);
  return true;
}

// ---- Tracks ----

SkeletonAnimation::Entry SkeletonAnimation::makeEntry(const SkeletonData::Animation& animation, bool loop,
                                                      float delaySeconds) {
  Entry entry;
  entry.serial = nextSerial_++;
  entry.name = animation.name;
  entry.durationTicks = floatSecondsToTicks(animation.durationSeconds);
  entry.loop = loop;
  // A negative delay moves the start earlier; ticks are never negative, so keep the sign apart.
  entry.delayTicks = delaySeconds < 0 ? -floatSecondsToTicks(-delaySeconds) : floatSecondsToTicks(delaySeconds);
  return entry;
}

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
  const SkeletonData::Animation* animation = findAnimation(name);
  if (animation == nullptr) {
    if (loaded_) logWarning("skeleton", data_->jsonFile + " has no animation \"" + std::string(name) + "\"");
    return false;
  }
  Track& t = tracks_[track];
  t.queue.clear();
  t.current = makeEntry(*animation, loop, 0);
  t.hasCurrent = true;
  noteNextEvent(t);
  return true;
}

bool SkeletonAnimation::setAnimationByIndex(int track, int index, bool loop) {
  if (index < 0 || static_cast<std::size_t>(index) >= data_->animations.size()) {
    if (loaded_) logWarning("skeleton", data_->jsonFile + " has no animation number " + std::to_string(index));
    return false;
  }
  return setAnimation(track, data_->animations[static_cast<std::size_t>(index)].name, loop);
}

bool SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop, float delaySeconds) {
  const auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second.hasCurrent) return setAnimation(track, name, loop);
  const SkeletonData::Animation* animation = findAnimation(name);
  if (animation == nullptr) {
    if (loaded_) logWarning("skeleton", data_->jsonFile + " has no animation \"" + std::string(name) + "\"");
    return false;
  }
  Track& t = it->second;
  t.queue.push_back(makeEntry(*animation, loop, delaySeconds));
  if (t.queue.size() == 1) scheduleHead(t);
  noteNextEvent(t);
  return true;
}

void SkeletonAnimation::scheduleHead(Track& track) const {
  if (track.queue.empty()) return;
  Entry& head = track.queue.front();
  const Entry& current = track.current;
  if (head.delayTicks > 0) {
    head.startAtTicks = head.delayTicks;
    return;
  }
  const std::int64_t d = current.durationTicks;
  std::int64_t end = 0;
  if (d > 0) end = current.loop ? (current.completions + 1) * d : std::max(d, current.timeTicks);
  head.startAtTicks = std::max(current.timeTicks, end + head.delayTicks);
}

void SkeletonAnimation::clearTrack(int track) { tracks_.erase(track); }

void SkeletonAnimation::clearTracks() { tracks_.clear(); }

std::string SkeletonAnimation::getCurrentAnimation(int track) const {
  const auto it = tracks_.find(track);
  return it != tracks_.end() && it->second.hasCurrent ? it->second.current.name : std::string();
}

bool SkeletonAnimation::isTrackLooping(int track) const {
  const auto it = tracks_.find(track);
  return it != tracks_.end() && it->second.hasCurrent && it->second.current.loop;
}

double SkeletonAnimation::getTrackTime(int track) const {
  const auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second.hasCurrent) return 0;
  return ticksToSeconds(it->second.current.timeTicks);
}

std::size_t SkeletonAnimation::queuedAnimationCount(int track) const {
  const auto it = tracks_.find(track);
  return it != tracks_.end() ? it->second.queue.size() : 0;
}

std::vector<int> SkeletonAnimation::activeTracks() const {
  std::vector<int> active;
  for (const auto& [index, track] : tracks_) {
    if (track.hasCurrent) active.push_back(index);
  }
  return active;
}

void SkeletonAnimation::setTimeScale(float scale) {
  timeScale_ = scale > 0 ? scale : 0;
  stepMemo_.dt = std::numeric_limits<float>::quiet_NaN();
}

void SkeletonAnimation::update(float dt) {
  // Nearly every frame: a lone track, the last frame's dt, and no event before the step's end. Kept free
  // of the long way's calls so it needs no stack frame.
  if (tracks_.size() == 1 && dt == stepMemo_.dt) {
    Track& track = tracks_.begin()->second;
    const std::int64_t time = track.current.timeTicks + stepMemo_.ticks;
    if (time < track.nextEventTicks) {
      track.current.timeTicks = time;
      return;
    }
  }
  updateTracks(dt);
}

// Out of line, so that its stack frame stays off update's common frame.
[[gnu::noinline]] void SkeletonAnimation::updateTracks(float dt) {
  if (!loaded_ || tracks_.empty()) return;
  // Frames repeat one dt: the conversion is made again only when it or the scale changes.
  if (!(dt == stepMemo_.dt)) {
    const std::int64_t frameTicks = floatSecondsToTicks(dt);
    stepMemo_.dt = dt;
    stepMemo_.ticks = timeScale_ == 1
                          ? frameTicks
                          : secondsToTicks(ticksToSeconds(frameTicks) * static_cast<double>(timeScale_));
  }
  const std::int64_t step = stepMemo_.ticks;
  // A lone track needs no snapshot: nothing is left to visit after it.
  if (tracks_.size() == 1) {
    auto& track = tracks_.begin()->second;
    if (track.hasCurrent && !passesWithoutEvent(track, step)) advanceTrack(tracks_.begin(), step);
    return;
  }
  // A snapshot of the indices: a completion callback may add or clear tracks. The buffer is reused from
  // frame to frame and taken out while in use, so a nested update fills one of its own.
  std::vector<int> indices = std::move(updateOrder_);
  indices.clear();
  for (const auto& [index, track] : tracks_) {
    if (track.hasCurrent) indices.push_back(index);
  }
  for (int index : indices) advanceTrack(tracks_.find(index), step);
  updateOrder_ = std::move(indices);
}

void SkeletonAnimation::advanceTrack(std::map<int, Track>::iterator it, std::int64_t stepTicks) {
  if (it == tracks_.end()) return;
  const int trackIndex = it->first;
  std::int64_t remaining = stepTicks;
  // Only the completion callback may change the map; it is looked up again after each call.
  for (int events = 0; events < kMaxEventsPerFrame; ++events) {
    if (it == tracks_.end() || !it->second.hasCurrent) return;
    Track& track = it->second;
    if (passesWithoutEvent(track, remaining)) return;
    Entry& current = track.current;
    const std::int64_t completionAt = completionAtOf(current);
    const std::int64_t next = track.nextEventTicks;
    remaining -= std::max<std::int64_t>(0, next - current.timeTicks);
    current.timeTicks = std::max(current.timeTicks, next);

    if (next == completionAt) {
      current.completions += 1;
      noteNextEvent(track);
      if (completeListener_) {
        const std::uint64_t serial = current.serial;
        const std::string name = current.name;
        const int count = current.completions;
        const CompleteListener listener = completeListener_;
        listener(trackIndex, name, count);
        // The callback may have replaced or cleared this track; what it set up runs from the next frame.
        it = tracks_.find(trackIndex);
        if (it == tracks_.end() || !it->second.hasCurrent || it->second.current.serial != serial) return;
      }
      continue;
    }
    Entry started = std::move(track.queue.front());
    track.queue.pop_front();
    started.timeTicks = 0;
    started.completions = 0;
    track.current = std::move(started);
    scheduleHead(track);
    noteNextEvent(track);
  }
}

void SkeletonAnimation::drawSnapshot(SnapshotCanvas& canvas) const {
  const Size size = getSkeletonSize();
  if (size.width <= 0 || size.height <= 0) return;
  canvas.drawPicture(data_->jsonFile, Rect(-size.width / 2, 0, size.width, size.height), getColor());
}

// ---- Pose and slots ----

void SkeletonAnimation::setToSetupPose() { slots_ = data_->slots; }

namespace {

template <typename Slots>
auto* slotNamed(Slots& slots, std::string_view name) {
  const auto it = std::find_if(slots.begin(), slots.end(), [name](const auto& slot) { return slot.name == name; });
  return it != slots.end() ? &*it : nullptr;
}

}  // namespace

SkeletonData::Slot* SkeletonAnimation::findSlot(std::string_view name) { return slotNamed(slots_, name); }

const SkeletonData::Slot* SkeletonAnimation::findSlot(std::string_view name) const {
  return slotNamed(slots_, name);
}

bool SkeletonAnimation::setSlotAlpha(std::string_view slotName, float alpha) {
  SkeletonData::Slot* slot = findSlot(slotName);
  if (slot == nullptr) {
    if (loaded_) logWarning("skeleton", data_->jsonFile + " has no slot \"" + std::string(slotName) + "\"");
    return false;
  }
  slot->alpha = std::clamp(alpha, 0.0f, 1.0f);
  return true;
}

bool SkeletonAnimation::setSlotVisible(std::string_view slotName, bool visible) {
  SkeletonData::Slot* slot = findSlot(slotName);
  if (slot == nullptr) {
    if (loaded_) logWarning("skeleton", data_->jsonFile + " has no slot \"" + std::string(slotName) + "\"");
    return false;
  }
  slot->visible = visible;
  return true;
}

int SkeletonAnimation::setSlotAlphaContaining(std::string_view part, float alpha) {
  int changed = 0;
  for (SkeletonData::Slot& slot : slots_) {
    if (slot.name.find(part) == std::string::npos) continue;
    slot.alpha = std::clamp(alpha, 0.0f, 1.0f);
    ++changed;
  }
  return changed;
}

int SkeletonAnimation::setSlotsVisibleContaining(std::string_view part, bool visible) {
  int changed = 0;
  for (SkeletonData::Slot& slot : slots_) {
    if (slot.name.find(part) == std::string::npos) continue;
    slot.visible = visible;
    ++changed;
  }
  return changed;
}

float SkeletonAnimation::getSlotAlpha(std::string_view slotName) const {
  const SkeletonData::Slot* slot = findSlot(slotName);
  return slot != nullptr ? slot->alpha : -1.0f;
}

bool SkeletonAnimation::isSlotVisible(std::string_view slotName) const {
  const SkeletonData::Slot* slot = findSlot(slotName);
  return slot != nullptr && slot->visible;
}

}  // namespace engine
