// Instant actions: callbacks, visibility and removal, done in the step they are reached.
#include "actions_internal.h"
#include "engine/log.h"

namespace engine {

using namespace actions_internal;

// An empty function is reported once, here at creation. The action still runs through its step and
// finishes, with execute() skipping the call.
Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
  if (!fn) logWarning(kModule, "CallFunc with an empty function does nothing");
  return std::make_shared<CallFunc>(std::move(fn));
}
// Copies the stored function without going through create(), so cloning an empty one does not log
// again. State captured by value is separate in each copy; captured pointers are shared.
Ref<Action> CallFunc::clone() const { return std::make_shared<CallFunc>(fn_); }
void CallFunc::execute() {
  if (fn_) fn_();
}

Ref<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
  if (!fn) logWarning(kModule, "CallFuncN with an empty function does nothing");
  return std::make_shared<CallFuncN>(std::move(fn));
}
Ref<Action> CallFuncN::clone() const { return std::make_shared<CallFuncN>(fn_); }
void CallFuncN::execute() {
  if (fn_) fn_(target_);
}

Ref<Show> Show::create() { return std::make_shared<Show>(); }
Ref<Action> Show::clone() const { return create(); }
void Show::execute() {
  if (target_) target_->setVisible(true);
}

Ref<Hide> Hide::create() { return std::make_shared<Hide>(); }
Ref<Action> Hide::clone() const { return create(); }
void Hide::execute() {
  if (target_) target_->setVisible(false);
}

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) { return std::make_shared<RemoveSelf>(cleanup); }
Ref<Action> RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::execute() {
  // Removal parks a node of the running scene in the director's release pool until the frame ends,
  // so the node outlives this call.
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
