// Santa hint overlay: timed entrance and the reading lock.
#include "ui/santa_hint.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/store.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// Builds an overlay whose entrance is staged by delays and whose closing is locked by an action on
// an invisible node. init creates the pieces and starts the entrance; ShowHint, which needs the
// label and timer from init, sets the sentence and starts the lock; a touch then checks the lock.
// From opening, the backdrop fades at 1.0 to 1.5 s, Santa slides at 1.4 to 2.0 s and the bubble
// grows at 2.2 to 2.5 s.
constexpr float kGlobalZ = 1;

constexpr auto kTexts = std::to_array<std::string_view>({
    "This flying reward will collect coins or diamonds for you.",
    "Here's the showcase of the factories.\n Buy new factory to become more famous.",
    "Hey, Breakthroughs Will Trace The Progress Of Your Factory",
    "ATM Will Give You Frequent Rewards. Get Them Regularly.",
    "You're Daily Missions Are On The Go. Let's See What's The Current Mission.",
    "Appreciate The Good Comment & Block The Bad Comments.",
    "There's An Issue In The Manufacturing. Tap Tap To Solve The Problem.",
});
// Only the count is checked; two swapped texts would still compile. The enum value is the index,
// so ATM (3) takes the fourth text.
static_assert(kTexts.size() == kSantaHintTypeCount, "one text per hint type, in the enum's order");

}  // namespace

const std::array<std::string_view, kSantaHintTypeCount> SantaHint::kHintTexts = kTexts;

void SantaHint::ShowOnce(engine::Node& parent, std::string_view seenKey, SantaHintType type) {
  if (engine::store().getBool(seenKey)) return;
  // The key is stored before the hint is built, so a failed create also uses up the one showing.
  engine::store().setBool(seenKey, true);
  engine::store().flush();
  if (const engine::Ref<SantaHint> hint = create()) {
    parent.addChild(hint, kDepth);
    hint->ShowHint(type, 0);
  }
}

bool SantaHint::init() {
  using namespace engine;
  SetUpScreen({.className = "SantaHint", .swallowTouches = true});
  const Size win = Director::instance().getWinSize();

  background_ = TPSprite::create("Complete_PopupBg.png");
  background_->setPosition(win.width / 2, win.height / 2);
  background_->setScale(1.5f);
  background_->setGlobalZOrder(kGlobalZ);
  background_->setOpacity(0);
  addChild(background_);
  // The fade stops at 190 of 255, about 75 %, so the screen below stays dimly visible.
  background_->runAction(Sequence::create(DelayTime::create(1.0), FadeTo::create(0.5, 190)));

  santa_ = SkeletonAnimation::createWithJsonFile("Santa Hint.json", "Santa Hint.atlas");
  santa_->setPosition(1109, -35);
  santa_->setScaleX(-1);
  santa_->setRotation(-18);
  santa_->setGlobalZOrder(kGlobalZ);
  santa_->setAnimation(1, "Idle_EB", true);
  addChild(santa_);
  // The callback belongs to an action on Santa's own node, so a plain pointer is enough; a counted
  // reference would make the node keep itself alive.
  SkeletonAnimation* santa = santa_.get();
  santa_->runAction(
      Sequence::create(DelayTime::create(1.4), MoveBy::create(0.6, {-500, 0}), CallFunc::create([santa] {
                         // setAnimation replaces the idle loop on track 1; the other two queue
                         // behind it, giving two greetings and then idling for good.
                         santa->setAnimation(1, "Hi", false);
                         santa->addAnimation(1, "Hi", false);
                         santa->addAnimation(1, "Idle_EB", true);
                       })));

  bubble_ = TPSprite::create("ThinkingSanta.png");
  bubble_->setPosition(427, 249);
  bubble_->setAnchorPoint({1, 0.5f});
  bubble_->setGlobalZOrder(kGlobalZ);
  bubble_->setScale(0);
  addChild(bubble_);
  bubble_->runAction(
      Sequence::create(DelayTime::create(2.2), EaseBackOut::create(ScaleTo::create(0.3, 1.0f))));

  label_ = Label::createWithSystemFont(MultiLanguage("Here, you can see the band reviews from the audience."),
                                       Label::kDefaultSystemFont, 60, {330, 130}, TextHAlign::Center,
                                       TextVAlign::Center);
  label_->setPosition(180, 74);
  label_->setTextColor({0, 0, 0, 255});
  label_->setOverflow(Label::Overflow::Shrink);
  label_->setGlobalZOrder(kGlobalZ);
  // As a child of the bubble, the label grows with it from scale 0.
  bubble_->addChild(label_);

  timer_ = Node::create();
  timer_->setVisible(false);
  addChild(timer_);
  return true;
}

void SantaHint::ShowHint(SantaHintType type, float /*delaySeconds*/) {
  // Count has no text.
  if (type == SantaHintType::Count) return;
  type_ = type;
  label_->setString(kHintTexts[static_cast<std::size_t>(type)]);
  timer_->stopAllActions();
  // isReading only asks whether the timer node has a running action, so any other action put on
  // this node would prolong the lock.
  timer_->runAction(engine::DelayTime::create(kReadingSeconds));
}

bool SantaHint::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  // Removal may free this hint, so no member is used after it. Before the first ShowHint no lock
  // runs and a tap closes at once.
  if (isVisible() && !isReading()) removeFromParent();
  return true;
}
