// Shared parts of the offer popups.
#include "offers/offer_parts.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "ui/screen_parts.h"

namespace offers {

void PulseButton(engine::Node* button) {
  using namespace engine;
  if (button == nullptr) return;
  // Both numbers are drawn once per call, so a button keeps its own rhythm while buttons set up
  // together drift apart. A draw of 0 starts the pulse after 3 s, the highest draw after 5.5 s.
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
  Ref<Sprite> rays = screen_parts::addPicture(picture, "Insuff_FameRays.png", screen_parts::centreOf(*picture), -1);
  rays->runAction(RepeatForever::create(RotateBy::create(4, 360)));
}

// A bare delay counts as running too, so it can serve as a lock. A button given PulseButton reads
// as busy from then on, since its repeat does not end.
bool isBusy(const engine::Node* node) { return node != nullptr && node->getNumberOfRunningActions() > 0; }

}  // namespace offers
