// The settings panel: its layout, the two sound switches, the three big buttons and the two links.
#include "goals/setting_popup.h"

#include <array>
#include <string>

#include "bridge/demo_class.h"
#include "bridge/entry_points.h"
#include "bridge/web_pages.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/text.h"
#include "goals/contest_rounds.h"
#include "goals/rateus_popup.h"
#include "playscreen/playarea_popups.h"
#include "state/globals.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

using Switch = SettingPopup::Switch;
using BigButton = SettingPopup::BigButton;

// Where a switch's track sits, the name it carries and its node name.
struct SwitchRow {
  // Relative to the settings panel, since the track is added as its child.
  engine::Vec2 at;
  const char* name;
  const char* nodeName;
};

// Where a big button sits and its node name.
struct BigButtonRow {
  engine::Vec2 at;
  const char* nodeName;
};

// In the order a tap tries them; the rows by kind.
constexpr std::array kSwitches{Switch::Music, Switch::Sound};
// Rows are looked up by the enum value through at(), not by their place in kSwitches. The order
// here therefore has to follow the enum, or a switch would get the other one's place and name.
constexpr auto kSwitchRows = std::to_array<SwitchRow>({
    {{188, 708}, "Music", "MusicSwitch"},
    {{439, 708}, "Sound", "SoundSwitch"},
});
constexpr std::array kBigButtons{BigButton::MoreApps, BigButton::RateUs, BigButton::SignIn};
// Looked up by bigButtonIndex, so the row order must match those indexes. The order of kBigButtons
// above matters only for building and for tap tests.
constexpr auto kBigButtonRows = std::to_array<BigButtonRow>({
    {{198, 607}, "MoreAppsButton"},
    {{453, 607}, "RateUsButton"},
    {{322, 505}, "SignInButton"},
});
// These checks compare counts only. Swapped rows would still compile, so the order has to be kept
// by hand.
static_assert(kSwitches.size() == SettingPopup::kSwitchCount &&
                  kSwitchRows.size() == SettingPopup::kSwitchCount,
              "one place and one name per switch");
static_assert(kBigButtons.size() == SettingPopup::kBigButtonCount &&
                  kBigButtonRows.size() == SettingPopup::kBigButtonCount,
              "one place and one name per big button");

std::size_t at(Switch s) { return static_cast<std::size_t>(s); }
// Goes through bigButtonIndex, the function that also numbers the BigOvalBG pictures, so a
// button's array slot and its picture number stay in step.
std::size_t at(BigButton b) { return static_cast<std::size_t>(SettingPopup::bigButtonIndex(b)); }

// Whether the global switch s stands for lets its sound play: only 1 does.
bool isAllowed(Switch s) {
  switch (s) {
    case Switch::Music: return music == 1;
    case Switch::Sound: return effects == 1;
    // Count stands for no switch, so it falls through to false.
    case Switch::Count: break;
  }
  return false;
}

constexpr std::string_view kFont = "BD_Cartoon_Shout_0.ttf";
// The knob sits to the right when on and to the left, at x 35, when off. It thus covers the side
// of the hidden word: "ON" is centred at x 42 and "OFF" at x 108 on the track.
constexpr engine::Vec2 kKnobOn{116, 26};
// Used when a switch is already off as the panel is built; a switch turned off by a tap uses 26
// instead. The two heights are passed to ShowSwitch as offKnobY.
constexpr float kKnobBuiltOffY = 27;
constexpr float kKnobSwitchedOffY = 26;
constexpr float kKnobOffX = 35;
constexpr engine::Color4B kLinkColour{148, 77, 10, 255};
constexpr engine::Color4B kButtonText{253, 231, 188, 255};

// The first leaderboard id, or "" when start-up left none.
std::string FirstLeaderboard() { return LeaderboardId.empty() ? std::string() : LeaderboardId.front(); }

// Taps on a node that still runs an action, such as its own tap effect, are not taken. The waits
// started by Later run on the popup, so they do not make the tapped node busy.
bool Idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }

}  // namespace

bool SettingPopup::init() {
  // The settings let touches through to the play screen beneath, and play no entry sound.
  SetUpScreen({.className = "SettingPopup", .swallowTouches = false, .startVocal = false});
  blackscreen_ = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  CreateSettingLayer();
  return true;
}

// Builds everything below one panel, so the positions of buttons, switches and links are all
// relative to it. The tap tests in onTouchesBegan rely on the nodes stored here.
void SettingPopup::CreateSettingLayer() {
  content_ = engine::Layer::create();
  addChild(content_);
  panel_ = addPicture(*content_, "SSP_BG.png", {320, 638});
  auto title = addText(
      *panel_, "Settings", {324, 842},
      {.font = kFont, .size = 45, .box = {380, 60}, .colour = {118, 63, 18, 255}, .allowSystemFont = true});
  title->enableGlow({255, 236, 121, 255});
  close_ = addPicture(*panel_, "PopupCloseBTN.png", {584, 864});
  close_->setName("SettingsClose");
  for (const Switch s : kSwitches) {
    AddSwitch(s);
    // AddSwitch leaves each switch drawn as on, so only those whose global is not 1 need a second
    // pass. This changes the drawing alone; the globals and the volumes stay as they are.
    if (!isAllowed(s)) ShowSwitch(s, false, kKnobBuiltOffY);
  }

  for (const BigButton b : kBigButtons) {
    const BigButtonRow& row = kBigButtonRows[at(b)];
    // The picture's number is the button's index, so changing bigButtonIndex changes which picture
    // is loaded as well as which slot is used.
    buttons_[at(b)] = addPicture(*panel_, engine::strprintf("BigOvalBG_%d.png", bigButtonIndex(b)), row.at);
    buttons_[at(b)]->setName(row.nodeName);
  }
  const screen_parts::TextStyle big{
      .font = kFont, .size = 40, .box = {130, 45}, .colour = kButtonText, .allowSystemFont = true};
  addText(*buttons_[at(BigButton::MoreApps)], "MORE APPS AD", {143, 23}, big);
  addText(*buttons_[at(BigButton::RateUs)], "RATE US", {133, 28}, big);
  screen_parts::TextStyle signIn = big;
  signIn.box = {120, 40};
  // The wording follows isSignIn at the moment the panel is built.
  signInLabel_ =
      addText(*buttons_[at(BigButton::SignIn)], isSignIn ? "SIGN OUT" : "SIGN IN", {137, 29}, signIn);

  const screen_parts::TextStyle link{.font = kFont,
                                     .size = 35,
                                     .box = {230, 30},
                                     .colour = kLinkColour,
                                     .overflow = engine::Label::Overflow::None,
                                     .allowSystemFont = true};
  privacy_ = addText(*panel_, "privacy policy", {170, 444}, link);
  privacy_->setName("PrivacyPolicyLink");
  privacy_->enableUnderline();
  screen_parts::TextStyle conjunction = link;
  conjunction.size = 30;
  conjunction.box = {150, 25};
  and_ = addText(*panel_, "and", {319, 444}, conjunction);
  terms_ = addText(*panel_, "terms of service", {472, 444}, link);
  terms_->setName("TermsOfServiceLink");
  terms_->enableUnderline();
}

// Creates the nodes of one switch: the track, both state words and the knob on it, and a word on
// the knob itself. All of them must exist before the closing call to ShowSwitch, which touches
// each one.
void SettingPopup::AddSwitch(Switch s) {
  const SwitchRow& row = kSwitchRows[at(s)];
  SwitchNodes& sw = switches_[at(s)];
  sw.track = addPicture(*panel_, "SSP_SmallOvelON.png", row.at);
  sw.track->setName(row.nodeName);
  const screen_parts::TextStyle onOff{.font = kFont,
                                      .size = 40,
                                      .box = {70, 35},
                                      .colour = {255, 234, 190, 255},
                                      .outlineWidth = 1,
                                      .outline = {23, 151, 34, 255},
                                      .allowSystemFont = true};
  sw.onLabel = addText(*sw.track, "ON", {42, 25}, onOff);
  screen_parts::TextStyle off = onOff;
  off.outline = {153, 111, 66, 255};
  sw.offLabel = addText(*sw.track, "OFF", {108, 25}, off);
  sw.knob = addPicture(*sw.track, "SSP_SmallOvalButton.png", kKnobOn);
  const engine::Size knob = sw.knob->getContentSize();
  sw.knobLabel = addText(*sw.knob, "OFF", screen_parts::centreOf(*sw.knob),
                         {.font = kFont,
                          .size = 35,
                          .box = {knob.width - 10, knob.height - 15},
                          .colour = {149, 80, 28, 255},
                          .overflow = engine::Label::Overflow::None,
                          .allowSystemFont = true});
  addText(*sw.track, row.name, {81, 71},
          {.font = kFont,
           .size = 40,
           .box = {135, 35},
           .colour = {146, 74, 16, 255},
           .overflow = engine::Label::Overflow::None,
           .allowSystemFont = true});
  // The height passed here has no effect, because ShowSwitch uses it only for a switch that is
  // off.
  ShowSwitch(s, true, kKnobSwitchedOffY);
}

// Draws one state and nothing more; the sound globals and volumes belong to Toggle. Since each
// part is set outright, calling it again with the same state is harmless.
void SettingPopup::ShowSwitch(Switch s, bool on, float offKnobY) {
  SwitchNodes& sw = switches_[at(s)];
  TPSprite::setTPTexture(sw.track.get(), on ? "SSP_SmallOvelON.png" : "SSP_SmallOvelOFF.png");
  sw.onLabel->setVisible(on);
  sw.offLabel->setVisible(!on);
  sw.knob->setPosition(on ? kKnobOn : engine::Vec2{kKnobOffX, offKnobY});
  // The knob shows the opposite of the current state, the one a tap would bring: "OFF" while the
  // switch is on.
  sw.knobLabel->setString(on ? "OFF" : "ON");
}

void SettingPopup::Toggle(Switch s) {
  engine::Audio& audio = engine::audio();
  // The new state comes from the global, not from the picture. Any value but 1 counts as off, so a
  // stored 2 becomes 1 on the first tap and 0 on the next.
  const bool turnOn = !isAllowed(s);
  const int allowed = turnOn ? 1 : 0;
  switch (s) {
    case Switch::Music:
      music = allowed;
      audio.setMusicVolume(turnOn ? 1.0f : kMusicOffVolume);
      break;
    case Switch::Sound:
      effects = allowed;
      audio.setEffectsVolume(turnOn ? 1.0f : kSoundOffVolume);
      break;
    // Returns instead of breaking, so ShowSwitch is not called for a value that has no nodes.
    case Switch::Count: return;
  }
  ShowSwitch(s, turnOn, kKnobSwitchedOffY);
}

// Gives the tap's effect and sound at once and calls the given member function after
// kActionDelaySeconds. The wait runs on the popup itself, not on the tapped node, because act
// needs the popup.
void SettingPopup::Later(engine::Node& node, void (SettingPopup::*act)()) {
  TapEffect(&node);
  TapSound();
  runAction(engine::Sequence::create(engine::DelayTime::create(kActionDelaySeconds),
                                     engine::CallFunc::create([this, act] { (this->*act)(); })));
}

bool SettingPopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  // Shared by every control here, so each takes a tap only while it runs no action of its own.
  const auto hit = [&](const engine::Node* node) { return isTapped(node, point, false) && Idle(node); };
  // Controls are tried in a fixed order and the first hit returns, so one touch triggers at most
  // one of them: close, the two links, the switches, then the big buttons.
  if (hit(close_.get())) {
    Later(*close_, &SettingPopup::CloseNow);
    return true;
  }
  if (hit(privacy_.get())) {
    Later(*privacy_, &SettingPopup::OpenPrivacyPolicy);
    return true;
  }
  if (hit(terms_.get())) {
    Later(*terms_, &SettingPopup::OpenTermsOfUse);
    return true;
  }
  for (const Switch s : kSwitches) {
    engine::Sprite* track = switches_[at(s)].track.get();
    if (!hit(track)) continue;
    TapEffect(track);
    TapSound();
    // Takes effect at once, with no delay through Later, so the volume and the drawing change with
    // the tap.
    Toggle(s);
    return true;
  }
  for (const BigButton b : kBigButtons) {
    if (!hit(buttons_[at(b)].get())) continue;
    PressBigButton(b);
    return true;
  }
  return true;
}

void SettingPopup::PressBigButton(BigButton b) {
  engine::Sprite* button = buttons_.at(at(b)).get();
  switch (b) {
    case BigButton::MoreApps:
      TapEffect(button);
      TapSound();
      bridge::openWebPage(bridge::WebPage::MakerStorePage);
      break;
    // The only big button that goes through Later. OpenRateus removes this panel, and an immediate
    // call would take the button away before its tap effect could be seen.
    case BigButton::RateUs: Later(*button, &SettingPopup::OpenRateus); break;
    case BigButton::SignIn:
      TapEffect(button);
      TapSound();
      SignInOrLeaderboard();
      break;
    case BigButton::Count: break;
  }
}

// Signed out, it only starts the sign-in and returns; the leaderboard needs another tap once
// isSignIn is set. Signed in, it submits a score of 0 and then shows the first leaderboard, both
// with the same id.
void SettingPopup::SignInOrLeaderboard() {
  if (!isSignIn) {
    demoClass::signIn();
    return;
  }
  const std::string board = FirstLeaderboard();
  // With no id both calls are skipped, and a log line is the only trace of the tap.
  if (board.empty()) {
    engine::logWarning("goals", "no leaderboard id; score and leaderboard skipped");
    return;
  }
  demoClass::submitScore(0, board);
  demoClass::showLeaderboard(board);
}

void SettingPopup::OpenRateus() {
  // The parent is read before this panel is removed, as afterwards it would have none. The rate-us
  // popup goes to that same parent, so it outlives the settings.
  if (engine::Node* host = getParent()) {
    if (auto rateus = RateusPopup::create()) host->addChild(rateus, kRateusDepth, TAGPopup);
  }
  // Runs whether or not the new popup could be made, so the settings close in either case. It
  // comes last because it may destroy this object.
  removeFromParent();
}

// A member of its own so that Later can take it as a pointer to a member function without
// arguments.
void SettingPopup::CloseNow() { removeFromParent(); }

void SettingPopup::OpenPrivacyPolicy() { bridge::openWebPage(bridge::WebPage::PrivacyPolicy); }

void SettingPopup::OpenTermsOfUse() { bridge::openWebPage(bridge::WebPage::TermsOfUse); }
