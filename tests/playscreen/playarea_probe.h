// The test-only way into the play screen's private state: the one friend Playarea lets in. A probe is
// a view of one screen; it owns nothing and is only valid while the screen lives. Tests read and write
// the nodes and counters below and call the handlers that other screens never call.
#pragma once

#include "playscreen/playarea.h"

// Calls and field accesses pass straight through to one play screen, with no copy or cached state
// in between. The accessors that return auto& hand out the live member, so a test can set up a
// situation by assigning to it and then read what the screen made of it. The handler wrappers
// start a step directly, without a tap or a wait for its timer. The aliases at the top let tests
// name the screen's nested view types.
class PlayareaProbe {
 public:
  // It takes a reference, so the screen must already be built; there is no empty probe.
  explicit PlayareaProbe(Playarea& screen) : screen_(screen) {}

  using TopPanel = Playarea::TopPanel;
  using BottomPanel = Playarea::BottomPanel;
  using FloorView = Playarea::FloorView;
  using FloorUpgradeView = Playarea::FloorUpgradeView;
  using CapacityCard = Playarea::CapacityCard;
  using FloorLockView = Playarea::FloorLockView;
  using BoosterThumb = Playarea::BoosterThumb;

  // Shell and panels.
  auto& floorList() { return screen_.floorList_; }
  // Return types are deduced, so an accessor follows its member when that changes type, though
  // tests using the old type may then stop compiling.
  auto& itemNames() { return screen_.itemNames_; }
  bool hasOpenPopup() const { return screen_.hasOpenPopup(); }
  auto& top() { return screen_.top_; }
  auto& bottom() { return screen_.bottom_; }

  // Production floors.
  auto& floors() { return screen_.floors_; }
  auto& floorStock() { return screen_.floorStock_; }
  // The const here covers only the probe: the screen is held by a non-const reference, so a const
  // wrapper could still reach its mutable members.
  bool isFloorProducing(int f) const { return screen_.isFloorProducing(f); }
  auto& groundPicture() { return screen_.groundPicture_; }

  // Lift, basement and trolley.
  auto& liftVisited() { return screen_.liftVisited_; }
  auto& liftBoxCount() { return screen_.liftBoxCount_; }
  // What the lift carries is capped by its capacity: with a capacity of 10 and 25 waiting on the
  // first floor, this reads 10 and floorStock() keeps 15.
  auto& liftLoad() { return screen_.liftLoad_; }
  auto& liftFull() { return screen_.liftFull_; }
  // Lift trips add up here until the trolley comes. With a storage capacity of 18 a visit removes
  // at most 18 and leaves the rest for the next one.
  auto& basementLoad() { return screen_.basementLoad_; }
  auto& basementBoxes() { return screen_.basementBoxes_; }
  // It returns to 0 when the load is credited to the coins, so a test can wait for 0 to detect a
  // delivery.
  auto& trolleyLoad() { return screen_.trolleyLoad_; }
  auto& pumpedBoxes() { return screen_.pumpedBoxes_; }
  auto& liftCabin() { return screen_.liftCabin_; }
  auto& liftFill() { return screen_.liftFill_; }
  auto& liftBoxes() { return screen_.liftBoxes_; }
  auto& liftWorker() { return screen_.liftWorker_; }
  auto& liftLoadLabel() { return screen_.liftLoadLabel_; }
  auto& basementLoadLabel() { return screen_.basementLoadLabel_; }
  auto& basementFill() { return screen_.basementFill_; }
  auto& basementManager() { return screen_.basementManager_; }
  auto& coinParticle() { return screen_.coinParticle_; }
  auto& trolley() { return screen_.trolley_; }
  auto& trolleyWorker() { return screen_.trolleyWorker_; }
  auto& prizeBalloon() { return screen_.prizeBalloon_; }
  auto& trolleyLoadLabel() { return screen_.trolleyLoadLabel_; }
  // This is the stored member itself, while isTrolleyRunning() further down asks the screen's own
  // method.
  auto& trolleyRunning() { return screen_.trolleyRunning_; }

  // Floor upgrades and unlocking.
  auto& floorUpgrades() { return screen_.floorUpgrades_; }
  auto& liftCard() { return screen_.liftCard_; }
  auto& storageCard() { return screen_.storageCard_; }
  auto& floorLocks() { return screen_.floorLocks_; }

  // Booster row.
  auto& boosterLayer() { return screen_.boosterLayer_; }
  auto& tripleProfitButton() { return screen_.tripleProfitButton_; }
  auto& tripleProfitLabel() { return screen_.tripleProfitLabel_; }
  auto& boosterPanel() { return screen_.boosterPanel_; }
  auto& boosterArrow() { return screen_.boosterArrow_; }
  auto& boosterThumbs() { return screen_.boosterThumbs_; }
  auto& boosterHint() { return screen_.boosterHint_; }

  // Flying object and hurdles.
  auto& flyingObject() { return screen_.flyingObject_; }
  auto& flyingBanner() { return screen_.flyingBanner_; }
  auto& flyingPassCounter() { return screen_.flyingPassCounter_; }
  auto& flyingWaitSeconds() { return screen_.flyingWaitSeconds_; }
  auto& flyingEndHeight() { return screen_.flyingEndHeight_; }
  auto& hurdleOnFloor() { return screen_.hurdleOnFloor_; }
  auto& hurdleActive() { return screen_.hurdleActive_; }

  // ATM and mission buttons.
  auto& atmButton() { return screen_.atmButton_; }
  auto& atmOverlay() { return screen_.atmOverlay_; }
  auto& atmLabel() { return screen_.atmLabel_; }
  auto& atmGlow() { return screen_.atmGlow_; }
  // Like the ATM button, it stays at the parked position while the auto-collect walk-through runs,
  // so check its position rather than whether it exists.
  auto& missionButton() { return screen_.missionButton_; }
  auto& missionExclamation() { return screen_.missionExclamation_; }
  auto& missionTick() { return screen_.missionTick_; }
  auto& missionParticle() { return screen_.missionParticle_; }

  // Handlers and steps.
  engine::Node* AddPopup(PlayareaPopup kind, int depth, int tag, int argument = 0) {
    // The argument is passed on explicitly each time, so the default of 0 is the one declared in
    // this wrapper, whatever the screen's own method declares.
    return screen_.AddPopup(kind, depth, tag, argument);
  }
  // Static on both sides, so it can be called without a probe or a screen.
  static void FullScreenAdShow() { Playarea::FullScreenAdShow(); }
  // It gives the answer at once, where the staff badge changes only at its next check; tests
  // compare the two after advancing time.
  bool CheckM3PopupExlamationMark() { return screen_.CheckM3PopupExlamationMark(); }
  void UpdateTimer(int f) { screen_.UpdateTimer(f); }
  void TapToStartPressed(engine::Widget* sender, Playarea::TouchType type) {
    // The touch type comes from the test, so one phase of a touch can be played on its own. The
    // sender is passed on unchanged.
    screen_.TapToStartPressed(sender, type);
  }
  void WorkerShow(int f, int level) { screen_.WorkerShow(f, level); }
  void LiftMovement() { screen_.LiftMovement(); }
  bool isTrolleyRunning() const { return screen_.isTrolleyRunning(); }
  void StorePurchasePressed(engine::Widget* sender, Playarea::TouchType type) {
    screen_.StorePurchasePressed(sender, type);
  }
  void MileStoneAchivedMessagePopup(int f) { screen_.MileStoneAchivedMessagePopup(f); }
  void LiftAndSantaButtonPressed(engine::Widget* sender, Playarea::TouchType type) {
    screen_.LiftAndSantaButtonPressed(sender, type);
  }
  void LockShuttorButtonPressed(engine::Widget* sender, Playarea::TouchType type) {
    screen_.LockShuttorButtonPressed(sender, type);
  }
  void BoosterStartCallBack(BoosterKind k) { screen_.BoosterStartCallBack(k); }
  void BoosterEndCallBack(BoosterKind k) { screen_.BoosterEndCallBack(k); }
  void FlyingObjectCome() { screen_.FlyingObjectCome(); }
  void FlyingObjectButtonPressed(engine::Widget* sender, Playarea::TouchType type) {
    screen_.FlyingObjectButtonPressed(sender, type);
  }
  void HurdleCreateInPlayarea() { screen_.HurdleCreateInPlayarea(); }
  // Hurdle has no alias above, so tests pass its number. The cast checks no range: the number must
  // belong to an existing Hurdle value.
  void CreateEffect(int kind, int floor) { screen_.CreateEffect(static_cast<Playarea::Hurdle>(kind), floor); }
  void EffectButtonPressed(engine::Widget* sender, Playarea::TouchType type) {
    screen_.EffectButtonPressed(sender, type);
  }
  void TutorialTapCallBack() { screen_.TutorialTapCallBack(); }

 private:
  // A reference cannot be rebound, so a probe can be copied but not assigned, and a newly built
  // screen needs a new probe.
  Playarea& screen_;
};
