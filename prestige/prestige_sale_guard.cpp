// The in-process side of the one-sale rule; the save's side is the sale stage.
#include "prestige/prestige_sale_guard.h"

#include <memory>

#include "engine/director.h"
#include "engine/log.h"
#include "state/prestige_sale.h"

namespace prestige {
namespace {

// The scene the pending sale belongs to; it dies with the scene, so no sale outlives its reset.
engine::WeakRef<engine::Node>& claimedOn() {
  static engine::WeakRef<engine::Node> scene;
  return scene;
}

}  // namespace

bool isPrestigeSalePending() {
  const engine::Ref<engine::Node> scene = claimedOn().lock();
  if (scene != nullptr && scene.get() == engine::Director::instance().getRunningScene()) return true;
  return getPrestigeSaleStage() != PrestigeSaleStage::None;
}

bool ClaimPrestigeSale() {
  if (isPrestigeSalePending()) {
    engine::logInfo("prestige", "a sale is already under way; this one is refused");
    return false;
  }
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  claimedOn() = scene != nullptr ? scene->shared_from_this() : engine::Ref<engine::Node>();
  return true;
}

}  // namespace prestige
