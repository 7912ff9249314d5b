// The play screen, hub of the game: the scrolling factory with its floors, lift and trolley, the top
// and bottom panels, the booster row, the flying object, hurdles and the popups opened over it.
// One header; the members are defined by concern in playarea_<concern>.cpp. One object per visit: the
// in-memory play state (floor stocks, countdowns, loads) lives in its members and dies with it.
// Other screens reach it only through the public calls below; its state is private, and tests reach the
// rest through one test-only probe. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "playscreen/playarea_popups.h"
#include "state/booster_kind.h"
#include "state/capacity_kind.h"
#include "state/floors.h"
#include "state/permanent_booster.h"
#include "state/value_converter.h"
#include "ui/screen_layer.h"

class PlayareaProbe;
class PlayareaTutorialHooks;

class Playarea : public ScreenLayer {
 public:
  using TouchType = engine::Widget::TouchEventType;

  // ---- Protocol constants ----
  static constexpr int kBottomThumbCount = 6;
  static constexpr int kWelcomeBackTag = 36963;
  // Tag of the tutorial overlay, here and in the capacity popups.
  static constexpr int kTutorialTag = 6261;
  // The open bottom-panel screen sits here with TAGPopup, under the panels.
  static constexpr int kBottomPanelScreenDepth = 19;
  static constexpr int kPanelDepth = 20;
  // Ordinary popups sit here with TAGPopup; so does the tutorial overlay, with kTutorialTag.
  static constexpr int kPopupDepth = 100;
  static constexpr int kMenuDepth = 1001;
  static constexpr int kTimeTravelDepth = 1000;
  static constexpr int kTripleProfitOfferDepth = 26626;
  // Purchase, lock and "TAP TO START" buttons of floor f all carry 10000 + f; the per-floor members
  // below are the way to reach them, never a lookup by tag.
  static constexpr int kFloorButtonTagBase = 10000;
  static constexpr int kLiftButtonTag = 4646;
  static constexpr int kStorageButtonTag = 4647;
  static constexpr int kAtmButtonTag = 5001;
  static constexpr int kMissionButtonTag = 5002;
  static constexpr int kTripleProfitButtonTag = 9696;
  static constexpr int kBoosterThumbTagBase = 50000;
  static constexpr int kBoosterPanelTag = 50005;
  static constexpr int kBoosterPanelOpenTag = 50006;
  static constexpr int kTrolleyLoadedTag = 10;
  static constexpr int kTrolleyDeliveredTag = 11;
  enum class Hurdle { Rain, Electric, Fire, Count };
  static constexpr std::size_t kHurdleKindCount = static_cast<std::size_t>(Hurdle::Count);
  // By hurdle kind: the tag of the floor overlay and the action tag of its button, plus the floor.
  static constexpr std::array<int, kHurdleKindCount> kHurdleTagBase{11111, 21111, 31111};
  // Timer slots the play screen reads.
  static constexpr int kAwayTimerSlot = 1002;
  static constexpr int kInterstitialTimerSlot = 99;
  static constexpr int kAtmTimerSlot = 10020;
  static constexpr int kTripleProfitTimerSlot = 5659;
  static constexpr int kCommentTimerSlot = 22;

  // A button's opacity is its state.
  static constexpr std::uint8_t kButtonActive = 255;
  static constexpr std::uint8_t kButtonInactive = 254;
  // Stars: lit at 255, unlit at 254; star k lights at 50 x (k + 1) levels into each 250-level cycle.
  static constexpr std::uint8_t kStarLit = 255;
  static constexpr std::uint8_t kStarUnlit = 254;
  static constexpr int kStarCount = 5;
  static constexpr int kStarEveryLevels = 50;
  static constexpr int kStarCycleLevels = 250;
  // Local depth in the floor list of an open floor's purchase button and badge (above the lift shaft).
  static constexpr int kOpenFloorPartsDepth = 31;
  // The first four are the temporary boosters; the fifth thumb is the spin wheel.
  using Booster = BoosterKind;
  static constexpr int kBoosterThumbCount = static_cast<int>(Booster::Count);
  static constexpr Booster kSpinWheelThumb = Booster::TripleProfit;

  // ================================================================ Screen
  // A new scene holding a new play screen for the factory in Integer "setWhichFactory"; callers replace
  // the running scene with it. The scene is empty when the screen fails to build.
  static engine::Ref<engine::Scene> createScene();
  // The static factory: construct, set up, share; null when the set-up step fails.
  static engine::Ref<Playarea> create();
  // The set-up step (called by the factory).
  bool init();
  std::string_view className() const override { return "Playarea"; }

  // The panel-button dispatch; always claims the touch. Moved / ended only record the position. All
  // three record it in the screen's own coordinates (they differ from the window's on a tablet).
  bool onTouchesBegan(engine::Touch& touch) override;
  void onTouchesMoved(engine::Touch& touch) override;
  void onTouchesEnded(engine::Touch& touch) override;
  // The Back key does nothing on the play screen.
  void onKeyBack() override {}
  // The per-frame step: currency labels when isCoinStringChange is set, the welcome-back trigger.
  void update(float dt) override;

  // ================================================================ Calls of the popups
  // The play screen that a popup hangs on: its parent, else its grandparent, when that is a play screen
  // (a run-time type check); null otherwise. Call it before the popup removes itself.
  static Playarea* FindFrom(const engine::Node* popup);
  // Back to idle: marker parked, floor list enabled, all six thumbs at 255 with their normal pictures.
  // Called by the bottom-panel screens, the spin wheel and the not-enough popup when they close.
  void PopupCloseCallBack();
  // The shop on its diamond tab as a bottom-panel screen, shop thumb selected and
  // the floor list switched off. Removes nothing.
  void OpenDiamondShop();
  // Shows floor f's manager in the skin of its level (called by the staff popup).
  void ManagerShow(int f, int level);
  // Makes floor f managed and starts an idle floor at once (called by the staff popup).
  void AutoCollectCallBack(int f);
  // Adds n to the floor's profit multiplier and refreshes its reward (and mentor) label.
  void ProfitMultiPly(int f, int n, bool withMentor);
  // Refreshes the lift's or the storage's card.
  void LevelUpUpgrade_LIFT(CapacityKind which);
  // Recomputes the MAX amounts; nothing unless the buy-amount mode is 4.
  void BuyNextValueChange();
  // Starts temporary booster k (any but the triple profit): the announcement, then 2 s later its timer slot,
  // its free first use spent, and its effect. Also called by the booster video offer.
  void BoosterTap(Booster k);
  // The full-screen announcement of booster k; all input is off for its 3.7 s, and back on as
  // soon as its backdrop leaves the scene.
  void BoosterEffect(Booster k);
  // Restores thumb k from its timer slot: effect, cooldown or ready; nothing while the slot's
  // running flag is false. Called at the build, after a start and by the spin wheel (its thumb) after a spin.
  void BoosterUpdateTimer(Booster k);
  // Restores the 3X button from timer slot 5659 (idle or counting down 1200 s).
  void UpdateTimer_3X();
  // One-shot effect of a shop booster (called by the shop after a purchase).
  void PermenantBoosterStartCallBack(PermanentBooster type);
  // Refreshes the ATM button from timer slot 10020; nothing while its running flag is false.
  void UpdateTimerATM();
  // The tutorial's step after a lift / storage upgrade, while the tutorial runs (called by the capacity
  // popups).
  void LiftUpgradeHintCallBack();
  void SantaUpgradeHintCallBack();

 private:
  // The one way in for tests (tests/playscreen/playarea_probe.h).
  friend class PlayareaProbe;

  // ================================================================ Shell
  // Builds the panels, floors, booster row and the tap-to-clear particle.
  void Create_PlayArea();
  // Slide-in of a bottom-panel screen: scale 0.9, "popup in.mp3", from below the window to (0, 54).
  void PopupEntryEffect(engine::Node* node);
  // An interstitial ad at most once per 300 s (timer slot 99), none during the tutorial.
  static void FullScreenAdShow();
  // Removes every child with TAGPopup (there can be more than one, e.g. a capacity popup added over
  // another popup), with clean-up.
  void RemoveOpenPopups();
  // True while a child with TAGPopup exists.
  bool hasOpenPopup() const;
  // Makes the popup of kind and adds it at depth with tag (Node::kNoTag for none), then runs its
  // configure step with argument. Null, with nothing added, when the popup is not available.
  engine::Node* AddPopup(PlayareaPopup kind, int depth, int tag, int argument = 0);

  // ================================================================ Top and bottom panels
  void TopSidePanelCreate();
  void BottomSidePanelCreate();
  // The once-a-second refresh: fame step and play time, the three balance labels, the triple-profit
  // badge and its expiry, the end of the auto-collect walk-through.
  void UpdateValue();
  // True when a manager, machine or mentor of the current factory is affordable now.
  bool CheckM3PopupExlamationMark();
  // The buy-amount button's step: next mode, dots and text, MAX amounts, every floor's badge and price.
  void BuyAmountButtonStep();

  // ================================================================ Production floors
  // The floor list with the floors, lift, basement, trolley and Santa (once, from Create_PlayArea).
  void ScrollPlayareaCreate();
  // Starts one production cycle of floor f; does not check whether one already runs.
  void UpdateTimer(int f);
  // True while floor f runs a production cycle (its countdown has not reached zero).
  bool isFloorProducing(int f) const;
  void GiftPackAniStart(int f);
  void TapToStartPressed(engine::Widget* sender, TouchType type);
  void WorkerShow(int f, int level);
  void AdvisorShow(int f);
  void AdvisorMovement(int f);

  // ================================================================ Lift and trolley
  void LiftMovement();
  void LiftAriveAtFloor(int n);
  // Both arguments are ignored.
  void GiftAddInLift(int n, double stock);
  void TrollyMovement();
  void TrollyAriveAtBasementLift();
  void TrollyAriveAtSantaCharacter();
  // True once the first lift step has started the trolley's chain on this screen.
  bool isTrolleyRunning() const { return trolleyRunning_; }

  // ================================================================ Floor upgrades, stars, milestones
  void StorePurchasePressed(engine::Widget* sender, TouchType type);
  // Recolours the lock button of the next floor and every purchase button by affordability.
  void UpdateButtonValue();
  void LevelUpUpgrade(int f);
  void MileStoneAchivedMessagePopup(int f);
  void MileStoneBuyMoreMessagePopup(int f);
  void UpgradeBtnCreate();
  void LiftAndSantaButtonPressed(engine::Widget* sender, TouchType type);
  // Floor f's purchase button (tag 10000 + f) with glow and price, its buy-amount badge, and its level
  // card with bar, label and five stars, lit as the level count stands (the worker takes the matching
  // skin through WorkerShow; no milestone). floorY is the floor picture's y in the floor list. Called
  // once per floor by the floor layout, after the floor's worker and reward label exist.
  void CreateFloorPurchaseParts(int f, float floorY);

  // ================================================================ Floor unlocking
  void LockShuttorButtonPressed(engine::Widget* sender, TouchType type);
  void FloorOpenTimeDustParticle(int f);
  // Floor f's shutter, down-side picture and lock button (tag 10000 + f) with its price; an open floor
  // gets them in the open state (button parked, shutter scale 0, down side transparent, purchase button
  // and badge at depth 31). Called by the floor layout right after CreateFloorPurchaseParts(f, floorY).
  void CreateFloorLockParts(int f, float floorY);

  // ================================================================ Booster row and effects
  // The row (thumbs, panel, arrow, hint) and the 3X button on the booster layer at depth 17, restored
  // from their timer slots, the row closed.
  void BoosterCreate();
  // Listener of the 3X button, the panel, the arrow and the thumbs; touch end, no popup open.
  void BoosterBtnPressed(engine::Widget* sender, TouchType type);
  void BoosterStartCallBack(Booster k);
  void BoosterEndCallBack(Booster k);
  // Takes every booster countdown up again from its timer slot after the engine stood still in the
  // background: a booster whose time passed meanwhile is off before anything is credited.
  void BoostersAfterReturn();

  // ================================================================ Flying object
  // Creates the object and its endless cycle once four floors are open; nothing when it exists.
  void FlyingObjectCome();
  void FlyingObjectButtonPressed(engine::Widget* sender, TouchType type);

  // ================================================================ Hurdles
  // The 300 s check: strikes one open floor with a random hurdle (not with fewer than two open floors,
  // during the tutorial, while a hurdle is active, or on a floor that still shows one).
  void HurdleCreateInPlayarea();
  // Builds a hurdle of kind on floor; nothing when the floor holds one.
  void CreateEffect(Hurdle kind, int floor);
  void EffectButtonPressed(engine::Widget* sender, TouchType type);
  // One tap's 10 % on the floor's clear bar; the hurdle's nodes go at 100 %.
  void RemoveEffect(int floor);
  // The kind of the hurdle floor f shows, or none.
  std::optional<Hurdle> HurdleKindOnFloor(int f) const;

  // ================================================================ Tutorial hooks
  // Parks the ATM, mission and booster nodes during the auto-collect walk-through and starts the
  // tutorial when it is still to run.
  void PlayareaHintHideAllThings();
  // The tutorial overlay (child with kTutorialTag), or null.
  PlayareaTutorialHooks* tutorialOverlay() const;
  // Tells the overlay that a tutorial-driving control was tapped; nothing without an overlay.
  void TutorialTapCallBack();

  // ================================================================ ATM and mission buttons
  // Builds both buttons in the floor list, refreshes the ATM and starts the mission tick (called by
  // ScrollPlayareaCreate).
  void ATM_MissionButtonCreate();
  void ATM_MissionButtonPressed(engine::Widget* sender, TouchType type);

  // ---------------------------------------------------------------- Nodes and state, by concern.
  // The concern's own code is the only writer.

  // Shell.
  engine::Ref<engine::ScrollView> floorList_;
  engine::Ref<engine::ParticleSystem> tapToClearParticle_;
  // Per-factory tables for whichFactory, filled by the set-up step.
  std::array<std::string, kFloorCount> itemNames_;
  std::array<std::string, kFloorCount> floorPictures_;
  std::array<std::string, kFloorCount> advisorNames_;
  std::array<std::string, kFloorCount> workerNames_;

  // Panels.
  struct TopPanel {
    engine::Ref<engine::Layer> layer;
    engine::Ref<engine::Sprite> panel;
    engine::Ref<engine::Sprite> settingsButton;
    engine::Ref<engine::Sprite> settingsBadge;
    engine::Ref<engine::Sprite> cashPanel;
    engine::Ref<engine::Label> coinLabel;
    engine::Ref<engine::Label> tripleProfitBadge;
    engine::Ref<engine::Sprite> buyAmountButton;
    std::array<engine::Ref<engine::Sprite>, 5> modeDots;
    engine::Ref<engine::Label> buyLabel;
    engine::Ref<engine::Label> modeLabel;
    engine::Ref<engine::Sprite> commentButton;
    engine::Ref<engine::Sprite> commentBadge;
    engine::Ref<engine::Sprite> couponPanel;
    engine::Ref<engine::Sprite> couponPlus;
    engine::Ref<engine::Label> couponLabel;
    engine::Ref<engine::Sprite> diamondPanel;
    engine::Ref<engine::Sprite> diamondPlus;
    engine::Ref<engine::Label> diamondLabel;
    // The balances' texts as last refreshed.
    KeptValueText coinText;
    KeptValueText diamondText;
    KeptValueText couponText;
  };
  struct BottomPanel {
    engine::Ref<engine::Layer> layer;
    engine::Ref<engine::Sprite> panel;
    std::array<engine::Ref<engine::Sprite>, kBottomThumbCount> thumbs;
    std::array<engine::Ref<engine::Sprite>, kBottomThumbCount> badges;
    engine::Ref<engine::Sprite> selectionMarker;
  };
  TopPanel top_;
  BottomPanel bottom_;

  // Production floors: nodes and in-memory state per floor.
  struct FloorView {
    engine::Ref<engine::Sprite> picture;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Sprite> machine;
    engine::Ref<engine::Sprite> machineGift;
    engine::Ref<engine::SkeletonAnimation> worker;
    engine::Ref<engine::SkeletonAnimation> manager;
    engine::Ref<engine::SkeletonAnimation> advisor;
    engine::Ref<engine::Sprite> table;
    engine::Ref<engine::Sprite> roller;
    engine::Ref<engine::Sprite> storage;
    engine::Ref<engine::Label> stockLabel;
    engine::Ref<engine::Sprite> barBack;
    engine::Ref<engine::ProgressTimer> productionBar;
    engine::Ref<engine::Label> rewardLabel;
    engine::Ref<engine::Label> mentorLabel;
    engine::Ref<engine::Sprite> timerBack;
    engine::Ref<engine::Label> timerLabel;
    engine::Ref<engine::Button> tapToStart;
  };
  std::array<FloorView, kFloorCount> floors_;
  // Coins waiting on each floor for the lift.
  std::array<double, kFloorCount> floorStock_{};
  // Countdown of the running cycle, minutes and seconds.
  std::array<int, kFloorCount> countdownMinutes_{};
  std::array<int, kFloorCount> countdownSeconds_{};
  // A production cycle runs on the floor.
  std::array<bool, kFloorCount> floorProducing_{};
  engine::Ref<engine::Sprite> groundPicture_;
  engine::Ref<engine::Sprite> roofPicture_;

  // Lift and trolley.
  int liftVisited_ = 0;
  int liftBoxCount_ = 0;
  double liftLoad_ = 0;
  bool liftFull_ = false;
  float liftStopSeconds_ = 0.75f;
  double basementLoad_ = 0;
  std::vector<engine::Ref<engine::Sprite>> basementBoxes_;
  std::vector<engine::Ref<engine::Sprite>> basementBoxesLeaving_;
  double trolleyLoad_ = 0;
  int pumpedBoxes_ = 0;
  engine::Ref<engine::Sprite> liftCabin_;
  engine::Ref<engine::ClippingNode> liftClip_;
  engine::Ref<engine::Sprite> liftFill_;
  // The box pictures the cabin shows, one per stop that loaded stock, parked outside its clip.
  static constexpr int kLiftBoxCount = 10;
  std::array<engine::Ref<engine::Sprite>, kLiftBoxCount> liftBoxes_;
  engine::Ref<engine::Sprite> liftDoor_;
  engine::Ref<engine::SkeletonAnimation> liftWorker_;
  engine::Ref<engine::Label> liftLoadLabel_;
  engine::Ref<engine::Sprite> basement_;
  engine::Ref<engine::Label> basementLoadLabel_;
  engine::Ref<engine::Sprite> pump_;
  engine::Ref<engine::ClippingNode> basementClip_;
  engine::Ref<engine::Sprite> basementFill_;
  engine::Ref<engine::SkeletonAnimation> basementManager_;
  engine::Ref<engine::SkeletonAnimation> santa_;
  engine::Ref<engine::Sprite> santaBag_;
  engine::Ref<engine::ParticleSystem> coinParticle_;
  // Its tag is the trolley's direction (kTrolleyLoadedTag, kTrolleyDeliveredTag, else to the basement).
  engine::Ref<engine::Sprite> trolley_;
  engine::Ref<engine::SkeletonAnimation> trolleyWorker_;
  engine::Ref<engine::Sprite> prizeBalloon_;
  engine::Ref<engine::Label> trolleyLoadLabel_;
  // The trolley's chain runs. Held here rather than in the saved kTrolleyMovement, which an earlier play
  // screen (still alive during the scene fade) or a killed process can leave consumed.
  bool trolleyRunning_ = false;
  // One log line per screen for a lift or storage capacity that is negative or not a number.
  bool badCapacityReported_ = false;

  // Floor upgrades, stars, milestones.
  struct FloorUpgradeView {
    // Holds the level bar, the level label and the stars.
    engine::Ref<engine::Sprite> levelCard;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Sprite> purchaseGlow;
    engine::Ref<engine::Label> priceLabel;
    engine::Ref<engine::Sprite> buyAmountBadge;
    engine::Ref<engine::Label> buyAmountLabel;
    engine::Ref<engine::Label> levelLabel;
    engine::Ref<engine::ProgressTimer> levelBar;
    std::array<engine::Ref<engine::Sprite>, 5> stars;
  };
  std::array<FloorUpgradeView, kFloorCount> floorUpgrades_;
  struct CapacityCard {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> buttonLevelLabel;
    engine::Ref<engine::Sprite> card;
    engine::Ref<engine::ProgressTimer> bar;
    engine::Ref<engine::Label> levelLabel;
    std::array<engine::Ref<engine::Sprite>, 5> stars;
  };
  CapacityCard liftCard_;
  CapacityCard storageCard_;
  // One log line per floor when its MAX amount cannot be counted (a bad stored price or growth factor).
  std::array<bool, kFloorCount> maxGuardReported_{};

  // Floor unlocking.
  struct FloorLockView {
    engine::Ref<engine::Button> lockButton;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> priceLabel;
    engine::Ref<engine::Sprite> shutter;
    engine::Ref<engine::Sprite> downSide;
  };
  std::array<FloorLockView, kFloorCount> floorLocks_;

  // Booster row and effects.
  struct BoosterThumb {
    engine::Ref<engine::Button> thumb;
    engine::Ref<engine::Sprite> backSide;
    engine::Ref<engine::Sprite> overlay;
    engine::Ref<engine::Label> countdownLabel;
    engine::Ref<engine::ProgressTimer> progress;
  };
  engine::Ref<engine::Layer> boosterLayer_;
  engine::Ref<engine::Button> tripleProfitButton_;
  engine::Ref<engine::Label> tripleProfitLabel_;
  engine::Ref<engine::Button> boosterPanel_;
  engine::Ref<engine::Button> boosterArrow_;
  std::array<BoosterThumb, kBoosterKindCount> boosterThumbs_;
  engine::Ref<engine::Sprite> boosterHint_;
  std::array<double, kBoosterKindCount> boosterElapsed_{};
  std::array<int, kBoosterKindCount> boosterMinutes_{};
  std::array<int, kBoosterKindCount> boosterSeconds_{};
  double tripleProfitElapsed_ = 0;
  int tripleProfitMinutes_ = 0;
  int tripleProfitSeconds_ = 0;
  // Engine-clock microsecond at which the running activation of thumb k (and of the 3X) began, as far
  // as this screen has seen it run. Elapsed time is the larger of the timer slot's and the engine's
  // count, so a paused engine cannot stretch a countdown and a clock moved back cannot either.
  std::array<std::int64_t, kBoosterKindCount> boosterSinceMicros_{};
  std::array<bool, kBoosterKindCount> boosterSinceKnown_{};
  std::int64_t tripleProfitSinceMicros_ = 0;
  bool tripleProfitSinceKnown_ = false;

  // Flying object.
  engine::Ref<engine::Button> flyingObject_;
  engine::Ref<engine::Sprite> flyingBanner_;
  int flyingPassCounter_ = 0;
  float flyingWaitSeconds_ = 0;
  float flyingEndHeight_ = 0;

  // Hurdles.
  std::array<bool, kFloorCount> hurdleOnFloor_{};
  bool hurdleActive_ = false;

  // ATM and mission buttons.
  engine::Ref<engine::Button> atmButton_;
  engine::Ref<engine::Sprite> atmOverlay_;
  engine::Ref<engine::Label> atmLabel_;
  engine::Ref<engine::ParticleSystem> atmGlow_;
  engine::Ref<engine::Button> missionButton_;
  engine::Ref<engine::Sprite> missionExclamation_;
  engine::Ref<engine::Sprite> missionTick_;
  engine::Ref<engine::ParticleSystem> missionParticle_;
  int atmMinutes_ = 0;
  int atmSeconds_ = 0;

  // ---- Shell helpers ----
  void FillFactoryTables();
  // Records the touch as the last touch position, converted into this screen's coordinates.
  void RecordScreenTouch(const engine::Touch& touch);
  // The bottom thumb k was tapped (opacity 255): select it and open its screen as a bottom-panel screen.
  void OpenBottomPanelScreen(int k);
  // Shows the selected picture and opacity 254 on thumb k and moves the marker onto it.
  void SelectBottomThumb(int k);
  // Switches the floor list's scrolling and touches on or off.
  void SetFloorListEnabled(bool enabled);
  // Top-panel dispatch; true when a button was hit.
  bool DispatchTopPanel(engine::Vec2 worldPoint);
  // The settings, comment and coupon openers' shared start.
  void TopPanelPrelude(engine::Node* button);
  // Opens the offline-earnings popup when a return from the background qualifies.
  void WelcomeBackCheck();

  // ---- Panel helpers ----
  void RefreshCurrencyLabels();
  void ShowBuyAmountMode();
  void CheckSettingsBadge();
  void CheckCommentBadge();
  void CheckManagersBadge();
  void CheckFactoriesBadge();
  void ShowAutoCollectBubble();

  // ---- Floor helpers ----
  // Builds floor f's picture, staff, machine, storage, bar, labels and "TAP TO START" button.
  void CreateFloor(int f, float floorY);
  // One second of floor f's countdown; ends the cycle at zero.
  void CountdownTick(int f);
  void EndProductionCycle(int f);
  // The finished gift reached the storage: the floor's reward joins its stock.
  void StockStep(int f);
  // The floor's lock button is parked (the floor is open).
  bool isFloorUnlocked(int f) const;
  // The floor's stock label shows its stock again.
  void ShowFloorStock(int f);

  // ---- Lift and trolley helpers ----
  // The lift shaft, cabin, basement, Santa and trolley (once, from the floor layout).
  void CreateLiftAndTrolley();
  void CreateSantaAndTrolley();
  void LiftGoDown();
  // 0.4 s after a floor stop: floor f's stock moves into the lift up to the lift capacity.
  void LiftTakeStock(int f);
  // 0.2 s after the lift reached the basement: boxes and the lift load go into the basement.
  void LiftUnload();
  void ShowBasementFill();
  void TrolleyArriveAtBasement();
  void TrolleyLeaveBasement();
  // 3 s after the arrival at Santa: the trolley load is credited as coins.
  void TrolleyDeliver();
  // The capacity, or 0 (with one log line per screen) when the saved value is negative or not a number.
  double SafeCapacity(double capacity, const char* what);

  // ---- Upgrade helpers ----
  // The floor whose purchase button / lock button is sender; -1 when none (the three floor buttons
  // share their tag, so the sender is matched by identity).
  int FloorOfPurchaseButton(const engine::Widget* sender) const;
  int FloorOfLockButton(const engine::Widget* sender) const;
  void ShowPurchaseButtonActive(int f, bool active);
  // After the level bar has moved: starts a new star cycle when the level crossed into one, then
  // lights every star the level reached, each with its milestone.
  void StarStep(int f);
  // Integer state_keys::starCycle(f) holds the 250-level cycle the floor's stars belong to; the build
  // writes the current one, since the stars it shows stand for that cycle.
  void SyncStarCycle(int f);
  void LightFloorStar(int f, int star);
  // The MAX count and price of floor f for the coins at hand (mode 4 only).
  void RecomputeMaxAmount(int f, double coins);

  // ---- ATM and mission helpers ----
  void AtmTick();
  void AtmReady();
  void MissionTick();

  // ---- Booster helpers ----
  // Seconds since thumb k's slot started; restart forgets what this screen counted before.
  double BoosterElapsedSeconds(Booster k, bool restart);
  double TripleProfitElapsedSeconds(bool restart);
  // BoosterUpdateTimer with the choice to keep counting on the engine clock (after a return or the
  // end of an effect) and to skip the effect (it has just ended).
  void BoosterRefresh(Booster k, bool restart, bool effectOver);
  void TripleProfitRefresh(bool restart);
  void BoosterEffectTick(Booster k);
  void BoosterEffectOver(Booster k);
  void BoosterCooldownTick(Booster k);
  void BoosterReady(Booster k);
  void TripleProfitTick();
  void TripleProfitIdle();
  void ShowBoosterCountdown(Booster k, int remainingSeconds);
  void ShowTripleProfitCountdown(int remainingSeconds);
  void BoosterRowOpen();
  void BoosterRowClose();
  // The 2 s after a start: slot stamped, free use spent, effect shown.
  void BoosterStarts(Booster k);
  void OpenTimeTravelOfBooster();
  void SpeedUpStart();
  void SpeedUpEnd();
  void DiscountStart();
  void DiscountEnd();
  // Every floor's price label shows the price of its buy amount.
  void ShowFloorPrices();

  // ---- Flying-object and hurdle helpers ----
  void FlyingPassStart();
  void FlyingPassEnd();
};
