// The tutorial overlay: its fourteen steps, placing the hole and the bubble, the taps that pass through
// the hole and the speech steps that a tap anywhere moves on.
#include "playscreen/playarea_hint.h"

#include <array>
#include <string>
#include <utility>

#include "engine/actions.h"
#include "engine/director.h"
#include "state/globals.h"
#include "ui/sounds.h"
#include "ui/spotlight.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// One step: its text and, for a highlight step, the hole's scale and screen position. A speech step
// has scale 0 (no hole) and stands at (W/2, H/2 + 200).
struct StepPlan {
  std::string_view text;
  float scaleX = 0;
  float scaleY = 0;
  float x = 0;
  float y = 0;
  // The hole stands at the window's middle rather than at x.
  bool centredX = false;

  bool isSpeech() const { return scaleX == 0; }
};

constexpr std::array<StepPlan, PlayareaHint::kStepCount> kSteps{{
    {"Hey, Let's Run A Parcelworks Together To Earn Lots Of Money."},
    {"Come On, Let's Start-Up."},
    {"Tap On The 1st Floor To Start Manufacturing", 1.55f, 0.82f, 260, 948},
    {"Upgrade The Floor To Increase The Profit & Manufacturing Speed", 1.2f, 0.54f, 412, 796},
    {"Tap To Restart The Manufacturing", 1.9f, 0.88f, 253, 945},
    {"Tap To Upgrade The Lift Storage Capacity", 0.75f, 0.6f, 573, 260},
    {"Tap To Upgrade The Factory Storage Capacity", 0.75f, 0.6f, 61, 408},
    {"Tap To Upgrade", 1.5f, 0.7f, 0, 325, true},
    {"Tap To Close", 0.38f, 0.35f, 600, 841},
    {"Tap To Upgrade", 1.5f, 0.7f, 0, 325, true},
    {"Tap To Close", 0.38f, 0.35f, 600, 841},
    {"Now You're All Set To Run This Parcelworks."},
    {"Unlock & Upgrade All The Floor To Get More Revenue."},
    {"I'll Come Back Whenever You Need Me. All The Best."},
}};

// What a control's report does on a highlight step: the overlay hides and, unless kNoNext, the next
// step shows after the delay. Other steps ignore reports.
constexpr int kNoNext = -1;
struct Report {
  int step;
  int next;
  float delaySeconds;
};
constexpr std::array<Report, 9> kReports{{
    {2, 3, 7},
    {3, 4, 2},
    {4, 5, 2},
    {5, kNoNext, 0},
    {6, kNoNext, 0},
    {7, 8, 1},
    {8, kNoNext, 0},
    {9, 10, 1},
    {10, kNoNext, 0},
}};

constexpr int kLastStep = PlayareaHint::kStepCount - 1;
constexpr int kSantaTrack = 1;
constexpr float kSpeechRaise = 200;
constexpr float kFirstSpeechBusySeconds = 2;
constexpr float kSpeechBusySeconds = 1;
// After a tap on a speech step.
constexpr float kTapBusySeconds = 0.3f;
constexpr float kShrinkSeconds = 0.25f;
constexpr float kNextSpeechDelaySeconds = 0.5f;
// The last tap: the overlay leaves the screen this long after it.
constexpr float kEndSeconds = 0.5f;
// The tap inside the hole: how long touches pass, then a quiet tail.
constexpr float kPassThroughSeconds = 0.3f;
constexpr float kPassThroughTailSeconds = 1.5f;
// The bubble beside the hole: left of x 121 it hangs to the right, right of x 529 to the left, above
// y 221 below the hole.
constexpr float kLeftEdge = 121;
constexpr float kRightEdge = 529;
constexpr float kLowEdge = 221;
constexpr float kBubbleSideGap = 20;
constexpr float kBubbleBelowGap = 40;

const StepPlan* planOf(int step) {
  if (step < 0 || step >= PlayareaHint::kStepCount) return nullptr;
  return &kSteps[static_cast<std::size_t>(step)];
}

}  // namespace

PlayareaPopupMaker PlayareaHint::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return PlayareaHint::create(); };
  return maker;
}

bool PlayareaHint::init() {
  using namespace engine;
  SetUpScreen({.className = "PlayareaHint", .swallowTouches = true});
  const Size win = Director::instance().getWinSize();
  const Vec2 centre{win.width / 2, win.height / 2};

  Spotlight spot = AddSpotlight(*this, kGlobalZ);
  clipper_ = std::move(spot.clipper);
  backdrop_ = std::move(spot.dim);
  square_ = std::move(spot.hole);
  square_->setScale(0);

  frame_ = TPSprite::create("Hint_SqureBorder.png");
  frame_->setPosition(centre);
  frame_->setScale(0);
  frame_->setGlobalZOrder(kGlobalZ);
  addChild(frame_);

  bubble_ = TPSprite::create("HIntPopupBG1.png");
  bubble_->setAnchorPoint({0.5f, 0});
  bubble_->setPosition(frame_->getPositionX(), frame_->getPositionY() + frame_->getBoundingBox().size.height / 2);
  bubble_->setGlobalZOrder(kGlobalZ);
  addChild(bubble_);

  santa_ = SkeletonAnimation::createWithJsonFile("Santa Hint2.json", "Santa Hint2.atlas");
  santa_->setPosition(74.5f, -17);
  santa_->setScale(0.88f);
  santa_->setGlobalZOrder(kGlobalZ);
  santa_->setAnimation(kSantaTrack, "Idle_EB", true);
  bubble_->addChild(santa_);

  label_ = LabelCreate(bubble_.get(), "", "ARLRDBD.TTF", {255.5f, 85.5f}, 32, {195, 127}, Label::Overflow::Shrink,
                       TextHAlign::Center, TextVAlign::Center, {0, 0, 0, 255}, false);
  label_->setGlobalZOrder(kGlobalZ);

  setVisible(false);
  return true;
}

void PlayareaHint::ShowHint(int step, float delaySeconds, bool /*flag*/) {
  using namespace engine;
  step_ = step;
  runAction(Sequence::create(DelayTime::create(delaySeconds), CallFunc::create([this] { Talk(); }), Show::create()));
  const StepPlan* plan = planOf(step);
  if (plan == nullptr) return;
  if (plan->isSpeech()) {
    backdrop_->stopAllActions();
    backdrop_->runAction(DelayTime::create(step == 0 ? kFirstSpeechBusySeconds : kSpeechBusySeconds));
    const Size win = Director::instance().getWinSize();
    ShowSingleHint(0, 0, plan->text, {win.width / 2, win.height / 2 + kSpeechRaise});
    return;
  }
  const float x = plan->centredX ? Director::instance().getWinSize().width / 2 : plan->x;
  ShowSingleHint(plan->scaleX, plan->scaleY, plan->text, {x, plan->y});
}

void PlayareaHint::ShowSingleHint(float scaleX, float scaleY, std::string_view text, engine::Vec2 position) {
  square_->setScale(scaleX, scaleY);
  square_->setPosition(position);
  frame_->setScale(scaleX, scaleY);
  frame_->setPosition(position);
  label_->setString(MultiLanguage(std::string(text)));

  const engine::Rect box = square_->getBoundingBox();
  if (position.x < kLeftEdge) {
    bubble_->setAnchorPoint({0, 0.5f});
    bubble_->setPosition(box.maxX() + kBubbleSideGap, box.midY());
  } else if (position.x > kRightEdge) {
    bubble_->setAnchorPoint({1, 0.5f});
    bubble_->setPosition(box.minX() - kBubbleSideGap, box.midY());
  } else if (position.y > kLowEdge) {
    bubble_->setAnchorPoint({0.5f, 1});
    bubble_->setPosition(box.midX(), box.minY() - kBubbleBelowGap);
  }
}

void PlayareaHint::TapCallBack() {
  // A step that is not on screen yet cannot have been acted on. Touches pass for a moment after a tap
  // in the hole, so a quick second tap on the same control would otherwise skip the step it asked for.
  if (!isVisible()) return;
  for (const Report& report : kReports) {
    if (report.step != step_) continue;
    setVisible(false);
    // Without a next step the capacity popup, or the play screen once the popup closes, goes on.
    if (report.next != kNoNext) ShowHint(report.next, report.delaySeconds, false);
    return;
  }
}

bool PlayareaHint::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  if (!isVisible() || isBusy()) return true;
  if (square_->getScaleX() != 0 && square_->getBoundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) {
    // Read by the dispatcher after this handler returns, so this very touch reaches the control.
    touchListener()->setSwallowTouches(false);
    runAction(Sequence::create(DelayTime::create(kPassThroughSeconds),
                               CallFunc::create([this] { touchListener()->setSwallowTouches(true); }),
                               DelayTime::create(kPassThroughTailSeconds)));
    return true;
  }
  const StepPlan* plan = planOf(step_);
  if (plan != nullptr && plan->isSpeech()) LeaveSpeechStep();
  return true;
}

bool PlayareaHint::isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

void PlayareaHint::Talk() {
  santa_->setAnimation(kSantaTrack, "Lipsing", false);
  santa_->addAnimation(kSantaTrack, "Lipsing", false);
  santa_->addAnimation(kSantaTrack, "Lipsing", false);
  santa_->addAnimation(kSantaTrack, "Idle_EB", true);
}

void PlayareaHint::LeaveSpeechStep() {
  using namespace engine;
  TapSound();
  backdrop_->runAction(DelayTime::create(kTapBusySeconds));
  if (step_ == kLastStep) {
    isHintPlayareaRunning = false;
    runAction(Sequence::create(ScaleTo::create(kShrinkSeconds, 0), Hide::create(),
                               DelayTime::create(kEndSeconds - kShrinkSeconds), RemoveSelf::create()));
    return;
  }
  const int next = step_ + 1;
  runAction(Sequence::create(ScaleTo::create(kShrinkSeconds, 0), CallFunc::create([this, next] {
                               setVisible(false);
                               ShowHint(next, kNextSpeechDelaySeconds, false);
                             }),
                             ScaleTo::create(0, 1)));
}
