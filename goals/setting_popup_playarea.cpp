// The play screen's drop-down menu: its entries, their badges and the hand-over to the chosen screen.
#include "goals/setting_popup_playarea.h"

#include <iterator>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/text.h"
#include "goals/achievement_popup.h"
#include "goals/contest_rounds.h"
#include "goals/daily_bonus_popup.h"
#include "goals/rateus_popup.h"
#include "goals/setting_popup.h"
#include "playscreen/playarea_popups.h"
#include "state/achievements.h"
#include "state/daily_bonus.h"
#include "state/globals.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

using Entry = SettingPopupPlayarea::Entry;

// Top to bottom, the order in which a tap tries them; the texts by entry.
constexpr std::array kEntries{Entry::DailyRewards, Entry::Achievements, Entry::RateUs, Entry::Setting};
// Looked up by the entry's enum value through at(), not by its place in kEntries, so these texts
// must follow the order of the enum.
constexpr const char* kEntryTexts[] = {"Daily Rewards", "Achievements", "Rate us", "Setting"};
// Compares counts, not order: a new enum entry stops the build until it has both a place and a
// text, but two swapped texts still compile.
static_assert(kEntries.size() == SettingPopupPlayarea::kEntryCount &&
                  std::size(kEntryTexts) == SettingPopupPlayarea::kEntryCount,
              "one place and one text per menu entry");

std::size_t at(Entry e) { return static_cast<std::size_t>(SettingPopupPlayarea::entryIndex(e)); }

}  // namespace

// The order matters here: the icons come before the badges that hang on them, the badges before
// the first CheckBadges, and the touch listener before ShowPopup, which changes its swallowing.
bool SettingPopupPlayarea::init() {
  ReportScreen("SettingPopupPlayarea");
  const engine::Size win = engine::Director::instance().getWinSize();
  // Centred on the window while the play screen moves the menu left by IpadDifference.
  backdrop_ = addPicture(*this, "Complete_PopupBg.png",
                         {win.width / 2 + static_cast<float>(IpadDifference), win.height / 2});
  // Starts transparent, ready for the fade-in that ShowPopup runs.
  backdrop_->setOpacity(0);
  content_ = engine::Layer::create();
  addChild(content_);
  panel_ = addPicture(*content_, "SPP_PopupBg.png", {0, win.height});
  // With its top left corner as anchor, the panel hangs from the window's top left corner. The
  // gear is the panel's child, so its position is measured inside the panel.
  panel_->setAnchorPoint({0, 1});
  gear_ = addPicture(*panel_, "Tp_setting.png", {42, 473});
  gear_->setName("MenuGear");
  for (const Entry e : kEntries) {
    const int i = entryIndex(e);
    // Rows are 95 apart going down: entry 0 sits at y = 986, entry 3 at 986 - 285 = 701.
    auto icon = addPicture(*content_, engine::strprintf("SPP_Icon%d.png", i), {55, 986 - 95.0f * static_cast<float>(i)});
    icon->setName(engine::strprintf("MenuEntry%d", i));
    const engine::Rect box = icon->getBoundingBox();
    // The icon's box gives the label its place: 10 to the right of the icon and level with its
    // middle. This works because both have content_ as parent and so share coordinates.
    auto label = addText(*content_, kEntryTexts[at(e)], {box.maxX() + 10, box.midY()},
                         {.font = "BD_Cartoon_Shout_0.ttf",
                          .size = 26,
                          .box = {311, 60},
                          .colour = {62, 0, 8, 255},
                          .hAlign = engine::TextHAlign::Left,
                          .allowSystemFont = true});
    label->setAnchorPoint({0, 0.5f});
    icons_[at(e)] = icon;
    labels_[at(e)] = label;
  }
  achievementBadge_ = AddBadge(*icons_[at(Entry::Achievements)]);
  dailyBadge_ = AddBadge(*icons_[at(Entry::DailyRewards)]);
  // Needed because AddBadge hides the badges and the loop below waits 3 s before its first check.
  CheckBadges();
  // Runs on the menu itself, not on the backdrop: isBusy counts the backdrop's actions, so an
  // endless one there would block taps for good.
  runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(kBadgeCheckSeconds),
                               engine::CallFunc::create([this] { CheckBadges(); }))));
  InstallKeyBack();
  InstallTouchListener(true);
  ShowPopup();
  return true;
}

engine::Ref<engine::Sprite> SettingPopupPlayarea::AddBadge(engine::Sprite& icon) {
  auto badge = addPicture(icon, "TP_ExclamationMark.png", {85, 14});
  // The effect goes to the badge rather than the icon, since onTouchesBegan passes over an icon
  // that has actions running.
  ScaleInOutEffect(badge.get());
  badge->setVisible(false);
  return badge;
}

void SettingPopupPlayarea::CheckBadges() {
  achievementBadge_->setVisible(isAnyAchievementReadyToClaim());
  // Today's box, as the play screen's badge sees it: a new day waits before the bonus has counted it.
  dailyBadge_->setVisible(isDailyBonusWaiting());
}

// The backdrop's actions serve as the tap lock, so anything run on it also blocks the menu for
// that long; opening blocks it for 0.1 + 0.1 = 0.2 s.
bool SettingPopupPlayarea::isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

void SettingPopupPlayarea::ShowPopup() {
  if (touchListener() != nullptr) touchListener()->setSwallowTouches(true);
  backdrop_->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                                engine::DelayTime::create(kWaitSeconds)));
}

void SettingPopupPlayarea::HidePopup(std::optional<Entry> entry) {
  // The first choice wins. The flag is not set back, because the menu removes itself at the end of
  // the sequence.
  if (closing_) return;
  closing_ = true;
  // Drops what is left of the opening sequence, so that it cannot run alongside the fade-out.
  backdrop_->stopAllActions();
  backdrop_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kWaitSeconds), engine::FadeOut::create(kFadeSeconds),
      engine::CallFunc::create([this, entry] {
        if (touchListener() != nullptr) touchListener()->setSwallowTouches(false);
        // Must come before removeFromParent, because OpenEntry finds the host through getParent().
        if (entry) OpenEntry(*entry);
        removeFromParent();
      })));
}

void SettingPopupPlayarea::OpenEntry(Entry entry) {
  engine::Node* host = getParent();
  if (host == nullptr) return;
  engine::Ref<engine::Node> screen;
  switch (entry) {
    case Entry::DailyRewards: screen = DailyBonusPopup::create(); break;
    case Entry::Achievements: screen = AchievementPopup::create(); break;
    case Entry::RateUs: screen = RateusPopup::create(); break;
    case Entry::Setting: screen = SettingPopup::create(); break;
    // Count is no entry; the case keeps the switch complete and opens nothing.
    case Entry::Count: return;
  }
  // If the screen could not be created, nothing is added and the menu still closes.
  if (screen) host->addChild(screen, kScreenDepth, TAGPopup);
}

bool SettingPopupPlayarea::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  // The base class has had the touch by now; from here on a tap during a fade, a wait or the close
  // is used up without effect.
  if (isBusy() || closing_) return true;
  const engine::Vec2 point = touch.getLocation();
  if (isTapped(gear_.get(), point, false)) {
    TapEffect(gear_.get());
    TapSound();
    HidePopup(kCloseOnly);
    return true;
  }
  // Icon and label are two targets for the same entry, each skipped while its own actions run. The
  // first entry hit ends the search, and a tap that hits none leaves the menu open.
  for (const Entry e : kEntries) {
    engine::Sprite* icon = icons_[at(e)].get();
    engine::Label* label = labels_[at(e)].get();
    const bool hit = (isTapped(icon, point, false) && icon->getNumberOfRunningActions() == 0) ||
                     (isTapped(label, point, false) && label->getNumberOfRunningActions() == 0);
    if (!hit) continue;
    TapEffect(icon);
    TapEffect(label);
    TapSound();
    HidePopup(e);
    return true;
  }
  return true;
}
