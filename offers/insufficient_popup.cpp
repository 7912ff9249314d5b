// The not-enough popup: its three variants, the entry and exit, and the store road to the shop.
#include "offers/insufficient_popup.h"

#include <string>
#include <utility>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;
using screen_parts::centreOf;

// Tells the player which currency is short and offers two ways out: the store button, which leads
// to the diamond shop, and the close button, which only dismisses the popup. create checks its
// arguments, attaches the popup to its parent and calls ShowPopup, which fills the nodes with the
// texts init has translated. Both exits run as timed actions on backdrop_, and onTouchesBegan
// refuses taps while such an action runs, so the first tap decides. On the store road ShopStep
// removes either this popup or the one it is stacked on.
struct VariantText {
  const char* title;
  const char* message;
  const char* store;
};

// By variant, in the order of InsufficientPopup::Variant.
constexpr auto kVariantTexts = std::to_array<VariantText>({
    {"Insufficient Ticket", "Sorry! You Don't Have Enough Ticket To Continue This Purchase.", "Store"},
    {"Insufficient Diamond", "Sorry! You Don't Have Enough Diamond To Continue This Purchase.", "Shop"},
    {"Insufficient Money", "Sorry! You Don't Have Enough Money To Continue The Purchase.", "Shop"},
});
// Checks the number of rows but not their order: a new variant needs its row at the same place as
// in the enum, and its two numbered pictures.
static_assert(kVariantTexts.size() == InsufficientPopup::kVariantCount, "one text row per variant");

constexpr float kBackdropStretchX = 1.4f;
constexpr double kFadeInSeconds = 0.1;
constexpr double kEntryWaitSeconds = 0.2;
constexpr double kGrowSeconds = 0.3;
constexpr double kStoreWaitSeconds = 0.3;
constexpr double kCloseWaitSeconds = 0.4;
constexpr double kFadeOutSeconds = 0.1;
constexpr double kShrinkWaitSeconds = 0.1;
constexpr double kShrinkSeconds = 0.3;

std::size_t at(InsufficientPopup::Variant v) {
  return static_cast<std::size_t>(InsufficientPopup::variantIndex(v));
}

}  // namespace

InsufficientPopup* InsufficientPopup::create(engine::Node* parent, int depth, int tag, Variant variant,
                                             BeforeStackedPopupCloses beforeStackedPopupCloses) {
  if (parent == nullptr) {
    engine::logWarning("offers", "InsufficientPopup: no parent to open on; nothing opened");
    return nullptr;
  }
  // Count is the number of variants and not one of them; as an index it would point past the end
  // of texts_.
  if (variant == Variant::Count) {
    engine::logWarning("offers", engine::strprintf("InsufficientPopup: no variant %d; nothing opened",
                                                   variantIndex(variant)));
    return nullptr;
  }
  const engine::Ref<InsufficientPopup> popup = createScreen<InsufficientPopup>();
  if (!popup) return nullptr;
  // Stored before the popup is shown, so it is in place by the time the store button can be
  // tapped.
  popup->beforeStackedPopupCloses_ = std::move(beforeStackedPopupCloses);
  if (tag == engine::Node::kNoTag) {
    parent->addChild(popup, depth);
  } else {
    parent->addChild(popup, depth, tag);
  }
  popup->ShowPopup(variant);
  // The local reference ends here, so the caller's pointer is good only while something else,
  // normally the parent, keeps the popup.
  return popup.get();
}

bool InsufficientPopup::init() {
  using engine::Vec2;
  SetUpScreen({.className = className(), .swallowTouches = false, .startVocal = false});
  const Vec2 centre = screen_parts::windowCentre();
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  backdrop_->setOpacity(0);
  backdrop_->setScaleX(kBackdropStretchX);

  panel_ = engine::Layer::create();
  panel_->setScale(0);
  addChild(panel_, 1);
  auto background = addPicture(*panel_, "InsufficientPopup_BG.png", centre);
  const engine::Size bg = background->getContentSize();
  const Vec2 top{centre.x, centre.y + bg.height / 2};
  closeButton_ = addPicture(*panel_, "PopupCloseBTN.png", {centre.x + bg.width / 2 - 30, top.y - 30}, 2);
  auto plate = addPicture(*panel_, "InsufficientPopup_TitleBG.png", {centre.x, top.y - 10}, 1);
  // Title, group picture, message and the store button's icon and text get their content in
  // ShowPopup, once the variant is known.
  title_ = addText(*plate, "", centreOf(*plate), {.size = 50, .box = {332, 50}});
  group_ = addPicture(*panel_, "", {centre.x, centre.y + 60}, 1);
  message_ = addText(*panel_, "", {centre.x, centre.y - 70}, {.size = 40, .box = {500, 100}});
  storeButton_ = addPicture(*panel_, "InsufficientPopup_ButtonStore.png", {centre.x, centre.y - bg.height / 2 + 70}, 1);
  const engine::Size button = storeButton_->getContentSize();
  storeIcon_ = addPicture(*storeButton_, "", {35, button.height / 2}, 1);
  storeIcon_->setScale(0.5f);
  storeText_ = addText(*storeButton_, "", {button.width * 0.6f, button.height / 2},
                       {.font = "BD_Cartoon_Shout_0.ttf", .size = 35});
  closeButton_->setName("InsufficientClose");
  storeButton_->setName("StoreButton");
  // Every variant is translated once here, so ShowPopup only has to pick a row.
  for (std::size_t k = 0; k < kVariantTexts.size(); ++k) {
    const VariantText& row = kVariantTexts[k];
    texts_[k] = {MultiLanguage(row.title), MultiLanguage(row.message), MultiLanguage(row.store)};
  }
  return true;
}

void InsufficientPopup::ShowPopup(Variant variant) {
  using namespace engine;
  variant_ = variant;
  const Texts& texts = texts_[at(variant)];
  // The number selects both pictures: Diamond is 1, which gives InsufficientPopup_Item_1_Grp.png
  // for the group and InsufficientPopup_Item_1.png for the store button.
  const int n = variantIndex(variant);
  TPSprite::setTPTexture(group_.get(), strprintf("InsufficientPopup_Item_%d_Grp.png", n));
  TPSprite::setTPTexture(storeIcon_.get(), strprintf("InsufficientPopup_Item_%d.png", n));
  message_->setString(texts.message);
  title_->setString(texts.title);
  storeText_->setString(texts.store);

  if (touchListener()) touchListener()->setSwallowTouches(true);
  // These actions also lock the buttons: taps count from 0.3 s on, while the panel goes on growing
  // until 0.5 s.
  backdrop_->runAction(Sequence::create(FadeIn::create(kFadeInSeconds), DelayTime::create(kEntryWaitSeconds)));
  panel_->setScale(0);
  panel_->runAction(Sequence::create(DelayTime::create(kEntryWaitSeconds), CallFunc::create([] { PopupOpenSound(); }),
                                     EaseBackOut::create(ScaleTo::create(kGrowSeconds, 1))));
}

bool InsufficientPopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  if (backdrop_->getNumberOfRunningActions() > 0) return true;
  const engine::Vec2 point = touch.getLocation();
  if (isTapped(storeButton_.get(), point, false)) {
    tapFeedback(storeButton_.get());
    HidePopup();
  } else if (isTapped(closeButton_.get(), point, false)) {
    tapFeedback(closeButton_.get());
    CloseTapped();
  }
  return true;
}

void InsufficientPopup::HidePopup() {
  using namespace engine;
  // Because the wait runs on backdrop_, it also keeps a second tap from starting the store road or
  // the close again.
  backdrop_->runAction(
      Sequence::create(DelayTime::create(kStoreWaitSeconds), CallFunc::create([this] { ShopStep(); })));
}

void InsufficientPopup::ShopStep() {
  Playarea* playarea = Playarea::FindFrom(this);
  // Without a play screen there is no shop to open. The backdrop's sequence ends with this call,
  // so the popup then takes taps again.
  if (playarea == nullptr) return;
  // Taken before the play screen is called, so the choice below rests on where the popup stood
  // before those calls.
  engine::Node* parent = getParent();
  playarea->PopupCloseCallBack();
  playarea->OpenDiamondShop();
  if (parent == playarea) {
    removeFromParent();
    return;
  }
  // Stacked on another popup of the play screen: that popup goes too, after it settled what it owes.
  if (beforeStackedPopupCloses_) {
    // Moved to a local so that the function lives until its call returns, even if settling removes
    // this popup and its members.
    const BeforeStackedPopupCloses settle = std::move(beforeStackedPopupCloses_);
    settle();
  }
  // This popup goes along as a child of the removed one, so no member may be used after this line.
  parent->removeFromParent();
}

void InsufficientPopup::CloseTapped() {
  using namespace engine;
  // The panel has shrunk away by 0.4 s, when the backdrop starts its 0.1 s fade; touches stay
  // swallowed until the removal at 0.5 s. beforeStackedPopupCloses_ is not called on this road,
  // because a popup underneath stays open.
  backdrop_->runAction(Sequence::create(DelayTime::create(kCloseWaitSeconds), FadeOut::create(kFadeOutSeconds),
                                        CallFunc::create([this] {
                                          if (touchListener()) touchListener()->setSwallowTouches(false);
                                          removeFromParent();
                                        })));
  panel_->runAction(Sequence::create(DelayTime::create(kShrinkWaitSeconds), CallFunc::create([] { PopupCloseSound(); }),
                                     EaseBackOut::create(ScaleTo::create(kShrinkSeconds, 0))));
}
