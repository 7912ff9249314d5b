// The loading overlay's set-up.
#include "ui/loading_screen.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "state/globals.h"
#include "ui/tp_sprite.h"

namespace {

// Puts together a covering layer of title, bar and labels whose motion runs on timed actions
// alone. init places the background and title, then the bar and the labels, and installs the input
// listeners last. The bar and the dots start moving as soon as they are built, and nothing here
// feeds them real loading progress.
constexpr float kOverlayGlobalZ = 10;
constexpr float kTabletBackgroundScaleX = 1.6f;
constexpr double kDotStepSeconds = 0.5;
constexpr float kLabelY = 339;
constexpr engine::Color4B kWhite{255, 255, 255, 255};

engine::Ref<engine::Label> makeLabel(std::string_view text, engine::Vec2 anchor, engine::TextHAlign alignment) {
  auto label = engine::Label::createWithTTF(text, "comicbd_0.ttf", 44, {}, alignment, engine::TextVAlign::Center);
  label->setTextColor(kWhite);
  label->enableGlow(kWhite);
  label->setAnchorPoint(anchor);
  label->setGlobalZOrder(kOverlayGlobalZ);
  return label;
}

}  // namespace

engine::Ref<LoadingScreen> LoadingScreen::create() { return createScreen<LoadingScreen>(); }

bool LoadingScreen::init() {
  ReportScreen(className());
  const engine::Size win = engine::Director::instance().getWinSize();

  auto background = TPSprite::create("LS_BG.png");
  background->setPosition(win.width / 2, win.height / 2);
  background->setGlobalZOrder(kOverlayGlobalZ);
  if (isIpad) background->setScaleX(kTabletBackgroundScaleX);
  addChild(background);
  // The members are weak references, so addChild is what keeps a node alive once the local
  // reference goes out of scope.
  background_ = background;

  auto titleSprite = TPSprite::create("MS_Title_IOS.png");
  titleSprite->setPosition(win.width / 2, 729);
  titleSprite->setGlobalZOrder(kOverlayGlobalZ);
  addChild(titleSprite);
  title_ = titleSprite;

  addProgressBar();
  addLabels();

  // The Back key does nothing here; the swallowing listener keeps taps from the screens below.
  InstallKeyBack();
  InstallTouchListener(true);
  return true;
}

void LoadingScreen::addProgressBar() {
  const engine::Size win = engine::Director::instance().getWinSize();
  auto back = TPSprite::create("LoadingScreenProgressBack.png");
  back->setPosition(win.width / 2, 400);
  back->setGlobalZOrder(kOverlayGlobalZ);
  addChild(back, 2);
  progressBack_ = back;

  auto bar = engine::ProgressTimer::create(TPSprite::create("LoadingScreenProgressFront.png"));
  bar->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 with change rate (1, 0) makes the bar grow from its left edge in width only:
  // after 1.3 of the 2.6 s, the left half shows.
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  const engine::Size backSize = back->getContentSize();
  bar->setPosition(backSize.width / 2, backSize.height / 2);
  bar->setGlobalZOrder(kOverlayGlobalZ);
  back->addChild(bar, 3);
  bar->runAction(engine::ProgressFromTo::create(kFillSeconds, 0, 100));
  progressBar_ = bar;
}

void LoadingScreen::addLabels() {
  // The word is anchored at its right edge and the first dot at its left edge, both at x 376, so
  // the dots follow the word whatever its width.
  auto loading = makeLabel("Loading", {1, 0.5f}, engine::TextHAlign::Right);
  loading->setPosition(376, kLabelY);
  addChild(loading);
  loadingLabel_ = loading;

  // Dot k shows 0.5 k s into each 2 s round; all three vanish together at its end.
  const float dotX[3] = {376, 396, 416};
  for (int k = 1; k <= 3; ++k) {
    auto label = makeLabel(".", {0, 0.5f}, engine::TextHAlign::Left);
    label->setPosition(dotX[k - 1], kLabelY);
    // Each round opens with a wait and hides only at its end, so a dot left visible here would
    // show too early in the first round.
    label->setVisible(false);
    addChild(label);
    // The two waits add up to 2 s for every dot (0.5 + 1.5, 1 + 1, 1.5 + 0.5). That equal sum
    // keeps the three separate loops in step.
    const double before = kDotStepSeconds * k;
    const double after = kDotStepSeconds * (4 - k);
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(before), engine::Show::create(), engine::DelayTime::create(after),
        engine::Hide::create())));
    dots_[k - 1] = label;
  }
}
