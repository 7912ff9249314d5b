// Per-node schedules: per-frame updates, interval timers with delay and repeat count, and one-shots.
//
// Timing rules (all in integer ticks, see virtual_time.h, so nothing drifts):
// - A schedule counts only frames that begin with its node on stage and unpaused and the director not
//   paused; it is ready from the frame after it was made (or after its node entered the stage).
// - With interval I and delay D the k-th firing (k = 0, 1, ...) is due when the counted time reaches
//   D + (k + 1) * I; with I = 0 it fires on every counted frame once D has passed.
// - A schedule fires at most once per frame. A frame longer than the interval fires it once; the
//   grid points it jumped over are dropped, not caught up, and the next firing stays on the grid.
//   The repeat count counts firings that happened.
// - dt given to the callback is the counted time since the previous firing (or since scheduling).
#include <algorithm>

#include "core_internal.h"
#include "engine/director.h"
#include "engine/invariant.h"
#include "engine/virtual_time.h"

namespace engine {
namespace {

// While the schedule phase runs, its due entries point at slots by raw pointer, and a callback may
// take its own slot (and so itself) off the node: slots taken off meanwhile wait here until it ends.
bool gInSchedulePhase = false;
std::vector<std::shared_ptr<NodeInternals::ScheduleSlot>> gRetiredSlots;

void retire(std::shared_ptr<NodeInternals::ScheduleSlot>&& slot) {
  slot->dead = true;
  if (gInSchedulePhase) gRetiredSlots.push_back(std::move(slot));
}

std::int64_t durationTicks(float seconds, const char* what) {
  if (seconds < 0) {
    logMisuse("scheduler", std::string("negative ") + what + " taken as 0");
    return 0;
  }
  return floatSecondsToTicks(seconds);
}

}  // namespace

void Node::scheduleUpdate() {
  if (updateScheduled_) return;
  updateScheduled_ = true;
  updateReadyFrame_ = currentFrameSerial() + 1;
  listNodeWithWork(*this);
}

void Node::unscheduleUpdate() { updateScheduled_ = false; }

void Node::update(float) {}

void Node::schedule(ScheduleCallback callback, std::string_view key) {
  schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float intervalSeconds, std::string_view key) {
  schedule(std::move(callback), intervalSeconds, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delaySeconds, std::string_view key) {
  schedule(std::move(callback), 0.0f, 0, delaySeconds, key);
}

void Node::schedule(ScheduleCallback callback, float intervalSeconds, unsigned repeat, float delaySeconds,
                    std::string_view key) {
  if (key.empty()) {
    logMisuse("scheduler", "schedule without a key ignored");
    return;
  }
  if (!callback) {
    logMisuse("scheduler", "schedule without a callback ignored");
    return;
  }
  auto slot = std::make_shared<ScheduleSlot>();
  slot->key = std::string(key);
  slot->callback = std::move(callback);
  slot->intervalTicks = durationTicks(intervalSeconds, "interval");
  slot->delayTicks = durationTicks(delaySeconds, "delay");
  slot->repeat = repeat;
  slot->readyFrame = currentFrameSerial() + 1;
  // The replacement starts its timing afresh, behind every other schedule of the node.
  unschedule(key);
  schedules_.push_back(std::move(slot));
  listNodeWithWork(*this);
}

void Node::unschedule(std::string_view key) {
  const auto it = std::find_if(schedules_.begin(), schedules_.end(),
                               [key](const std::shared_ptr<ScheduleSlot>& s) { return s->key == key; });
  if (it == schedules_.end()) return;
  std::shared_ptr<ScheduleSlot> leaving = std::move(*it);
  schedules_.erase(it);
  retire(std::move(leaving));
}

void Node::unscheduleAllCallbacks() {
  std::vector<std::shared_ptr<ScheduleSlot>> leaving;
  leaving.swap(schedules_);
  for (auto& slot : leaving) retire(std::move(slot));
  updateScheduled_ = false;
}

bool Node::isScheduled(std::string_view key) const {
  return std::any_of(schedules_.begin(), schedules_.end(),
                     [key](const std::shared_ptr<ScheduleSlot>& s) { return s->key == key; });
}

void NodeInternals::runSchedules(const std::vector<DueSchedule>& due, std::uint64_t frame, std::int64_t ticks,
                                 std::uint64_t chosenAt) {
  using Slot = Node::ScheduleSlot;
  PW_ASSERT(!gInSchedulePhase, "the schedule phase re-entered");
  gInSchedulePhase = true;
  const Director& director = Director::instance();
  const float frameDt = static_cast<float>(ticksToSeconds(ticks));
  for (const auto& [node, slot] : due) {
    // Anything earlier in this frame may have paused the director, or removed or paused the node.
    PW_ASSERT(gAdvanceChanges != chosenAt || (!director.isPaused() && canAdvance(*node, frame)),
              "a node stopped advancing unnoticed");
    if (gAdvanceChanges != chosenAt && (director.isPaused() || !canAdvance(*node, frame))) continue;
    if (slot == nullptr) {
      if (node->updateScheduled_ && node->updateReadyFrame_ <= frame) node->update(frameDt);
      continue;
    }
    if (slot->dead) continue;
    slot->countedTicks += ticks;
    const std::int64_t counted = slot->countedTicks;
    bool isDue = false;
    if (slot->intervalTicks == 0) {
      isDue = slot->fired > 0 || counted >= slot->delayTicks;
    } else {
      isDue = counted >= slot->delayTicks + (slot->nextGridIndex + 1) * slot->intervalTicks;
      if (isDue) slot->nextGridIndex = (counted - slot->delayTicks) / slot->intervalTicks;
    }
    if (!isDue) continue;
    const float dt = static_cast<float>(ticksToSeconds(counted - slot->lastFiredTicks));
    slot->lastFiredTicks = counted;
    ++slot->fired;
    if (slot->repeat != kRepeatForever && slot->fired > slot->repeat) {
      // Finished: gone before the last call, so the callback may schedule the same key anew.
      slot->dead = true;
      auto& list = node->schedules_;
      const auto live = std::find_if(list.begin(), list.end(), [slot](const auto& s) { return s.get() == slot; });
      PW_ASSERT(live != list.end(), "a live schedule is missing from its node");
      if (live != list.end()) {
        std::shared_ptr<Slot> finished = std::move(*live);
        list.erase(live);
        retire(std::move(finished));
      }
    }
    slot->callback(dt);
  }
  gInSchedulePhase = false;
  // Freeing a callback may free nodes and their schedules; none of that waits here any more.
  while (!gRetiredSlots.empty()) {
    std::vector<std::shared_ptr<Slot>> leaving;
    leaving.swap(gRetiredSlots);
  }
}

}  // namespace engine
