// Production floors: the scrolling floor list with its ten floors, and the floor staff (worker,
// manager and advisor figures) with the floor's reward and mentor labels.
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "ui/fx_actions.h"
#include "ui/node_effects.h"
#include "ui/number_format.h"
#include "ui/screen_parts.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// Picture sizes of the asset pack that fix the layout: the lift stops 299 apart, so the floors must too.
constexpr float kFloorHeight = 299;
// Together with the offset of 74 this puts the first floor at y 817; floor f stands at 817 + 299 *
// f, so floor 3 is at 1714.
constexpr float kGroundHeight = 743;
constexpr float kFloorPictureWidth = 640;
constexpr float kFirstFloorAboveGround = 74;
constexpr float kGroundY = 296;
constexpr float kRoofBelowTop = 54;
constexpr engine::Size kFloorListView{854, 862};
constexpr engine::Vec2 kFloorListAt{0, 191};
constexpr int kTabletBackgrounds = 4;
constexpr float kLiftFirstStepSeconds = 0.1f;
constexpr float kAdvisorWalkPoints = 150;
constexpr float kAdvisorWalkSeconds = 1.5f;
constexpr float kAdvisorScale = 0.4f;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};

// A uniform value in [0, span] from the 32-bit source.
double randomUpTo(double span) { return static_cast<double>(engine::random32()) * span / 4294967295.0; }

// Loads the skeleton and atlas that share the given name and starts the looping idle. A negative
// scaleX mirrors the figure. Callers that want a higher skin set it afterwards, since each figure
// starts with "Skin1".
engine::Ref<engine::SkeletonAnimation> makeFigure(const std::string& name, float scaleX, float scaleY,
                                                  float timeScale) {
  engine::Ref<engine::SkeletonAnimation> figure =
      engine::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas");
  figure->setAnimation(0, "Idle_EB", true);
  figure->setScale(scaleX, scaleY);
  figure->setSkin("Skin1");
  figure->setTimeScale(timeScale);
  return figure;
}

// The skin rule shared by manager and worker: 2..4 "Skin2".."Skin4", 5 or more "Skin5", else unchanged.
void applyLevelSkin(engine::SkeletonAnimation* figure, int level) {
  if (figure == nullptr) return;
  if (level >= 5) {
    figure->setSkin("Skin5");
  } else if (level >= 2) {
    figure->setSkin(engine::strprintf("Skin%d", level));
  }
}

engine::Ref<engine::Label> boxedLabel(engine::Node* parent, const std::string& text, const char* font,
                                      engine::Vec2 at, float size, engine::Size box, engine::TextHAlign align,
                                      engine::Color4B colour) {
  return LabelCreate(parent, text, font, at, size, box, engine::Label::Overflow::Shrink, align,
                     engine::TextVAlign::Center, colour, true);
}

// Floor numbers count from 0. The staff methods below use this to ignore a bad number instead of
// indexing outside the floor arrays.
bool validFloor(int f) { return f >= 0 && f < kFloorCount; }

}  // namespace

// Builds the list from the ground up, and the order matters: the list comes first because the
// other parts are added to it, the inner size is set once the top is known, and the tablet shift
// runs last so that it reaches the children added before it.
void Playarea::ScrollPlayareaCreate() {
  const engine::Size win = engine::Director::instance().getWinSize();
  const float x = win.width / 2;

  floorList_ = engine::ScrollView::create();
  floorList_->setDirection(engine::ScrollView::Direction::Vertical);
  floorList_->setContentSize(kFloorListView);
  floorList_->setPosition(kFloorListAt);
  floorList_->setBounceEnabled(false);
  floorList_->setScrollBarEnabled(false);
  addChild(floorList_);

  if (isIpad) {
    for (int i = 0; i < kTabletBackgrounds; ++i) {
      engine::Ref<engine::Sprite> back = TPSprite::create(engine::strprintf("PA_BG_%d.png", whichFactory));
      const float height = back->getContentSize().height;
      back->setPosition(x, height * static_cast<float>(i) + height / 2);
      // Each second copy is turned upside down, so two neighbours meet at the same edge of the
      // picture and the seam does not show.
      back->setFlippedY(i % 2 == 1);
      floorList_->addChild(back);
    }
  }

  groundPicture_ = TPSprite::create("PA_ShopDownPart_1.png");
  groundPicture_->setPosition(x, kGroundY);
  floorList_->addChild(groundPicture_);

  ATM_MissionButtonCreate();

  const float firstFloorY = kGroundHeight + kFirstFloorAboveGround;
  for (int f = 0; f < kFloorCount; ++f) CreateFloor(f, firstFloorY + kFloorHeight * static_cast<float>(f));

  // One floor step above the last floor's position. With ten floors that is 817 + 2990 = 3807,
  // which serves both as the scrollable height and as the line from which the roof is hung.
  const float top = firstFloorY + kFloorHeight * static_cast<float>(kFloorCount);
  roofPicture_ = TPSprite::create(engine::strprintf("PA_ShopUperPart_%d.png", whichFactory));
  roofPicture_->setPosition(x, top - kRoofBelowTop);
  floorList_->addChild(roofPicture_);
  engine::Ref<engine::Sprite> name =
      TPSprite::create(engine::strprintf("PA_FactoryName_%d.png", whichFactory));
  const engine::Size roofSize = roofPicture_->getContentSize();
  name->setPosition(roofSize.width / 2, roofSize.height / 2);
  roofPicture_->addChild(name);

  CreateLiftAndTrolley();

  // The size must be set before the jump, because the bottom of the list is worked out from it.
  // The screen therefore opens at the ground and the first floors.
  floorList_->setInnerContainerSize({kFloorPictureWidth, top});
  floorList_->jumpToBottom();

  // The flying object is added to the screen and not to the list, so it neither scrolls nor takes
  // part in the shift below. The upgrade buttons are list children and do.
  FlyingObjectCome();
  UpgradeBtnCreate();

  if (isIpad) {
    const float shift = static_cast<float>(IpadDifference);
    for (int side = 0; side < 2; ++side) {
      engine::Ref<engine::Sprite> border = TPSprite::create("PA_UPBoarder.png");
      border->setPosition(side == 0 ? 0 : win.width, kFloorListAt.y + kFloorListView.height / 2);
      border->setFlippedX(side == 1);
      addChild(border, 1);
    }
    // The list moves left and its children move right by the same amount. Their place on the
    // screen stays the same, while the list's left edge now starts further out.
    floorList_->setPositionX(-shift);
    for (const engine::Ref<engine::Node>& child : floorList_->getChildren()) {
      child->setPositionX(child->getPositionX() + shift);
    }
    groundPicture_->setScaleX(1.03f);
    // The pots are added after the shift, so these x values already count from the moved list
    // edge. Creating them before the loop would push them to the right.
    for (const engine::Vec2 at : {engine::Vec2{50, 160}, engine::Vec2{810, 160}}) {
      engine::Ref<engine::Sprite> pot = TPSprite::create("PA_pot.png");
      pot->setPosition(at);
      floorList_->addChild(pot);
    }
    // Done after the shift, so that the lock buttons of open floors end exactly on the parking
    // spot and not beside it.
    const int open = getHowManyUnlockFactoryShuttor();
    for (int f = 0; f < open && f < kFloorCount; ++f) {
      if (floorLocks_[f].lockButton) floorLocks_[f].lockButton->setPosition(screen_parts::kParked);
    }
  }

  // The lift starts only if at least one floor is open, and then through a one-shot timer and not
  // inside this build.
  if (getHowManyUnlockFactoryShuttor() >= 1) {
    scheduleOnce([this](float) { LiftMovement(); }, kLiftFirstStepSeconds, "LiftMovement");
  }
}

// Builds all the parts of floor f around the height y and stores them in its FloorView. The number
// is not checked here, so the caller must keep it within 0 to kFloorCount - 1. Machine, staff,
// table and storage are children of the list and use offsets from y; the name and the production
// bar are children of the floor picture and use its local coordinates.
void Playarea::CreateFloor(int f, float y) {
  const float x = engine::Director::instance().getWinSize().width / 2;
  // Each floor animates slightly faster than the one below, from 0.82 on floor 0 to 1.00 on floor
  // 9, so the figures do not move in step.
  const float timeScale = 0.82f + 0.02f * static_cast<float>(f);
  const bool managed = isAutoCollectFactory(f);
  const bool open = f < getHowManyUnlockFactoryShuttor();
  FloorView& v = floors_[f];

  v.picture = TPSprite::create(floorPictures_[f]);
  v.picture->setPosition(x, y);
  floorList_->addChild(v.picture);
  v.nameLabel = boxedLabel(v.picture.get(), itemNames_[f], "OtherFontBold.ttf", {130, 272}, 70, {195, 38},
                           engine::TextHAlign::Left, kWhite);
  v.nameLabel->enableOutline({130, 5, 9, 255}, 3);

  v.machine = TPSprite::create("PA_UperSideMachine_1.png");
  v.machine->setPosition(202, y + 63);
  floorList_->addChild(v.machine, 17);
  v.machineGift = TPSprite::create("PA_GiftAni1.png");
  v.machineGift->setPosition(200, y - 10);
  v.machineGift->setOpacity(0);
  floorList_->addChild(v.machineGift, 1);

  v.worker = makeFigure(workerNames_[f], -0.38f, 0.38f, timeScale);
  v.worker->setPosition(52, y - 25);
  floorList_->addChild(v.worker, 1);
  // Manager files count from 1 while floors count from 0: floor 0 loads "Manager1".
  v.manager = makeFigure(engine::strprintf("Manager%d", f + 1), 0.4f, 0.4f, timeScale);
  v.manager->setPosition(377, y - 40);
  floorList_->addChild(v.manager, 19);
  // An odd value of the 48-bit generator puts the advisor on the right, facing left.
  const bool advisorRight = engine::rand48() % 2 == 1;
  v.advisor =
      makeFigure(advisorNames_[f], advisorRight ? -kAdvisorScale : kAdvisorScale, kAdvisorScale, timeScale);
  v.advisor->setPosition(advisorRight ? 308 : 158, y - 40);
  // Hidden until AdvisorShow finds a mentor level of at least 2. The walking chain started further
  // down runs for a hidden advisor too.
  v.advisor->setVisible(false);
  floorList_->addChild(v.advisor, 19);

  v.table = TPSprite::create("PA_Table.png");
  v.table->setPosition(52, y - 22);
  floorList_->addChild(v.table, 15);
  v.roller = TPSprite::create("PA_MachineRoller_1.png");
  v.roller->setPosition(243, y - 22);
  floorList_->addChild(v.roller);
  // Drawn once per floor, between 0.15 and 0.25 seconds, and used for both pictures. A floor's
  // roller therefore keeps an even beat while the floors differ from each other.
  const double hold = 0.15 + randomUpTo(0.1);
  v.roller->runAction(engine::RepeatForever::create(
      engine::Sequence::create(FxImageChange::create("PA_MachineRoller_2.png", hold),
                               FxImageChange::create("PA_MachineRoller_1.png", hold))));

  v.storage = TPSprite::create("PA_Storage.png");
  // Anchored at the middle of its lower edge, so the y below is where the storage stands, whatever
  // the height of its picture.
  v.storage->setAnchorPoint({0.5f, 0});
  v.storage->setPosition(459, y - 48);
  floorList_->addChild(v.storage, 19);
  const engine::Size storageSize = v.storage->getContentSize();
  engine::Ref<engine::Sprite> stored =
      TPSprite::create(engine::strprintf("PAStoreImg_%d_%d.png", whichFactory, f));
  stored->setScale(0.7f);
  stored->setPosition(storageSize.width / 2, storageSize.height * 0.6f);
  v.storage->addChild(stored);
  v.stockLabel = boxedLabel(v.storage.get(), valueConverter(floorStock_[f], false), "OtherFontBold.ttf",
                            {storageSize.width / 2, 16}, 30, {53, 25}, engine::TextHAlign::Center, kWhite);

  v.barBack = TPSprite::create("PA_ProgressBackPart.png");
  v.barBack->setAnchorPoint({0, 0.5f});
  v.barBack->setPosition(21, 30);
  v.picture->addChild(v.barBack);
  const engine::Size barSize = v.barBack->getContentSize();
  v.productionBar = engine::ProgressTimer::create("PA_ProgressFront.png");
  v.productionBar->setType(engine::ProgressTimer::Type::Bar);
  // The midpoint at the left edge and a change rate along x only make the bar grow from left to
  // right at full height.
  v.productionBar->setMidpoint({0, 0.5f});
  v.productionBar->setBarChangeRate({1, 0});
  v.productionBar->setPercentage(0);
  v.productionBar->setPosition(barSize.width / 2, barSize.height / 2);
  v.barBack->addChild(v.productionBar);
  v.rewardLabel = boxedLabel(v.barBack.get(), dollarText(getPerItemFloorRewardPrize(f), false),
                             "OtherFontBold.ttf", {50, barSize.height / 2}, 60, {80, 31},
                             engine::TextHAlign::Left, kWhite);
  const int mentorLevel = getMentorLevel(whichFactory, f);
  v.mentorLabel =
      boxedLabel(v.barBack.get(), engine::strprintf("%dx", mentorLevel), "BD_Cartoon_Shout_0.ttf",
                 {barSize.width - 12, barSize.height + 8}, 13, {}, engine::TextHAlign::Center, kGreen);
  // A level of 1 multiplies nothing, so "1x" is kept hidden.
  v.mentorLabel->setVisible(mentorLevel > 1);
  v.timerBack = TPSprite::create("PA_TImerBTN.png");
  v.timerBack->setPosition(barSize.width * 0.62f, barSize.height / 2);
  v.timerBack->setVisible(false);
  v.barBack->addChild(v.timerBack);
  const engine::Size timerSize = v.timerBack->getContentSize();
  v.timerLabel = boxedLabel(v.timerBack.get(), clockText(0, 0, 0),
                            "OtherFontBold.ttf", {timerSize.width + 50, timerSize.height / 2}, 60, {97, 31},
                            engine::TextHAlign::Left, kWhite);

  v.tapToStart = engine::Button::create("PATapToStartBlackImg.png");
  v.tapToStart->setPosition(x - 68, y + 45);
  v.tapToStart->addTouchEventListener(
      [this](engine::Widget* sender, TouchType type) { TapToStartPressed(sender, type); });
  const engine::Size buttonSize = v.tapToStart->getContentSize();
  engine::Ref<engine::Sprite> face = TPSprite::create("PATapToStart.png");
  face->setPosition(buttonSize.width / 2, buttonSize.height / 2);
  v.tapToStart->addChild(face);
  const engine::Ref<engine::Label> tapText =
      boxedLabel(v.tapToStart.get(), MultiLanguage("TAP TO START"), "OtherFontBold.ttf",
                 screen_parts::centreOf(*v.tapToStart), 60, {215, 30}, engine::TextHAlign::Center, kWhite);
  ScaleInOutEffect(tapText.get());
  v.tapToStart->setVisible(false);
  // The tag holds the floor number as an offset from kFloorButtonTagBase, which lets the one
  // handler shared by the floors' buttons tell them apart.
  floorList_->addChild(v.tapToStart, 24, kFloorButtonTagBase + f);

  if (managed) {
    // The manager's skin runs one level behind: manager level 1 passes 0 and keeps "Skin1", level
    // 3 passes 2 and gets "Skin2", and from level 6 on it is "Skin5".
    ManagerShow(f, getManagerLevel(whichFactory, f) - 1);
  } else {
    v.manager->setVisible(false);
  }
  AdvisorShow(f);
  // The random start of 0.1 to 0.6 seconds keeps the advisors of different floors from setting off
  // together. Later rounds are started by AdvisorMovement itself.
  v.advisor->runAction(engine::Sequence::create(engine::DelayTime::create(0.1 + randomUpTo(0.5)),
                                                engine::CallFunc::create([this, f] { AdvisorMovement(f); })));
  if (managed && open) UpdateTimer(f);
  // Only an open floor without a manager waits for a tap. A managed floor collects by itself, and
  // a closed one has nothing to start.
  v.tapToStart->setVisible(open && !managed);
  CreateFloorPurchaseParts(f, y);
  CreateFloorLockParts(f, y);
  LevelUpUpgrade(f);
}

// ---------------------------------------------------------------- Staff figures and labels

void Playarea::ManagerShow(int f, int level) {
  // A bad floor number or a manager not built yet is ignored. Levels below 2 make the figure
  // visible but leave its skin alone.
  if (!validFloor(f) || !floors_[f].manager) return;
  floors_[f].manager->setVisible(true);
  applyLevelSkin(floors_[f].manager.get(), level);
}

// Changes only the skin, not the visibility. A worker that has not been built is caught by the
// null test in applyLevelSkin.
void Playarea::WorkerShow(int f, int level) {
  if (!validFloor(f)) return;
  applyLevelSkin(floors_[f].worker.get(), level);
}

// Brings the advisor in line with the stored mentor level. It can make the figure visible but
// never hides it, and it can be called again after each change of the level.
void Playarea::AdvisorShow(int f) {
  if (!validFloor(f) || !floors_[f].advisor) return;
  engine::SkeletonAnimation& advisor = *floors_[f].advisor;
  const int m = getMentorLevel(whichFactory, f);
  engine::logInfo("playscreen", engine::strprintf("Advisior Skin=%d", m));
  if (m >= 2) advisor.setVisible(true);
  // Below 32 only the exact values 4, 8 and 16 change the skin. At 2, or at a value in between,
  // the advisor becomes visible and keeps the skin it already wears.
  if (m >= 32) {
    advisor.setSkin("Skin5");
  } else if (m == 16) {
    advisor.setSkin("Skin4");
  } else if (m == 8) {
    advisor.setSkin("Skin3");
  } else if (m == 4) {
    advisor.setSkin("Skin2");
  }
}

// One round of walk, pause and turn, whose last step calls this method again, so a single call
// keeps the advisor moving for good. A second call during a round would start a parallel chain,
// and both would move the same figure.
void Playarea::AdvisorMovement(int f) {
  if (!validFloor(f) || !floors_[f].advisor) return;
  engine::SkeletonAnimation* advisor = floors_[f].advisor.get();
  static constexpr const char* kWalks[] = {"Walk", "Walk2", "Walk3"};
  static constexpr const char* kPauses[] = {"Random", "Work", "Work2"};
  advisor->setAnimation(0, kWalks[engine::random32() % 3], true);
  // The sign of the x scale is the only record of the direction: negative walks to the right,
  // positive to the left. Code that rescales the advisor must keep the sign.
  const bool rightward = advisor->getScaleX() < 0;
  // This wait scales by 2 / 2^32, unlike the other draws (by 1 / 4294967295).
  const double pause = 4 + static_cast<double>(engine::random32()) * 2 / 4294967296.0;
  // The advisor runs its own chain, so it dies with the figure.
  advisor->runAction(engine::Sequence::create(
      engine::MoveBy::create(kAdvisorWalkSeconds, {rightward ? kAdvisorWalkPoints : -kAdvisorWalkPoints, 0}),
      engine::CallFunc::create([advisor] {
        // Replaces the looping walk, then queues one random pause animation and a looping idle.
        // The idle fills whatever remains of the wait, which lasts from 4 to just under 6 seconds.
        advisor->setAnimation(0, "Idle_EB", false);
        advisor->addAnimation(0, kPauses[engine::random32() % 3], false);
        advisor->addAnimation(0, "Idle_EB", true);
      }),
      engine::DelayTime::create(pause), engine::CallFunc::create([advisor, rightward] {
        // Turns the figure only after the wait, just before the next round reads the sign. Two
        // rounds therefore cancel out, 150 points one way and 150 back, and the advisor does not
        // drift off its floor.
        advisor->setScale(rightward ? kAdvisorScale : -kAdvisorScale, kAdvisorScale);
      }),
      engine::CallFunc::create([this, f] { AdvisorMovement(f); })));
}

// The multiplier is stored before the reward text is built, so the label is made from the state
// after the change.
void Playarea::ProfitMultiPly(int f, int n, bool withMentor) {
  if (!validFloor(f)) return;
  setProfiteMuliValue(f, n);
  FloorView& v = floors_[f];
  ShowFittedText(v.rewardLabel.get(), dollarText(getPerItemFloorRewardPrize(f), false));
  // Without the mentor part only the reward text changes; the mentor label and the advisor stay as
  // they are.
  if (!withMentor) return;
  if (v.mentorLabel) {
    v.mentorLabel->setVisible(true);
    ShowFittedText(v.mentorLabel.get(), engine::strprintf("%dx", getMentorLevel(getWhichFactory(), f)));
  }
  AdvisorShow(f);
}
