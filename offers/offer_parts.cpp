// Shared parts of the offer popups.
#include "offers/offer_parts.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/random.h"

namespace offers {

engine::Ref<engine::Sprite> AddBackdrop(engine::Node* parent, std::string_view name) {
  const engine::Size win = engine::Director::instance().getWinSize();
  return addPicture(parent, name, {win.width / 2, win.height / 2});
}

void PulseButton(engine::Node* button) {
  using namespace engine;
  if (button == nullptr) return;
  // Both draws happen once, so buttons pulse out of step with each other but each keeps its own
  // rhythm. With u and u2 at 0.5, the first pulse starts after 4.25 s and then repeats every 0.3 +
  // 0.3 + 3 = 3.6 s.
  const double u = static_cast<double>(random32()) / 4294967295.0;
  const double u2 = static_cast<double>(random32()) / 4294967296.0;
  button->runAction(Sequence::create(
      DelayTime::create(3 + 2.5 * u),
      Repeat::create(Sequence::create(ScaleTo::create(0.3, 0.9f), ScaleTo::create(0.3, 1.0f),
                                      DelayTime::create(2 + 2 * u2)),
                     kRepeatForever)));
}

void AddTurningRays(engine::Node* picture) {
  using namespace engine;
  if (picture == nullptr) return;
  const Size size = picture->getContentSize();
  Ref<Sprite> rays = addPicture(picture, "Insuff_FameRays.png", {size.width / 2, size.height / 2}, -1);
  rays->runAction(RepeatForever::create(RotateBy::create(4, 360)));
}

engine::Vec2 PositionIn(const engine::Node& space, const engine::Node& node) {
  // A node's position is given in its parent's space, so the parent converts it to world space
  // before space turns it into its own. Without a parent the position is taken as world already.
  const engine::Node* parent = node.getParent();
  const engine::Vec2 world = parent != nullptr ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
  return space.convertToNodeSpace(world);
}

// A null node counts as idle.
bool isBusy(const engine::Node* node) { return node != nullptr && node->getNumberOfRunningActions() > 0; }

}  // namespace offers
