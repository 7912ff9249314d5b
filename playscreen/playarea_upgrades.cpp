// Floor upgrades, level stars, milestones and the lift and storage cards.
#include "playscreen/playarea.h"

void Playarea::StorePurchasePressed(engine::Widget*, TouchType) {}
void Playarea::UpdateButtonValue() {}
void Playarea::BuyNextValueChange() {}
void Playarea::LevelUpUpgrade(int) {}
void Playarea::MileStoneAchivedMessagePopup(int) {}
void Playarea::MileStoneBuyMoreMessagePopup(int) {}
void Playarea::UpgradeBtnCreate() {}
void Playarea::LiftAndSantaButtonPressed(engine::Widget*, TouchType) {}
void Playarea::LevelUpUpgrade_LIFT(int) {}
void Playarea::CreateFloorPurchaseParts(int, float) {}
