// The play screen's shell: set-up order, schedules, the panel-button dispatch, the popup protocol, the
// per-frame step with the welcome-back trigger and the interstitial spacing.
#include <initializer_list>
#include <string>

#include "bridge/demo_class.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "state/item_names.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

namespace {

constexpr float kThumbTapLockSeconds = 0.1f;
constexpr float kTopPanelTapLockSeconds = 0.3f;
constexpr double kInterstitialSpacingSeconds = 300;
constexpr double kWelcomeBackMinAwaySeconds = 30;
constexpr double kWelcomeBackMinCoinsPerSecond = 5;
constexpr float kHurdleCheckSeconds = 300;
// Where PopupEntryEffect brings a panel screen to rest, as a position in the play screen's own
// space.
constexpr engine::Vec2 kPanelScreenRest{0, 54};

// Indexed directly by thumb number, so the order here must match bottom_.thumbs, and kShopThumb
// must stay the index of BDP_Shop.
constexpr std::array<PlayareaPopup, Playarea::kBottomThumbCount> kBottomPanelScreens{
    PlayareaPopup::FactoriesInfo,  PlayareaPopup::M3Popup,      PlayareaPopup::MilestonePopup,
    PlayareaPopup::BDP_Shop,       PlayareaPopup::ContestEntry, PlayareaPopup::Profile,
};
constexpr int kShopThumb = 3;
constexpr int kShopBoosterTab = 0;
constexpr int kShopDiamondTab = 1;

// The touch, in the space of node's parent, lies in node's bounding box.
bool hits(const engine::Node* node, engine::Vec2 worldPoint) {
  // A node that was never built or is not attached counts as missed, so callers can pass any panel
  // part unchecked.
  if (node == nullptr || node->getParent() == nullptr) return false;
  return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(worldPoint));
}

}  // namespace

engine::Ref<engine::Scene> Playarea::createScene() { return createSceneWith<Playarea>(); }

engine::Ref<Playarea> Playarea::create() { return createScreen<Playarea>(); }

// Finds the play screen as the popup's parent, or as its grandparent when the popup was opened
// over another popup. Any deeper nesting, or a popup not yet added, gives null.
Playarea* Playarea::FindFrom(const engine::Node* popup) {
  if (popup == nullptr) return nullptr;
  engine::Node* parent = popup->getParent();
  if (auto* screen = dynamic_cast<Playarea*>(parent)) return screen;
  if (parent == nullptr) return nullptr;
  return dynamic_cast<Playarea*>(parent->getParent());
}

bool Playarea::init() {
  ReportScreen("Playarea");
  InstallKeyBack();
  // Not swallowing: the bottom-panel screens and the widgets below still see the touch.
  InstallTouchListener(false);
  engine::store().setBool(state_keys::kTrolleyMovement, true);
  engine::store().flush();
  // Must come before FillFactoryTables(), which picks its row of item names and its picture names
  // by this value.
  whichFactory = getWhichFactory();
  liftVisited_ = 0;
  liftBoxCount_ = 0;
  liftLoad_ = 0;
  basementLoad_ = 0;
  trolleyLoad_ = 0;
  pumpedBoxes_ = 0;
  // The triple profit outlives a new play screen: its own timer ends it.
  for (const Booster k : {Booster::SpeedUp, Booster::Discount, Booster::Doubling, Booster::TimeTravel}) {
    setTemporaryBooster(k, false);
  }
  setCoinDifferenceToIncreaseOneFame();
  // Only returns from the background while this screen runs count; a request left over from before it
  // existed (or from a launch) would open the offline earnings on a fresh start.
  isIdelEarnCoinAvailable = false;
  ScheduleStartVocal();
  FillFactoryTables();
  Create_PlayArea();
  scheduleUpdate();
  // Called once directly, as the schedule below first fires a second later and the screen would
  // show unset values until then.
  UpdateValue();
  schedule([this](float) { UpdateValue(); }, 1.0f, "UpdateValue");
  UpdateButtonValue();
  schedule([this](float) { UpdateButtonValue(); }, 1.0f, "UpdateButtonValue");
  if (isIpad) setScaleX(0.75f);
  // There is no direct call here, unlike the two refreshes above: the first check comes 300
  // seconds after the screen opens.
  schedule([this](float) { HurdleCreateInPlayarea(); }, kHurdleCheckSeconds, "HurdleCreateInPlayarea");
  engine::audio().playMusic("playarea music.mp3", true);
  PlayareaHintHideAllThings();
  return true;
}

void Playarea::FillFactoryTables() {
  const int factory = whichFactory;
  for (int f = 0; f < kFloorCount; ++f) {
    itemNames_[f] = std::string(kFloorItemNames[static_cast<std::size_t>(factory)][f]);
    floorPictures_[f] = engine::strprintf("PA_Shop_%d_%d.png", factory, f);
    // Five advisors are reused in turn: floor 4 gets Advisor5, floor 5 gets Advisor1 again and
    // floor 7 gets Advisor3.
    advisorNames_[f] = engine::strprintf("Advisor%d", f % 5 + 1);
    // Workers are numbered one above their floor, except that the last floor shares Worker1 with
    // floor 0.
    workerNames_[f] = engine::strprintf("Worker%d", f < kFloorCount - 1 ? f + 1 : 1);
  }
}

void Playarea::Create_PlayArea() {
  TopSidePanelCreate();
  BottomSidePanelCreate();
  ScrollPlayareaCreate();
  BoosterCreate();
  tapToClearParticle_ = engine::ParticleSystem::create("TapToClearParticle.plist");
  tapToClearParticle_->setPosition(screen_parts::kParked);
  if (floorList_) floorList_->addChild(tapToClearParticle_, 280);
  // Keeps the effect from emitting while it waits at the parked position.
  tapToClearParticle_->stopSystem();
  BuyNextValueChange();
}

// ---------------------------------------------------------------- Popup protocol

bool Playarea::hasOpenPopup() const { return getChildByTag(TAGPopup) != nullptr; }

// Loops because several children may carry the tag, and getChildByTag hands back one at a time.
void Playarea::RemoveOpenPopups() {
  while (engine::Node* popup = getChildByTag(TAGPopup)) removeChild(popup, true);
}

// Makes, attaches and then configures a popup; the configure step therefore runs with the parent
// set, and FindFrom() works inside it. Returns null, with nothing added, when the kind has no
// maker or its creation fails. The returned pointer is not owning: it is good only while the popup
// stays a child of the screen.
engine::Node* Playarea::AddPopup(PlayareaPopup kind, int depth, int tag, int argument) {
  const engine::Ref<engine::Node> popup = makePlayareaPopup(kind);
  if (!popup) return nullptr;
  if (tag == engine::Node::kNoTag) {
    addChild(popup, depth);
  } else {
    addChild(popup, depth, tag);
  }
  configurePlayareaPopup(kind, *popup, argument);
  return popup.get();
}

void Playarea::SetFloorListEnabled(bool enabled) {
  if (!floorList_) return;
  floorList_->setEnabled(enabled);
  floorList_->setTouchEnabled(enabled);
}

// Puts the panel back to its idle state: marker parked, floors on, every thumb at 255 and so
// tappable. It does not remove the popup itself. Picture names count from 1, so thumb 3 shows
// BP_Thumb_4.png.
void Playarea::PopupCloseCallBack() {
  if (bottom_.selectionMarker) bottom_.selectionMarker->setPosition(screen_parts::kParked);
  SetFloorListEnabled(true);
  for (int k = 0; k < kBottomThumbCount; ++k) {
    const engine::Ref<engine::Sprite>& thumb = bottom_.thumbs[k];
    if (!thumb) continue;
    thumb->setOpacity(255);
    thumb->setPicture(engine::strprintf("BP_Thumb_%d.png", k + 1));
  }
}

void Playarea::SelectBottomThumb(int k) {
  const engine::Ref<engine::Sprite>& thumb = bottom_.thumbs[k];
  if (!thumb) return;
  thumb->setPicture(engine::strprintf("BP_ThumbSelected_%d.png", k + 1));
  // Opacity 254 marks the selected thumb: onTouchesBegan() accepts exactly 255, so a second tap on
  // it does not reopen its screen.
  thumb->setOpacity(254);
  if (bottom_.selectionMarker) bottom_.selectionMarker->setPosition(thumb->getPosition());
}

void Playarea::OpenBottomPanelScreen(int k) {
  FullScreenAdShow();
  DisableTouchFor(kThumbTapLockSeconds);
  TapSound();
  // Has to run before SelectBottomThumb() and SetFloorListEnabled(false), since it resets all
  // thumbs and turns the floors back on, undoing both.
  PopupCloseCallBack();
  TapEffect(bottom_.thumbs[k].get());
  SelectBottomThumb(k);
  RemoveOpenPopups();
  SetFloorListEnabled(false);
  engine::Node* screen = AddPopup(kBottomPanelScreens[k], kBottomPanelScreenDepth, TAGPopup,
                                  k == kShopThumb ? kShopBoosterTab : 0);
  // Nothing opened: a selected thumb at 254 could never be tapped again and the floors would stay off.
  if (screen == nullptr) {
    PopupCloseCallBack();
    return;
  }
  PopupEntryEffect(screen);
}

// The shop is made before the panel is touched, so a failure leaves no thumb selected. Popups
// already open are not removed here; on the diamond panel's road TopPanelPrelude() has done that.
void Playarea::OpenDiamondShop() {
  const engine::Ref<engine::Node> shop = makePlayareaPopup(PlayareaPopup::BDP_Shop);
  if (!shop) {
    PopupCloseCallBack();
    return;
  }
  SelectBottomThumb(kShopThumb);
  addChild(shop, kBottomPanelScreenDepth, TAGPopup);
  configurePlayareaPopup(PlayareaPopup::BDP_Shop, *shop, kShopDiamondTab);
  PopupEntryEffect(shop.get());
  // The shop's touches do not swallow: on every road to it (the not-enough popup's included) the floors
  // must be off, or a tap on the shop would also buy upgrades underneath.
  SetFloorListEnabled(false);
}

void Playarea::PopupEntryEffect(engine::Node* node) {
  if (node == nullptr) return;
  if (isBannerAdShow) node->setScale(0.9f);
  PlaySFX("popup in.mp3");
  // Starts one window height below the origin and slides up to y 54. The move also sets x to 0,
  // whatever x the popup had.
  node->setPositionY(-engine::Director::instance().getWinSize().height);
  node->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.3, kPanelScreenRest)));
}

// Shows an interstitial only when more than 300 seconds have passed on its timer; at exactly 300
// it does not. The timer restarts just before the ad is asked for. During the tutorial nothing
// happens and the timer is left as it was.
void Playarea::FullScreenAdShow() {
  if (isHintPlayareaRunning) return;
  if (getSavedTimeINTotalSecForBooster(kInterstitialTimerSlot) > kInterstitialSpacingSeconds) {
    SaveTimeForBooster(kInterstitialTimerSlot);
    demoClass::ShowFullScreenAd();
  }
}

// ---------------------------------------------------------------- Touch dispatch

void Playarea::RecordScreenTouch(const engine::Touch& touch) {
  // Works on a copy, so the caller's touch keeps its world location, which onTouchesBegan() still
  // needs for its hit tests.
  engine::Touch local = touch;
  local.location = convertToNodeSpace(touch.getLocation());
  recordTouch(local);
}

void Playarea::onTouchesMoved(engine::Touch& touch) { RecordScreenTouch(touch); }

void Playarea::onTouchesEnded(engine::Touch& touch) { RecordScreenTouch(touch); }

// Thumbs are tested even while a popup is open, so the player can switch straight from one panel
// screen to another. A screen opened here carries TAGPopup, which keeps the same touch from also
// reaching the top panel.
bool Playarea::onTouchesBegan(engine::Touch& touch) {
  RecordScreenTouch(touch);
  const engine::Vec2 point = touch.getLocation();
  for (int k = 0; k < kBottomThumbCount; ++k) {
    const engine::Sprite* thumb = bottom_.thumbs[k].get();
    if (thumb != nullptr && thumb->getOpacity() == 255 && hits(thumb, point)) {
      OpenBottomPanelScreen(k);
      break;
    }
  }
  if (!hasOpenPopup()) DispatchTopPanel(point);
  return true;
}

// Common start of the top buttons that open something. It leaves the floor list enabled, so an
// opener that needs the floors off must disable them afterwards, as OpenDiamondShop() does.
void Playarea::TopPanelPrelude(engine::Node* button) {
  FullScreenAdShow();
  PopupCloseCallBack();
  RemoveOpenPopups();
  TapSound();
  TapEffect(button);
  DisableTouchFor(kTopPanelTapLockSeconds);
}

// The first part hit takes the touch and ends the search; false means that nothing on the top
// panel was hit.
bool Playarea::DispatchTopPanel(engine::Vec2 point) {
  if (hits(top_.settingsButton.get(), point)) {
    TopPanelPrelude(top_.settingsButton.get());
    if (engine::Node* menu = AddPopup(PlayareaPopup::SettingPopupPlayarea, kMenuDepth, TAGPopup)) {
      menu->setPositionX(static_cast<float>(-IpadDifference));
    }
    return true;
  }
  const auto scaleIn = [this](PlayareaPopup kind) {
    if (engine::Node* popup = AddPopup(kind, kPopupDepth, TAGPopup)) {
      // Starts at nothing and grows to full size in a quarter of a second, slightly overshooting
      // on the way. A popup that could not be made gets neither animation nor sound.
      popup->setScale(0);
      popup->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25, 1)));
      PlaySFX("popup in.mp3");
    }
  };
  if (hits(top_.commentButton.get(), point)) {
    TopPanelPrelude(top_.commentButton.get());
    scaleIn(PlayareaPopup::CommentSection);
    return true;
  }
  if (hits(top_.couponPanel.get(), point) || hits(top_.couponPlus.get(), point)) {
    TopPanelPrelude(top_.couponPanel.get());
    scaleIn(PlayareaPopup::CurrencyExchangePopup);
    return true;
  }
  if (hits(top_.diamondPanel.get(), point) || hits(top_.diamondPlus.get(), point)) {
    TopPanelPrelude(top_.diamondPanel.get());
    OpenDiamondShop();
    return true;
  }
  // Opens no popup, so it skips TopPanelPrelude(): no interstitial, and the bottom panel stays as
  // it is.
  if (hits(top_.buyAmountButton.get(), point)) {
    TapSound();
    TapEffect(top_.buyAmountButton.get());
    DisableTouchFor(kTopPanelTapLockSeconds);
    BuyAmountButtonStep();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- Per-frame step

void Playarea::update(float) {
  if (isCoinStringChange) {
    // Cleared before the refresh, so that a change flagged while the labels are being updated is
    // picked up on the next frame.
    isCoinStringChange = false;
    RefreshCurrencyLabels();
  }
  if (isIdelEarnCoinAvailable) {
    isIdelEarnCoinAvailable = false;
    // The ATM countdown stood still while the engine was paused; take it up from the saved timer.
    UpdateTimerATM();
    // Boosters too, before the offline earnings are offered: one whose time ran out is off.
    BoostersAfterReturn();
    WelcomeBackCheck();
  }
}

void Playarea::WelcomeBackCheck() {
  // Written as a negated "greater than" so that a value that is not a number also returns here.
  // Exactly 30 seconds away, or exactly 5 coins per second below, is not enough.
  if (!(getSavedTimeINTotalSecForBooster(kAwayTimerSlot) > kWelcomeBackMinAwaySeconds)) return;
  if (!(getPerSecondCoin() > kWelcomeBackMinCoinsPerSecond)) return;
  if (!isTimerShow(kAwayTimerSlot)) return;
  if (isHintPlayareaRunning) return;
  while (engine::Node* old = getChildByTag(kWelcomeBackTag)) removeChild(old, true);
  // Uses its own tag instead of TAGPopup, so hasOpenPopup() does not count it and
  // RemoveOpenPopups() leaves it alone. The loop above keeps a second return from stacking another
  // on top.
  AddPopup(PlayareaPopup::WelcomeBack, kPopupDepth, kWelcomeBackTag);
}
