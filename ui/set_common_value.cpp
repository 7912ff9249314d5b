#include "ui/set_common_value.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "state/starting_table.h"

engine::Ref<SetCommonValue> SetCommonValue::create() { return createScreen<SetCommonValue>(); }

bool SetCommonValue::init() {
  ReportScreen(className());
  InstallKeyBack();
  // Touches are only recorded here; the layer must not keep them from the screen it is added to.
  InstallTouchListener(false);
  const engine::Size win = engine::Director::instance().getWinSize();
  auto empty = engine::Sprite::create();
  empty->setPosition(win.width / 2, win.height / 2);
  addChild(empty);
  ScheduleStartVocal();
  Create_PlayArea();
  return true;
}

void SetCommonValue::Create_PlayArea() { WriteStartingTable(); }

void SetCommonValue::ResetAllData() { ::ResetAllData(); }
