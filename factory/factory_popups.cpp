#include "factory/factory_popups.h"

#include "factory/factories_info.h"
#include "factory/lift_capacity_popup.h"
#include "factory/m3_popup.h"
#include "factory/milestone_popup.h"
#include "factory/storage_capacity_popup.h"
#include "playscreen/playarea_popups.h"

namespace {

template <typename T>
PlayareaPopupMaker makerOf() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return T::create(); };
  return maker;
}

}  // namespace

void registerFactoryPopups() {
  registerPlayareaPopup(PlayareaPopup::M3Popup, makerOf<M3Popup>());
  registerPlayareaPopup(PlayareaPopup::FactoriesInfo, makerOf<FactoriesInfo>());
  registerPlayareaPopup(PlayareaPopup::LiftCapacityPopup, makerOf<LiftCapacityPopup>());
  registerPlayareaPopup(PlayareaPopup::StorageCapacityPopup, makerOf<StorageCapacityPopup>());
  registerPlayareaPopup(PlayareaPopup::MilestonePopup, makerOf<MilestonePopup>());
}
