// The tap race's set-up: its nodes, the stake, the give-up question and the first-time hint.
#include "goals/contest.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/contest_rounds.h"
#include "state/contest_comments.h"
#include "state/economy.h"
#include "state/factories.h"
#include "state/keys.h"
#include "state/value_converter.h"
#include "ui/screen_parts.h"
#include "ui/tp_sprite.h"

using screen_parts::addPicture;
using screen_parts::addText;
using screen_parts::TextStyle;

namespace {

// Builds the whole race screen once and leaves it standing still. The stage fills the two stacks,
// the bars and their labels follow, and then the stake is drawn and written into those labels. The
// give-up question is built along with the rest but stays at scale 0. The last step either
// schedules the start show or puts up the hint, so the race itself does not begin here.
constexpr float kStartDelaySeconds = 0.5f;
constexpr engine::Vec2 kPlayerSource{115, 489};
constexpr engine::Vec2 kRivalSource{530, 489};
constexpr engine::Vec2 kPlayerStack{222, 480};
constexpr engine::Vec2 kRivalStack{422, 480};
constexpr engine::Vec2 kBarsAt{320, 955};
// Lifts the question above the race's nodes, which are added without a depth of their own.
constexpr int kGiveUpDepth = 100;
// One step below the full 255, so a button at this opacity looks the same as a fully opaque one.
constexpr std::uint8_t kInactive = 254;

const TextStyle kSideStyle{.size = 30, .outlineWidth = 2, .allowSystemFont = true};

std::string amountText(double amount, double of) {
  return valueConverter(amount, false) + " / " + valueConverter(of, false);
}

}  // namespace

bool Contest::init() {
  SetUpScreen({.className = "Contest", .swallowTouches = true});
  CreateUpperPanel();
  CreateStage();
  CreateBars();

  // Unsigned, so the remainder below cannot be negative.
  const std::uint32_t r = engine::random32();
  // The factor runs from 15 to 20 seconds of income. With r = 8 it is 8 % 6 + 15 = 17, so an
  // income of 10 coins a second gives a stake of 170.
  stake_ = getPerSecondCoin() * static_cast<double>(r % 6 + 15);
  playerAmount_ = stake_;
  // The rival races for the same sum but keeps its own copy, since its label is measured against
  // rivalStake_ and the player's against stake_.
  rivalStake_ = stake_;
  rivalAmount_ = stake_;
  // Needs both the labels from CreateBars and the four amounts set just above, so it cannot move
  // up.
  ShowAmounts();

  CreateGiveUP();
  if (engine::store().getBool(state_keys::kContestHintDone)) {
    scheduleOnce([this](float) { StartEffect(); }, kStartDelaySeconds, "StartEffect");
  } else {
    CreateHintPopup();
    // Marked as done when the hint is shown, not when it is touched, so a player who leaves in
    // between does not get it again. The flush writes the mark out at once.
    engine::store().setBool(state_keys::kContestHintDone, true);
    engine::store().flush();
  }
  return true;
}

void Contest::CreateUpperPanel() {
  addPicture(*this, "ContestBG.png", {320, 568});
  auto upper = addPicture(*this, "ContestUpperBG.png", {320, 1041});
  const float upperCentreX = upper->getContentSize().width / 2;
  // Over the prize panel's title, which reaches up to it.
  auto plate = addPicture(*upper, "ContestRoundBG.png", {upperCentreX, 156}, 1);
  const engine::Size plateSize = plate->getContentSize();
  addText(*plate, engine::strprintf("%s %d", "Round", getCurrentContestRound()),
          screen_parts::centreOf(*plate), {.size = 35, .colour = {91, 0, 0, 255}, .allowSystemFont = true})
      ->setName("RoundLabel");

  auto prizes = TPSprite::create("ContestRewardBG.png");
  // Worked down from the plate: its centre, less half its height, less a gap of 8, less half the
  // panel's height. With a plate 60 high and a panel 120 high that is 156 - 30 - 8 - 60 = 58.
  const float prizeY = plate->getPositionY() - plateSize.height / 2 - 8 - prizes->getContentSize().height / 2;
  prizes->setPosition(upperCentreX, prizeY);
  upper->addChild(prizes);
  contest::AddPrizeBoxes(*prizes, {{{75, 39}, {170, 39}, {265, 39}}});
  const engine::Size prizeSize = prizes->getContentSize();
  // Both lines stand above the panel's top edge, which is why their heights are added to the
  // panel's own.
  addText(*prizes, "Reward For The Round", {prizeSize.width / 2, prizeSize.height + 40},
          {.size = 40, .allowSystemFont = true})
      ->enableBold();
  addText(*prizes, " Hey, Let's Get Some Reward!", {prizeSize.width / 2, prizeSize.height + 5},
          {.size = 35, .allowSystemFont = true});
}

void Contest::CreateStage() {
  auto stage = addPicture(*this, "ContestTrophyStage.png", {308, 502});
  const engine::Size stageSize = stage->getContentSize();
  addPicture(*stage, "ContestTrophy.png", {stageSize.width / 2, stageSize.height});

  playerWorker_ = engine::SkeletonAnimation::createWithJsonFile("Worker1.json", "Worker1.atlas");
  playerWorker_->setPosition(108, 434);
  // Mirrors the player's worker; the rival's is used as drawn.
  playerWorker_->setScaleX(-1);
  playerWorker_->setSkin("Skin1");
  playerWorker_->setAnimationByIndex(1, 0, true);
  addChild(playerWorker_);
  rivalWorker_ = engine::SkeletonAnimation::createWithJsonFile("Worker2.json", "Worker2.atlas");
  rivalWorker_->setPosition(538, 434);
  rivalWorker_->setSkin("Skin1");
  rivalWorker_->setAnimationByIndex(1, 0, true);
  addChild(rivalWorker_);

  // The tables and the audience are added after the workers so that they are drawn in front of
  // them.
  addPicture(*this, "Contest_playerTable.png", {146, 397});
  addPicture(*this, "Contest_playerTable.png", {495, 397});
  addPicture(*this, "Contest_Audiance.png", {320, 169});

  // The current factory picks the gift, and both sides stack the same one: factory 3 gives
  // C_Things_3.png.
  const std::string gift = engine::strprintf("C_Things_%d.png", getWhichFactory());
  // The count starts at 1 for the gift that the loop below draws at the top point; the two have to
  // agree.
  player_ =
      Stack{.source = kPlayerSource, .top = kPlayerStack, .count = 1, .sourceSprite = TPSprite::create("")};
  rival_ =
      Stack{.source = kRivalSource, .top = kRivalStack, .count = 1, .sourceSprite = TPSprite::create("")};
  // Goes through pointers so that the members themselves are set up, not copies of them.
  for (Stack* stack : {&player_, &rival_}) {
    addPicture(*this, gift, stack->top);
    stack->sourceSprite->setPosition(stack->source);
    addChild(stack->sourceSprite);
  }
}

void Contest::CreateBars() {
  auto powerBack = addPicture(*this, "ContestProgressBG.png", {326, 170});
  powerBar_ = engine::ProgressTimer::create("ContestProgressFill.png");
  powerBar_->setType(engine::ProgressTimer::Type::Bar);
  // The midpoint on the left edge and a change rate in x alone make the fill grow from left to
  // right at full height.
  powerBar_->setMidpoint({0, 0.5f});
  powerBar_->setBarChangeRate({1, 0});
  powerBar_->setPercentage(0);
  powerBar_->setPosition(powerBack->getContentSize().width / 2, powerBack->getContentSize().height / 2);
  powerBar_->setName("PowerBar");
  powerBack->addChild(powerBar_);
  addPicture(*this, "Contest_TapButton.png", {580, 170});

  // Both bars meet at the versus mark and shrink towards it.
  const auto lifeBar = [this](std::string_view picture, float end, std::string_view name) {
    auto bar = engine::ProgressTimer::create(picture);
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The anchor and the midpoint share one end, so the bar both touches the meeting point and
    // shrinks towards it. For a picture 200 wide at 50 percent, the player's bar (end 1) covers x
    // 220 to 320 and the rival's (end 0) covers 320 to 420.
    bar->setAnchorPoint({end, 0.5f});
    bar->setMidpoint({end, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->setPosition(kBarsAt);
    bar->setName(name);
    addChild(bar);
    return bar;
  };
  playerBar_ = lifeBar("ContestPlayerLife.png", 1, "PlayerBar");
  rivalBar_ = lifeBar("ContestEnemyLife.png", 0, "RivalBar");
  // Added after the bars so that it covers the point where they meet.
  addPicture(*this, "Contest_Versics.png", kBarsAt);
  addText(*this, "You", {249, 956}, kSideStyle)->enableBold();
  addText(*this, "Rival", {394, 956}, kSideStyle)->enableBold();
  // Left empty here because the stake is not drawn yet; ShowAmounts fills in both labels.
  playerAmountLabel_ = addText(*this, "", {90, 954}, kSideStyle);
  playerAmountLabel_->setName("PlayerAmount");
  rivalAmountLabel_ = addText(*this, "", {552, 954}, kSideStyle);
  rivalAmountLabel_->setName("RivalAmount");

  giveUpButton_ = addPicture(*this, "Contest_GiveUPBTN.png", {85, 887});
  giveUpButton_->setName("GiveUp");
  giveUpButton_->setOpacity(kInactive);
  addText(*giveUpButton_, "Give Up", screen_parts::centreOf(*giveUpButton_), kSideStyle);
}

// The labels hold plain text, so this has to be called again after an amount changes.
void Contest::ShowAmounts() {
  playerAmountLabel_->setString(amountText(playerAmount_, stake_));
  rivalAmountLabel_->setString(amountText(rivalAmount_, rivalStake_));
}

void Contest::CreateGiveUP() {
  giveUpPopup_ = engine::Layer::create();
  // Scale 0 hides the finished question; showing it takes a change of scale, with no further
  // building.
  giveUpPopup_->setScale(0);
  giveUpPopup_->setName("GiveUpPopup");
  addChild(giveUpPopup_, kGiveUpDepth);
  screen_parts::addBackdrop(*giveUpPopup_, "PopupBlackscreen.png");
  auto back = addPicture(*giveUpPopup_, "GiveUP_PopupBG.png", {320, 630});
  const engine::Size backSize = back->getContentSize();
  addText(*back, "Quit", {backSize.width / 2, backSize.height - 50},
          {.font = "ARLRDBD.TTF",
           .size = 55,
           .colour = {17, 75, 93, 255},
           .outlineWidth = 4,
           .outline = {255, 255, 255, 255},
           .allowSystemFont = true});
  addText(*back, "Sure You Want To Exit?", screen_parts::centreOf(*back),
          {.font = "ARLRDBD.TTF", .size = 35, .colour = {72, 2, 11, 255}, .allowSystemFont = true});

  const auto button = [this](std::string_view picture, engine::Vec2 at, std::string_view text,
                             engine::Color4B colour, engine::Color4B outline, std::string_view name) {
    // The button is a child of the popup layer, not of the backing picture, so its position is in
    // layer coordinates and it scales with the question. Its text is a child of the button and
    // moves with it.
    auto sprite = addPicture(*giveUpPopup_, picture, at);
    sprite->setName(name);
    addText(*sprite, text, screen_parts::centreOf(*sprite),
            {.font = "ARLRDBD.TTF",
             .size = 35,
             .colour = colour,
             .outlineWidth = 2,
             .outline = outline,
             .allowSystemFont = true});
    return sprite;
  };
  giveUpYes_ = button("GiveUP_YesBTN.png", {453, 528}, "I\u2019m Sure", {255, 255, 255, 255},
                      {221, 0, 0, 255}, "GiveUpYes");
  giveUpNo_ =
      button("GiveUP_NoBTN.png", {195, 528}, "Carry On", {0, 73, 8, 255}, {0, 58, 4, 255}, "GiveUpNo");
}

void Contest::CreateHintPopup() {
  hint_ = addPicture(*this, "HIntPopupBG.png", {430, 817});
  // Flips the bubble together with its children, so the character at x 57 ends up on the right of
  // the text at x 252.
  hint_->setScaleX(-1);
  hint_->setName("ContestHint");
  addPicture(*hint_, "HIntPopupChar.png", {57, 110});
  auto text = addText(*hint_, "Tap On The Screen As Fast As You Can To Beat Your Opponent Rival", {252, 118},
                      {.font = "ARLRDBD.TTF",
                       .size = 35,
                       .box = {180, 105},
                       .colour = {0, 0, 0, 255},
                       .allowSystemFont = true});
  // A second flip cancels the bubble's (-1 times -1 is 1), so the words read the right way round.
  text->setScaleX(-1);
}
