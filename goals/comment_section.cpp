// The comment inbox: the round's rows, judging them, the bar towards the reward and the round's end.
#include "goals/comment_section.h"

#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/comment_section_collect.h"
#include "goals/goal_parts.h"
#include "ui/screen_parts.h"
#include "playscreen/playarea_popups.h"
#include "state/contest_comments.h"
#include "state/currency_kind.h"
#include "state/economy.h"
#include "state/keys.h"
#include "state/timer_slots.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/santa_hint.h"
#include "ui/sounds.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;
using Comment = CommentSection::Comment;

// Shows one round of comments, lets the player judge each with a tick or a cross, and turns enough
// right answers into a reward. The store holds the round, the counts and an offset for each row;
// the screen is built from these, so an interrupted round can go on. A judgement runs from
// ButtonPressed to Judge, which saves count and offsets at once, and LayerPositionUpMove moves the
// rows afterwards. The row that empties the list ends the round through FinishRound. A full count
// leads through GiveReward to the collect popup, which takes this one's place.
constexpr CommentSection::CommentKind N = CommentSection::CommentKind::Nice;
constexpr CommentSection::CommentKind B = CommentSection::CommentKind::Nasty;
// The outer index is the round, the inner one the row from top to bottom. The kind decides both
// the text colour and which button counts as right, so a changed text needs its kind checked too.
constexpr std::array<std::array<Comment, CommentSection::kRows>, CommentSection::kRounds> kComments{{
    {{{"Wonderful Gifts!! I just loved it.", N},
      {"I am goint to gift this to my brother.", N},
      {"Worst gifts ever!!!", B},
      {"I love to have santa gifts. Yay!!!", N},
      {"Santa has become crazy on this one.", B}}},
    {{{"Santa!! We love you.", N},
      {"Guess what? I just ordered it.", N},
      {"Santa got some really nice gifts!", N},
      {"These gifts are worthless.", B},
      {"Santa Gifts...Santa Gifts...Santa Gifts...!!", N}}},
    {{{"Stop making your non sense gifts!", B},
      {"Santa, I thank you from the bottom of my heart.", N},
      {"You are so thoughtful and generous in your gift giving.", N},
      {"Thank you for the delightful gift.", N},
      {"Your gift is a bad luck.", B}}},
    {{{"Your gift is exactly what I wanted.", N},
      {"You just spoil my christmas.", B},
      {"Thanks for being so thoughtful about the gifts.", N},
      {"Santa gift means a lot to me.", N},
      {"Please don't buy santa gifts.", B}}},
    {{{"If you could see my face right now, you'd see a look of gratitude.", N},
      {"Thank you for making the best gifts for the baby.", N},
      {"It would be great if you start making dusbins.", B},
      {"You made my birthday a special day.", N},
      {"I am so grateful for your gifts.", N}}},
    {{{"How can we ever thank you enough for all you've done?", N},
      {"I just throw the gift into the dustbin.", B},
      {"Hey Santa, you did an excellent job on that gifts.", N},
      {"There was poo as the gifts.", B},
      {"I want to thank you publicly for your hard work and dedication.", N}}},
}};

constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr engine::Color4B kCounterColour{6, 86, 18, 255};
constexpr float kListWidth = 546;
constexpr float kListHeight = 625;
// Longer than kRowLeavesSeconds on purpose: the leaving row has moved at 0.4 s, before this wait
// ends at 0.5 s, so the next judgement reads settled row positions.
constexpr double kJudgeBusySeconds = 0.5;
constexpr double kRowLeavesSeconds = 0.4;
constexpr double kBarSeconds = 0.4;
constexpr double kRewardSeconds = 0.5;

// With twenty answers needed, 7 right ones give 35. There is no upper limit here: 21 would give
// 105.
float percentOf(int rightAnswers) { return static_cast<float>(rightAnswers) * 100.0f / CommentSection::kRewardAnswers; }

std::string counterText(int rightAnswers) { return engine::strprintf("%d/%d", rightAnswers, CommentSection::kRewardAnswers); }

// The exact comparison works because a row is parked by assigning kParkedY itself, not by reaching
// it through sums.
bool isParked(float y) { return y == CommentSection::kParkedY; }

// Anything that is not Nice leaves the switch and gets the red.
engine::Color4B textColour(CommentSection::CommentKind kind) {
  switch (kind) {
    case CommentSection::CommentKind::Nice:
      return {39, 160, 34, 255};
    case CommentSection::CommentKind::Nasty:
      break;
  }
  return {238, 23, 56, 255};
}

}  // namespace

// Rounds from 0 up to the one before the last have their own comments. Any other number, negative
// ones included, gets the last set, so a round counter that keeps growing never reads outside the
// table.
const std::array<Comment, CommentSection::kRows>& CommentSection::commentsOf(int round) {
  return kComments[round >= 0 && round < kRounds - 1 ? static_cast<std::size_t>(round) : kRounds - 1];
}

engine::Ref<CommentSection> CommentSection::create() { return createScreen<CommentSection>(); }

bool CommentSection::init() {
  SetUpScreen({.className = className(), .swallowTouches = true});
  const engine::Vec2 centre = screen_parts::windowCentre();
  backdrop_ = addPicture(*this, "Complete_PopupBg.png", centre);
  auto panel = addPicture(*this, "Comment_Popup.png", centre, 1);
  panelWidth_ = panel->getContentSize().width;
  auto stencil = addPicture(*this, "Comment_Popup1.png", centre, 1);
  // As in the achievements list, the stencil is also a child of the popup, and opacity 0 keeps it
  // from covering the panel.
  stencil->setOpacity(0);
  auto clipping = engine::ClippingNode::create(stencil);
  clipping->setAlphaThreshold(0.2f);
  addChild(clipping, 2);
  close_ = addPicture(*this, "Comment_close.png", {597, 1010}, 100);
  // Labels above the panel (depth 1) and the list (2).
  auto title = addText(*this, "INBOX", {panel->getPositionX(), 847},
                       {.font = kFont, .size = 50, .box = {198, 50}, .colour = {118, 63, 18, 255}});
  title->enableOutline({255, 229, 114, 255}, 3);
  title->setLocalZOrder(3);
  noComment_ = addText(*this, "No Comment Available", {centre.x, centre.y - 80},
                       {.font = kFont, .size = 30, .colour = {39, 160, 34, 255}});
  noComment_->setVisible(false);
  noComment_->setLocalZOrder(3);

  list_ = engine::ScrollView::create();
  list_->setDirection(engine::ScrollView::Direction::Vertical);
  list_->setContentSize({kListWidth, kListHeight});
  list_->setBounceEnabled(true);
  list_->setPosition({51, 164});
  clipping->addChild(list_);

  // A round whose five rows were all judged but never finished (the app stopped in between) ends now,
  // so the inbox cannot stay empty while the play screen's badge says comments wait.
  if (ParkedRows() == kRows) FinishRound();
  // Has to follow the check above: after FinishRound it reads the new round number and offsets of
  // 0, so it builds the next round's rows.
  Create_PlayArea();

  const bool available = isCommentSectionAvailable();
  if (available && getSavedTimeINTotalSecForBooster(kRoundTimerSlot) <= kRoundPauseSeconds) {
    // Between rounds only the layers are moved out of sight. The saved offsets stay as they are,
    // so the rows are back when the popup is opened after the pause.
    for (const auto& row : rows_) row->setPositionY(kParkedY);
    noComment_->setVisible(true);
  } else if (available) {
    SantaHint::ShowOnce(*this, state_keys::kCommentSectionHintShown, SantaHintType::CommentSection);
  }

  // A reward earned earlier and not yet collected (the app stopped first) comes before anything else.
  using namespace engine;
  // The reward waits for a delayed action because the popup has no parent during init, and
  // HandOverToCollect needs one to add the collect popup to. rewardDue_ keeps the judge buttons
  // shut until then.
  if (getCommentRightANS() >= kRewardAnswers) {
    rewardDue_ = true;
    backdrop_->runAction(Sequence::create(DelayTime::create(kRewardSeconds), CallFunc::create([this] { GiveReward(); })));
  } else if (isCommentRewardWaiting()) {
    rewardDue_ = true;
    backdrop_->runAction(
        Sequence::create(DelayTime::create(kRewardSeconds), CallFunc::create([this] { HandOverToCollect(); })));
  }
  return true;
}

void CommentSection::Create_PlayArea() {
  const engine::Vec2 centre = screen_parts::windowCentre();
  auto barBack = addPicture(*this, "CommentSection_ProgressBack.png", {centre.x, 833}, 3);
  bar_ = goal_parts::addLeftFillBar(*barBack, "CommentSection_ProgressFront.png", percentOf(getCommentRightANS()));
  auto comments = addText(*barBack, "COMMENTS ", {71, 69.5f},
                          {.font = kFont, .size = 50, .box = {186, 38}, .colour = kCounterColour,
                           .hAlign = engine::TextHAlign::Left});
  counter_ = addText(*comments, counterText(getCommentRightANS()), {417, comments->getContentSize().height / 2},
                     {.font = kFont, .size = 50, .box = {90, 35}, .colour = kCounterColour,
                      .hAlign = engine::TextHAlign::Left});
  counter_->setAnchorPoint({0, 0.5f});

  const auto& comments5 = commentsOf(GetWhichCommentShow());
  const engine::Size window = engine::Director::instance().getWinSize();
  for (int i = 0; i < kRows; ++i) {
    // Row 0 is the highest: its y is kRows row heights less 77, and each later row lies one height
    // lower. This y belongs to the parts inside the layer, while the layer's own y is only the
    // row's offset, 0 for a row that has not moved.
    const float y = kRowHeight * static_cast<float>(kRows - i) - 77;
    auto row = engine::Layer::create();
    row->setContentSize(window);
    list_->addChild(row);
    rows_[i] = row;
    addPicture(*row, "PopupWhiteLine.png", {263, y});
    kinds_[i] = comments5[i].kind;
    texts_[i] = addText(*row, comments5[i].text, {25, y + 5},
                        {.font = kFont, .size = 29, .box = {305, 87}, .colour = textColour(kinds_[i]),
                         .hAlign = engine::TextHAlign::Left});
    texts_[i]->setAnchorPoint({0, 0.5f});
    // The tag records the comment's kind; Judge does not read it but uses kinds_.
    texts_[i]->setTag(commentTag(kinds_[i]));
    const auto addJudgeButton = [&](std::string_view picture, float x, int tag) {
      auto button = engine::Button::create(picture, picture, picture);
      button->setPosition({x, y + 1});
      button->setTag(tag);
      button->addTouchEventListener(
          [this](engine::Widget* sender, engine::Widget::TouchEventType type) { ButtonPressed(sender, type); });
      row->addChild(button);
      return button;
    };
    ticks_[i] = addJudgeButton("CommentRightSign.png", 380, kTickTagBase + i);
    crosses_[i] = addJudgeButton("CommentWrongSign.png", 477, kCrossTagBase + i);
  }
  // Sized for all rows, and not changed when rows leave.
  list_->setInnerContainerSize({panelWidth_ - 20, kRowHeight * kRows});
  // Starting at the bottom lets the list run up to the top over 2 s when it opens.
  list_->jumpToBottom();
  list_->scrollToTop(2);

  // Puts each row where the last session left it: judged rows parked, the ones below them already
  // moved up.
  for (int i = 0; i < kRows; ++i) rows_[i]->setPositionY(getCommentLayerPosiY(i));
  const int parked = ParkedRows();
  if (parked == 1) {
    list_->scrollToTop(2);
    list_->setTouchEnabled(false);
  } else if (parked == kRows) {
    noComment_->setVisible(true);
  }
}

// Counts from the saved offsets, not from the layers, so init can call it before any row exists.
int CommentSection::ParkedRows() const {
  int parked = 0;
  for (int i = 0; i < kRows; ++i) parked += isParked(getCommentLayerPosiY(i)) ? 1 : 0;
  return parked;
}

// One unit holds the next round, the start of the pause and the cleared offsets. Setting the
// offsets to 0 also takes away the parked marks; if they stayed, init would find a finished round
// again and skip one.
void CommentSection::FinishRound() {
  engine::StoreUnit unit(engine::store());
  WhichCommentShow(1);
  state_detail::notifyWriteStep("comment-round:advanced");
  SaveTimeForBooster(kRoundTimerSlot);
  state_detail::notifyWriteStep("comment-round:timed");
  for (int i = 0; i < kRows; ++i) setCommentLayerPosiY(i, 0);
}

void CommentSection::ButtonPressed(engine::Widget* sender, engine::Widget::TouchEventType type) {
  // rewardDue_ closes the gap between the answer that fills the bar and the reward, so no further
  // answer is counted on top.
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr || isBusy() || rewardDue_) return;
  for (int i = 0; i < kRows; ++i) {
    // The button is found by pointer. A tick claims the comment is Nice and a cross that it is
    // Nasty; Judge compares that with the row's real kind.
    if (sender == ticks_[i].get()) {
      PlaySFX("inbox sparkle.mp3");
      Judge(i, ticks_[i].get(), CommentKind::Nice);
      return;
    }
    if (sender == crosses_[i].get()) {
      TapSound();
      Judge(i, crosses_[i].get(), CommentKind::Nasty);
      return;
    }
  }
}

void CommentSection::Judge(int row, engine::Button* button, CommentKind rightKind) {
  using namespace engine;
  TapEffect(button);
  backdrop_->runAction(DelayTime::create(kJudgeBusySeconds));
  const bool right = kinds_[row] == rightKind;
  {
    // The judgement and the row's leaving are saved together now, though the row moves 0.4 s later:
    // an app stopped in between can neither count a comment twice nor lose its count.
    StoreUnit unit(store());
    ProgressBarAction(right);
    state_detail::notifyWriteStep("comment:counted");
    // Must run while the layers still stand in their old places, since the new offsets are worked
    // out from them. LayerPositionUpMove later starts from the same places and reaches the same
    // result.
    SaveOffsetsWithout(row);
  }
  rows_[row]->runAction(
      Sequence::create(DelayTime::create(kRowLeavesSeconds), CallFunc::create([this, row] { LayerPositionUpMove(row); })));
  if (!right) VibrateImage(button, 4, 4);
}

// Gives the offsets after a row has left, without moving anything. Rows further down rise by one
// height and rows above stay. From all zeros, removing row 1 gives 0, parked, h, h, h, with h the
// row height; removing row 3 next gives 0, parked, h, parked, 2h.
std::array<float, CommentSection::kRows> CommentSection::OffsetsWithout(int row) const {
  std::array<float, kRows> offsets{};
  for (int i = 0; i < kRows; ++i) offsets[i] = rows_[i]->getPositionY();
  offsets[row] = kParkedY;
  for (int i = row + 1; i < kRows; ++i) {
    // A parked row must not be raised: kParkedY plus a height would no longer compare as parked,
    // and the round would never count as finished.
    if (!isParked(offsets[i])) offsets[i] += kRowHeight;
  }
  return offsets;
}

void CommentSection::SaveOffsetsWithout(int row) {
  const std::array<float, kRows> offsets = OffsetsWithout(row);
  for (int i = 0; i < kRows; ++i) setCommentLayerPosiY(i, offsets[i]);
}

// Runs inside Judge's store unit. Only right answers move the bar, so after a wrong one the
// counter and the target percentage stay the same.
void CommentSection::ProgressBarAction(bool right) {
  using namespace engine;
  if (right) {
    setCommentRightANS(1);
  } else {
    setCommentWrongANS(1);
  }
  // Read back after the write, so the label, the bar and the reward test all use the stored count.
  const int answers = getCommentRightANS();
  counter_->setString(counterText(answers));
  bar_->stopAllActions();
  // Starts from where the bar stands now, so stopping a fill halfway causes no jump. The seventh
  // right answer takes it from 30 to 35.
  bar_->runAction(ProgressFromTo::create(kBarSeconds, bar_->getPercentage(), percentOf(answers)));
  // From twenty on, not only at exactly twenty: a count left above it by an interrupted reset still pays.
  if (answers >= kRewardAnswers && !rewardDue_) {
    rewardDue_ = true;
    runAction(Sequence::create(DelayTime::create(kRewardSeconds), CallFunc::create([this] { GiveReward(); })));
  }
}

void CommentSection::GiveReward() {
  counter_->setString(counterText(0));
  bar_->stopAllActions();
  bar_->setPercentage(0);
  // Drawn and kept (with the count back at 0) in one saved change: until it is collected the reward
  // waits, whatever happens to the popups or the app.
  const CurrencyKind kind = (engine::random32() & 1U) != 0 ? CurrencyKind::Diamonds : CurrencyKind::Coins;
  const std::uint32_t w = engine::random32();
  // Diamonds come to 15 to 20, coins to 30 to 40 seconds of the current income. With w = 10,
  // diamonds give 10 % 6 + 15 = 19; coins give 10 % 11 + 30 = 40 seconds, which at 200 a second is
  // 8000.
  const double amount = kind == CurrencyKind::Diamonds
                            ? static_cast<double>(w % 6 + 15)
                            : static_cast<double>(w % 11 + 30) * getPerSecondCoin();
  RecordCommentReward(kind, amount);
  HandOverToCollect();
}

void CommentSection::HandOverToCollect() {
  // The parent is fetched before this popup leaves it. If there is none, or the collect popup
  // fails to build, this one still closes and the recorded reward is offered at the next opening.
  if (engine::Node* parent = getParent()) {
    if (auto collect = CommentSectionCollect::create()) parent->addChild(collect, kCollectDepth, TAGPopup);
  }
  // Keep this last, as the popup may be destroyed once its parent lets go of it.
  removeFromParent();
}

void CommentSection::LayerPositionUpMove(int row) {
  engine::StoreUnit unit(engine::store());
  // All offsets are worked out before the loop moves the first layer; taking them inside the loop
  // would mix old and new positions.
  const std::array<float, kRows> offsets = OffsetsWithout(row);
  int parked = 0;
  for (int i = 0; i < kRows; ++i) {
    rows_[i]->setPositionY(offsets[i]);
    setCommentLayerPosiY(i, offsets[i]);
    parked += isParked(offsets[i]) ? 1 : 0;
  }
  // True only for the departure that brings the count to exactly one.
  if (parked == 1) {
    list_->scrollToTop(3);
    list_->setTouchEnabled(false);
  }
  if (parked == kRows) {
    noComment_->setVisible(true);
    state_detail::notifyWriteStep("comment:moved");
    // The last row's parked offsets are written and then reset to 0 for the next round. The layers
    // on screen stay parked, so the inbox looks empty until it is opened again.
    FinishRound();
  }
}

bool CommentSection::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  ScreenLayer::onTouchesBegan(touch);
  // rewardDue_ is not asked here. If the popup closes before GiveReward has run, the full count is
  // still stored and init picks it up.
  if (isBusy() || !isTapped(close_.get(), touch.getLocation(), false)) return true;
  TapEffect(close_.get());
  TapSound();
  backdrop_->runAction(DelayTime::create(10));
  // The exit effect starts after 0.4 s and removal follows 0.35 s later, 0.75 s in all, well
  // within the 10 s wait set above.
  runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create([this] { PopupScaleExitEffect(this); }),
                             DelayTime::create(0.35), CallFunc::create([this] { removeFromParent(); })));
  return true;
}
