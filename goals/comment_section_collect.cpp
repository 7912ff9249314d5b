// The comment inbox's reward popup: shows the waiting reward and pays it on "HURRAY".
#include "goals/comment_section_collect.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/text.h"
#include "ui/screen_parts.h"
#include "state/contest_comments.h"
#include "state/globals.h"
#include "state/value_converter.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/sounds.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;

// Shows the waiting reward and pays it when the button is tapped. The kind and amount are read
// once while the nodes are built, then the backdrop fades in. The actions running on that backdrop
// double as the busy flag, so taps are ignored during the fade and again from the paying tap until
// the popup removes itself.
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";

}  // namespace

engine::Ref<CommentSectionCollect> CommentSectionCollect::create() { return createScreen<CommentSectionCollect>(); }

bool CommentSectionCollect::init() {
  // Tested before SetUpScreen, so a refused popup has built no nodes.
  if (!isCommentRewardWaiting()) {
    engine::logWarning("goals", "CommentSectionCollect: no comment reward waits; nothing to show");
    return false;
  }
  // Kept in a member because the icon effect still needs the kind after the payment has cleared
  // the reward's mark.
  kind_ = getCommentRewardKind();
  amount_ = getCommentRewardAmount();
  SetUpScreen({.className = className(), .swallowTouches = true, .startVocal = false});
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  backdrop_->setOpacity(0);
  auto inner = engine::Layer::create();
  addChild(inner, 1);
  addPicture(*inner, "CongratsPopup_BG.png", {315, 610});
  auto title = addText(*inner, "CONGRATS SANTA", {312, 875},
                       {.font = kFont, .size = 75, .box = {450, 70}, .colour = {118, 63, 18, 255}});
  title->enableOutline({255, 229, 114, 255}, 3);
  addPicture(*inner, "PopupCloseBTN.png", screen_parts::kParked, 1);

  reward_ = addPicture(*inner, engine::strprintf("InsufficientPopup_Item_%d_Grp.png", currencyIndex(kind_)),
                       {312, 751}, 1);
  // The texts hang from the picture's lower edge. A picture 100 high has its edge at 701, so the
  // first line's top is at 691 and the amount's at 691 - 100 - 20 = 571.
  const float rewardBottom = reward_->getPositionY() - reward_->getContentSize().height / 2;
  auto got = addText(*inner, "You Got A Reward!!", {312, rewardBottom - 10},
                     {.font = "arialbd_2.ttf", .size = 45, .box = {400, 100}, .colour = {67, 14, 33, 255}});
  got->setAnchorPoint({0.5f, 1});
  amountLabel_ = addText(*inner, valueConverter(amount_, false), {312, got->getPositionY() - 100 - 20},
                         {.font = "arialbd_2.ttf", .size = 75, .colour = {0, 183, 0, 255}});
  amountLabel_->setAnchorPoint({0.5f, 1});

  hurray_ = addPicture(*inner, "CongratsPopup_Button.png", {306, 379}, 1);
  auto hurrayText = addText(*hurray_, "HURRAY", screen_parts::centreOf(*hurray_), {.font = kFont, .size = 40});
  hurrayText->enableOutline({14, 123, 5, 255}, 3);
  ShowPopup();
  return true;
}

void CommentSectionCollect::ShowPopup() {
  using namespace engine;
  if (touchListener()) touchListener()->setSwallowTouches(true);
  backdrop_->runAction(Sequence::create(FadeIn::create(0.1), DelayTime::create(0.2)));
}

void CommentSectionCollect::HidePopup() {
  using namespace engine;
  // Runs on the backdrop so that isBusy stays true until removal and a second tap cannot pay
  // again.
  backdrop_->runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { removeFromParent(); })));
}

bool CommentSectionCollect::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  ScreenLayer::onTouchesBegan(touch);
  if (isBusy() || !isTapped(hurray_.get(), touch.getLocation(), false)) return true;
  TapEffect(hurray_.get());
  TapSound();
  // Paid here, with the reward's mark cleared in the same saved change; the icons only show the way.
  if (CollectCommentReward()) isCoinStringChange = true;
  // The picture's position is in its layer's coordinates; going through world space turns it into
  // this popup's, where the effect starts.
  const Vec2 from = convertToNodeSpace(reward_->getParent()->convertToWorldSpace(reward_->getPosition()));
  ItemGotoPanelEffect(this, kind_, 0, from);
  backdrop_->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] { HidePopup(); })));
  return true;
}
