/*
 * Registers a maker for each of five popup classes under its PlayareaPopup id. An id has no maker
 * from here until registerFactoryPopups has run, so call it before a popup is requested by id.
 */
#include "factory/factory_popups.h"

#include "factory/factories_info.h"
#include "factory/lift_capacity_popup.h"
#include "factory/m3_popup.h"
#include "factory/milestone_popup.h"
#include "factory/storage_capacity_popup.h"
#include "playscreen/playarea_popups.h"

void registerFactoryPopups() {
  registerPlayareaPopup(PlayareaPopup::M3Popup, playareaPopupMakerOf<M3Popup>());
  registerPlayareaPopup(PlayareaPopup::FactoriesInfo, playareaPopupMakerOf<FactoriesInfo>());
  registerPlayareaPopup(PlayareaPopup::LiftCapacityPopup, playareaPopupMakerOf<LiftCapacityPopup>());
  registerPlayareaPopup(PlayareaPopup::StorageCapacityPopup, playareaPopupMakerOf<StorageCapacityPopup>());
  registerPlayareaPopup(PlayareaPopup::MilestonePopup, playareaPopupMakerOf<MilestonePopup>());
}
