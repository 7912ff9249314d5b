#include "factory/factory_popups.h"

#include "factory/m3_popup.h"
#include "playscreen/playarea_popups.h"

void registerFactoryPopups() {
  registerPlayareaPopup(PlayareaPopup::M3Popup,
                        PlayareaPopupMaker{[]() -> engine::Ref<engine::Node> { return M3Popup::create(); }, {}});
}
