// Walk-through spotlight: building the overlay, placing each step and passing the hole's tap through.
#include "ui/walk_through_hint.h"

#include <utility>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ui/screen_parts.h"
#include "ui/spotlight.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// Given to each node separately, including the Santa and label inside the popup, so that no part
// of the overlay relies on its parent's value.
constexpr float kGlobalZ = 10;
constexpr float kSantaScale = 0.86f;
constexpr float kLeftEdgeLimit = 70;
constexpr float kPopupInset = 5;
constexpr float kContestGrowth = 10;
constexpr float kContestRaise = 25;

// Scales a picture so that its box becomes size; a picture without size keeps its scale.
void scaleToSize(engine::Node& node, engine::Size size) {
  // Scales are worked out from the unscaled content size, so repeated steps replace the old scale
  // and do not compound it: a picture 100 wide asked to be 150 gets 1.5. The checks prevent a
  // division by zero, separately for each axis.
  const engine::Size content = node.getContentSize();
  if (content.width > 0) node.setScaleX(size.width / content.width);
  if (content.height > 0) node.setScaleY(size.height / content.height);
}

}  // namespace

bool WalkThroughHint::init() {
  using namespace engine;
  SetUpScreen({.className = "WalkThroughHint", .swallowTouches = true});
  const Size win = Director::instance().getWinSize();
  const Vec2 centre{win.width / 2, win.height / 2};

  Spotlight spot = AddSpotlight(*this, kGlobalZ);
  clipper_ = std::move(spot.clipper);
  dim_ = std::move(spot.dim);
  hole_ = std::move(spot.hole);
  // Until the first step calls frameHole, the tap test uses the picture's own size.
  holeSize_ = hole_->getContentSize();

  border_ = TPSprite::create("Hint_SqureBorder.png");
  border_->setPosition(centre);
  border_->setGlobalZOrder(kGlobalZ);
  addChild(border_);

  popup_ = TPSprite::create("HIntPopupBG.png");
  // The popup hangs from a point three quarters along its bottom edge, so most of it lies to the
  // left. Flips turn about this same point, which is why placePopup only has to move the point.
  popup_->setAnchorPoint({0.75f, 0});
  popup_->setPosition(border_->getPositionX(),
                      border_->getPositionY() + border_->getBoundingBox().size.height / 2);
  popup_->setGlobalZOrder(kGlobalZ);
  addChild(popup_);

  santa_ = SkeletonAnimation::createWithJsonFile("Santa Hint2.json", "Santa Hint2.atlas");
  santa_->setPosition(77, 12);
  santa_->setScale(kSantaScale);
  santa_->setGlobalZOrder(kGlobalZ);
  santa_->setAnimation(1, "Idle_EB", true);
  popup_->addChild(santa_);

  label_ = LabelCreate(popup_.get(), MultiLanguage("Check Hint Text For Horizontaly Flip"), "ARLRDBD.TTF",
                       {252, 118}, 35, {180, 105}, Label::Overflow::Shrink, TextHAlign::Center,
                       TextVAlign::Center, {0, 0, 0, 255}, false);
  label_->setGlobalZOrder(kGlobalZ);
  return true;
}

void WalkThroughHint::ShowM3PopupHint(engine::Node* parent, engine::Node* target, std::string_view text) {
  show(parent, target, text, Variant::StaffOrShop, false);
}

void WalkThroughHint::ShowBDPPopupHint(engine::Node* parent, engine::Node* target, std::string_view text) {
  show(parent, target, text, Variant::StaffOrShop, false);
}

void WalkThroughHint::ShowContestEntryHint(engine::Node* parent, engine::Node* target, std::string_view text,
                                           bool raised) {
  show(parent, target, text, Variant::ContestEntry, raised);
}

void WalkThroughHint::HideWalkThrough() { setVisible(false); }

void WalkThroughHint::show(engine::Node* parent, engine::Node* target, std::string_view text, Variant variant,
                           bool raised) {
  if (parent == nullptr || target == nullptr) {
    engine::logWarning("ui", "walk-through step without a screen or a target ignored");
    return;
  }
  // The result is in parent's space but is used for children of the overlay, so the overlay must
  // share parent's origin and scale.
  const engine::Vec2 point = screen_parts::positionIn(*parent, *target);

  engine::Size size = target->getBoundingBox().size;
  engine::Vec2 holeAt = point;
  if (variant == Variant::ContestEntry) {
    // The growth is split over both sides: an 80 x 60 control gets a 90 x 70 hole, 5 wider on each
    // side.
    size = {size.width + kContestGrowth, size.height + kContestGrowth};
    if (raised) holeAt.y += kContestRaise;
  }
  frameHole(holeAt, size);

  label_->setString(text);
  // Replaces whatever track 1 is playing, then queues behind it: the talking animation runs twice
  // and the idle one loops until the next step.
  santa_->setAnimation(1, "Lipsing", false);
  santa_->addAnimation(1, "Lipsing", false);
  santa_->addAnimation(1, "Idle_EB", true);

  // Must follow frameHole, because the placement reads the border's position and holeSize_.
  placePopup(point, variant);
  setVisible(true);
}

void WalkThroughHint::frameHole(engine::Vec2 position, engine::Size size) {
  holeSize_ = size;
  hole_->setPosition(position);
  scaleToSize(*hole_, size);
  border_->setPosition(position);
  scaleToSize(*border_, size);
}

void WalkThroughHint::placePopup(engine::Vec2 targetPoint, Variant variant) {
  const float windowWidth = engine::Director::instance().getWinSize().width;
  const float bx = border_->getPositionX();
  const float by = border_->getPositionY();
  const float bw = holeSize_.width;
  const float bh = holeSize_.height;
  const bool leftHalf = targetPoint.x < windowWidth / 2;

  float x = bx;
  // A negative x scale swings the popup's long side to the right, into the screen. A target
  // exactly at the middle counts as the right half.
  if (leftHalf) {
    // Mirrored towards the right; the label is mirrored back so that it still reads normally.
    popup_->setScaleX(-1);
    label_->setScaleX(-1);
    if (variant == Variant::StaffOrShop) {
      popup_->setScaleY(-1);
      label_->setScaleY(-1);
      // The second flip cancels the popup's, keeping Santa upright; his y changes because the
      // popup's vertical axis now runs downwards.
      santa_->setScaleY(-kSantaScale);
      santa_->setPosition(75, 215);
    }
    // Close to the edge the popup hangs from the hole's far side, 5 inside it: centre 50 and width
    // 80 give 50 + 40 - 5 = 85.
    if (targetPoint.x < kLeftEdgeLimit) x = bx + bw / 2 - kPopupInset;
  } else {
    // In a window 640 wide the limit is 440 for staff or shop and 540 for a contest entry.
    const float rightEdgeLimit = windowWidth - (variant == Variant::StaffOrShop ? 200.0f : 100.0f);
    if (targetPoint.x > rightEdgeLimit) x = bx - bw / 2 + kPopupInset;
  }

  float y = by - bh / 2;
  // With by 300 and bh 70, a contest popup sits at 335 on the left and 310 on the right; the other
  // variant uses 265.
  if (variant == Variant::ContestEntry) y = leftHalf ? by + bh / 2 : by + bh / 2 - kContestRaise;
  popup_->setPosition(x, y);
}

bool WalkThroughHint::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  if (!isVisible()) return false;
  // Brings the tap into the space of the hole's position, as the hole is a child of this overlay.
  const engine::Vec2 local = convertToNodeSpace(touch.getLocation());
  const engine::Vec2 centre = hole_->getPosition();
  const bool inHole =
      local.x >= centre.x - holeSize_.width / 2 && local.x <= centre.x + holeSize_.width / 2 &&
      local.y >= centre.y - holeSize_.height / 2 && local.y <= centre.y + holeSize_.height / 2;
  // Claimed while swallowing is still on, so the tap stops here and the step stays visible.
  if (!inHole) return true;
  // Read by the dispatcher after this handler returns, so this very touch goes on to the control.
  touchListener()->setSwallowTouches(false);
  setVisible(false);
  engine::TouchListener* listener = touchListener();
  // Swallowing returns only after a short delay, once this touch has been passed on; restoring it
  // at once would block the tap. Without the restore, later steps would let outside taps through.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.01), engine::CallFunc::create([listener] {
                                       listener->setSwallowTouches(true);
                                     }),
                                     engine::DelayTime::create(0.15)));
  return true;
}
