// The comment inbox: its rounds and rows, judging, the pause between rounds, the reward at twenty right
// answers (kept until collected), and its collect popup.
#include <gtest/gtest.h>

#include <string>

#include "comment_section_collect_probe.h"
#include "comment_section_probe.h"
#include "daily_goals_fixture.h"
#include "engine/random.h"
#include "engine/store.h"
#include "goals/comment_section.h"
#include "goals/comment_section_collect.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/killed_child.h"
#include "state/timer_slots.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"
#include "ui/santa_hint_probe.h"

namespace daily_goals_test {
namespace {

// Plays the comment inbox from opening to reward and checks both what is on screen and what is
// saved. The fixture starts each test with the pause already over. Tests then store a round, row
// offsets or an answer count, create the inbox directly or open it from the play screen, and judge
// rows with ticks and crosses. A fifth judged row ends the round and starts the pause, while
// twenty right answers replace the inbox with CommentSectionCollect. Rows that have left sit at
// kParked, in the live layer as well as in the saved offset.
constexpr float kParked = CommentSection::kParkedY;

class CommentSectionTest : public DailyGoalsTest {
 protected:
  // Marks the Santa hint as already seen so that it doesn't appear over the inbox, and sets the
  // pause to 961 s ago, one second past its end. Tests of the hint or the pause override these
  // values.
  void SetUp() override {
    DailyGoalsTest::SetUp();
    engine::store().setBool("isFirstTimeCommentSectionHint", true);
    makeAvailable(961);
  }
  // The inbox running, its round pause stamped `secondsAgo` seconds ago.
  void makeAvailable(double secondsAgo) {
    // The slot is stamped at the current clock and the clock is moved on afterwards, so the
    // elapsed time equals secondsAgo. In the opposite order the elapsed time would be about 0.
    engine::store().setBool("IsCommentSectionAvailable", true);
    engine::store().flush();
    SaveTimeForBooster(CommentSection::kRoundTimerSlot);
    clock_->advanceSeconds(secondsAgo);
  }
  static void setRightAnswers(int n) {
    ResetCommentRightAns();
    setCommentRightANS(n);
  }
  // The play screen, then the inbox from its comment button, scaled in and its list scrolled to the top.
  CommentSection* openInbox() {
    // Builds the play screen only once per test. The result is null when the inbox has already
    // handed over to its reward, because that takes half a second and 2.1 s pass here; several
    // tests rely on this null.
    if (playarea_ == nullptr && buildPlayarea() == nullptr) return nullptr;
    tapContent(playarea_, "TP_Comment.png");
    advance(2.1);
    return popup<CommentSection>("CommentSection");
  }
  // Reads the live layer, not the saved offset from getCommentLayerPosiY. The two can differ:
  // during the pause rows are hidden on screen while their saved offsets stay 0.
  static bool parked(CommentSection& inbox, int row) {
    return CommentSectionProbe(inbox).rowLayer(row)->getPositionY() == kParked;
  }
  // Taps the tick (or cross) of row and waits out the busy half second.
  void judge(CommentSection& inbox, int row, bool tick) {
    const CommentSectionProbe probe(inbox);
    tapNode(tick ? *probe.tickButton(row) : *probe.crossButton(row));
    // 0.6 s covers both the half second in which further judgements are ignored and the 0.4 s the
    // row takes to leave, so calls can follow one another directly.
    advance(0.6);
  }
};

TEST_F(CommentSectionTest, TheCommentButtonOpensTheSavedRound) {
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  EXPECT_EQ(inbox->getTag(), TAGPopup);
  EXPECT_EQ(inbox->getLocalZOrder(), 100);
  EXPECT_FLOAT_EQ(inbox->getScale(), 1);
  EXPECT_EQ(logCount("CommentSection is not available yet"), 0);
  EXPECT_EQ(probe.rowText(0)->getString(), "Wonderful Gifts!! I just loved it.");
  EXPECT_EQ(probe.rowText(2)->getTag(), CommentSection::commentTag(CommentSection::CommentKind::Nasty));
  // The nasty comment in row 2 is red and the nice one in row 3 is green.
  EXPECT_EQ(probe.rowText(2)->getTextColor(), (engine::Color4B{238, 23, 56, 255}));
  EXPECT_EQ(probe.rowText(3)->getTextColor(), (engine::Color4B{39, 160, 34, 255}));
  EXPECT_EQ(probe.counterLabel()->getString(), "0/20");
  EXPECT_FALSE(probe.noCommentLabel()->isVisible());
  // A button's tag carries its row: 10000 + row for a tick and 20000 + row for a cross, so row 4
  // has 10004 and 20004.
  EXPECT_EQ(probe.tickButton(4)->getTag(), 10004);
  EXPECT_EQ(probe.crossButton(4)->getTag(), 20004);
}

struct RoundRow {
  const char* name;
  int round;
  int row;
  const char* text;
  // The tag expected on the text: 10 for a nice comment, which a tick judges rightly, and 20 for a
  // nasty one, which needs a cross.
  int kind;
};

class Rounds : public CommentSectionTest, public testing::WithParamInterface<RoundRow> {};

TEST_P(Rounds, ShowTheirTexts) {
  WhichCommentShow(GetParam().round);
  // The inbox is created without a play screen, since the texts and tags are already set when
  // create() returns.
  auto inbox = CommentSection::create();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  EXPECT_EQ(probe.rowText(GetParam().row)->getString(), GetParam().text);
  EXPECT_EQ(probe.rowText(GetParam().row)->getTag(), GetParam().kind);
}

// Rounds and rows count from 0, so "FirstLast" is round 0, row 4. Texts are compared letter for
// letter, including their odd spellings.
INSTANTIATE_TEST_SUITE_P(
    CommentSection, Rounds,
    testing::Values(RoundRow{"FirstLast", 0, 4, "Santa has become crazy on this one.", 20},
                    RoundRow{"SecondNasty", 1, 3, "These gifts are worthless.", 20},
                    RoundRow{"SecondLast", 1, 4, "Santa Gifts...Santa Gifts...Santa Gifts...!!", 10},
                    RoundRow{"ThirdFirst", 2, 0, "Stop making your non sense gifts!", 20},
                    RoundRow{"FourthSecond", 3, 1, "You just spoil my christmas.", 20},
                    RoundRow{"FifthMisspelt", 4, 2, "It would be great if you start making dusbins.", 20},
                    RoundRow{"SixthFirst", 5, 0, "How can we ever thank you enough for all you've done?", 10},
                    RoundRow{"SixthLast", 5, 4, "I want to thank you publicly for your hard work and dedication.", 10}),
    testing_support::rowName);

// A stored round outside 0..4 shows round 5's texts, on either side; logged once when it is outside 0..5.
struct StoredRoundRow {
  const char* name;
  int stored;
  const char* firstText;
  bool logged;
};

class StoredRounds : public CommentSectionTest, public testing::WithParamInterface<StoredRoundRow> {};

TEST_P(StoredRounds, OutsideZeroToFourShowTheSixth) {
  // Writes the stored key itself instead of calling WhichCommentShow, so that the out-of-range
  // number is what the inbox reads.
  engine::store().setInteger("WhichCommentShow", GetParam().stored);
  auto inbox = CommentSection::create();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  EXPECT_EQ(probe.rowText(0)->getString(), GetParam().firstText);
  EXPECT_EQ(logCount("WhichCommentShow holds"), GetParam().logged ? 1 : 0);
}

constexpr const char* kSixthFirst = "How can we ever thank you enough for all you've done?";

// 5 is a valid round and logs nothing, though it shows the same text as the fallback. -1 and 6 are
// the nearest values outside the range, and each logs exactly one line.
INSTANTIATE_TEST_SUITE_P(
    CommentSection, StoredRounds,
    testing::Values(StoredRoundRow{"MinusOne", -1, kSixthFirst, true},
                    StoredRoundRow{"Zero", 0, "Wonderful Gifts!! I just loved it.", false},
                    StoredRoundRow{"Four", 4, "If you could see my face right now, you'd see a look of gratitude.", false},
                    StoredRoundRow{"Five", 5, kSixthFirst, false}, StoredRoundRow{"Six", 6, kSixthFirst, true},
                    StoredRoundRow{"FarBelow", -40, kSixthFirst, true}),
    testing_support::rowName);

// Round 0: row 0 is nice, row 2 nasty.
struct JudgeRow {
  const char* name;
  int startAnswers;
  int row;
  bool tick;
  int answers;
};

class Judging : public CommentSectionTest, public testing::WithParamInterface<JudgeRow> {};

TEST_P(Judging, CountsAndTheRowLeavesEitherWay) {
  setRightAnswers(GetParam().startAnswers);
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  const int row = GetParam().row;
  tapNode(GetParam().tick ? *probe.tickButton(row) : *probe.crossButton(row));
  // Count and label change with the tap itself; only the bar and the row take time to follow.
  EXPECT_EQ(getCommentRightANS(), GetParam().answers);
  EXPECT_EQ(probe.counterLabel()->getString(), std::to_string(GetParam().answers) + "/20");
  // The bar reaches answers x 5 % in 0.4 s; the row leaves 0.4 s after the judgement.
  stepFrames(22);
  // Frames run at 60 a second, so 0.4 s is 24 frames. The row must still be in place after 22 and
  // parked after 24.
  EXPECT_FALSE(parked(*inbox, row));
  stepFrames(2);
  EXPECT_TRUE(parked(*inbox, row));
  EXPECT_FLOAT_EQ(probe.bar()->getPercentage(), 5.0f * static_cast<float>(GetParam().answers));
  EXPECT_EQ(getCommentLayerPosiY(row), kParked);
  // Rows below the judged one close the gap, so their saved offset grows by one row height. After
  // judging row 2, rows 3 and 4 each hold kRowHeight.
  for (int later = row + 1; later < CommentSection::kRows; ++later) {
    EXPECT_FLOAT_EQ(getCommentLayerPosiY(later), CommentSection::kRowHeight) << later;
  }
}

INSTANTIATE_TEST_SUITE_P(CommentSection, Judging,
                         testing::Values(JudgeRow{"TickOnNice", 3, 0, true, 4}, JudgeRow{"CrossOnNice", 3, 0, false, 2},
                                         JudgeRow{"CrossOnNasty", 3, 2, false, 4}, JudgeRow{"TickOnNasty", 3, 2, true, 2},
                                         JudgeRow{"WrongAtZeroStaysZero", 0, 0, false, 0}),
                         testing_support::rowName);

// Killed on the judgement's own frame, before the row has moved: the count and the row's leaving are
// on disk together, so the comment cannot be judged (and counted) again.
TEST_F(CommentSectionTest, AJudgementIsSavedWithItsRowAtOnce) {
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  // Puts the setup on disk first, so that the killed process and the reads after it start from the
  // same saved state.
  engine::store().flush();
  const std::string path = engine::store().path();
  ASSERT_TRUE(state_test::runKilledChild(path, nullptr, [&] { tapNode(*probe.tickButton(1)); }));
  EXPECT_EQ(getCommentRightANS(), 1);
  // Row 1 is stored as parked although its animation never ran. Row 0 above it keeps offset 0, and
  // row 2 below already holds its shift of one row height.
  EXPECT_EQ(getCommentLayerPosiY(1), kParked);
  EXPECT_EQ(getCommentLayerPosiY(0), 0);
  EXPECT_EQ(getCommentLayerPosiY(2), CommentSection::kRowHeight);
}

TEST_F(CommentSectionTest, ATapWithinHalfASecondOfAJudgementIsIgnored) {
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  tapNode(*probe.tickButton(0));
  // The tap on row 1 comes 0.3 s after the first judgement and changes nothing. The same tap at
  // 0.6 s counts and brings the total to 2.
  advance(0.3);
  tapNode(*probe.tickButton(1));
  EXPECT_EQ(getCommentRightANS(), 1);
  advance(0.3);
  tapNode(*probe.tickButton(1));
  EXPECT_EQ(getCommentRightANS(), 2);
}

TEST_F(CommentSectionTest, TheFifthJudgementEndsTheRoundAndStartsThePause) {
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  // Round 0 right: tick, tick, cross, tick, cross.
  const bool ticks[] = {true, true, false, true, false};
  for (int row = 0; row < CommentSection::kRows; ++row) judge(*inbox, row, ticks[row]);
  EXPECT_EQ(getCommentRightANS(), 5);
  EXPECT_EQ(GetWhichCommentShow(), 1);
  EXPECT_TRUE(probe.noCommentLabel()->isVisible());
  // The saved offsets belong to the round, so finishing it must clear them. Otherwise the next
  // round would open with its rows already parked.
  for (int row = 0; row < CommentSection::kRows; ++row) EXPECT_EQ(getCommentLayerPosiY(row), 0) << row;
  // The stamp made in SetUp is more than 961 s old by now, so a value under 5 can only come from a
  // new stamp.
  EXPECT_LT(getSavedTimeINTotalSecForBooster(CommentSection::kRoundTimerSlot), 5);
  // Opened again within the pause: the next round's rows are hidden.
  auto again = CommentSection::create();
  const CommentSectionProbe againProbe(*again);
  EXPECT_TRUE(againProbe.noCommentLabel()->isVisible());
  // The rows of round 1 are parked for the pause only, although the saved offsets were just seen
  // to be 0.
  EXPECT_TRUE(parked(*again, 0));
  EXPECT_EQ(againProbe.rowText(0)->getString(), "Santa!! We love you.");
}

// secondsAgo is the age of the pause's stamp. The limit is strict: at exactly 960 s the comments
// are still hidden, and at 961 s they show.
struct PauseRow {
  const char* name;
  double secondsAgo;
  bool shown;
};

class Pause : public CommentSectionTest, public testing::WithParamInterface<PauseRow> {};

TEST_P(Pause, CommentsComeAfter960Seconds) {
  makeAvailable(GetParam().secondsAgo);
  auto inbox = CommentSection::create();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  EXPECT_EQ(probe.noCommentLabel()->isVisible(), !GetParam().shown);
  // The "no comment" label and the rows exclude each other: either the label shows and all five
  // rows are parked, or the reverse.
  for (int row = 0; row < CommentSection::kRows; ++row) EXPECT_EQ(parked(*inbox, row), !GetParam().shown) << row;
}

INSTANTIATE_TEST_SUITE_P(CommentSection, Pause,
                         testing::Values(PauseRow{"JustStarted", 0, false}, PauseRow{"AtTheEnd", 960, false},
                                         PauseRow{"OneSecondLater", 961, true}),
                         testing_support::rowName);

TEST_F(CommentSectionTest, AnInboxThatIsNotRunningShowsItsComments) {
  // The stamp below is fresh, which would normally hide the rows. With this flag off the pause
  // isn't applied and the comments show at once.
  engine::store().setBool("IsCommentSectionAvailable", false);
  SaveTimeForBooster(CommentSection::kRoundTimerSlot);
  auto inbox = CommentSection::create();
  const CommentSectionProbe probe(*inbox);
  EXPECT_FALSE(probe.noCommentLabel()->isVisible());
  EXPECT_FALSE(parked(*inbox, 0));
}

struct ParkedRow {
  const char* name;
  int judged;
  bool scrollable;
};

class ReopenedRound : public CommentSectionTest, public testing::WithParamInterface<ParkedRow> {};

// Touch scrolling is off for exactly one parked row and on for none, two or four. Rows come back
// as they were saved, so with two judged, rows 0 and 1 are parked and the other three are in
// place.
TEST_P(ReopenedRound, ScrollsOnlyWithMoreThanOneRowJudgedOrNone) {
  for (int row = 0; row < GetParam().judged; ++row) setCommentLayerPosiY(row, kParked);
  auto inbox = CommentSection::create();
  const CommentSectionProbe probe(*inbox);
  EXPECT_EQ(probe.list()->isTouchEnabled(), GetParam().scrollable);
  for (int row = 0; row < CommentSection::kRows; ++row) EXPECT_EQ(parked(*inbox, row), row < GetParam().judged);
  EXPECT_FALSE(probe.noCommentLabel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(CommentSection, ReopenedRound,
                         testing::Values(ParkedRow{"None", 0, true}, ParkedRow{"One", 1, false}, ParkedRow{"Two", 2, true},
                                         ParkedRow{"Four", 4, true}),
                         testing_support::rowName);

// next is the round expected after opening: 2 moves on to 3, and 5, the last, wraps to 0.
struct UnfinishedRow {
  const char* name;
  int round;
  int next;
};

class UnfinishedRound : public CommentSectionTest, public testing::WithParamInterface<UnfinishedRow> {};

// All five rows judged but the round never finished (the app stopped in between): it ends at opening,
// so the badge's "comments wait" and an empty inbox cannot last.
TEST_P(UnfinishedRound, EndsAtOpening) {
  WhichCommentShow(GetParam().round);
  for (int row = 0; row < CommentSection::kRows; ++row) setCommentLayerPosiY(row, kParked);
  auto inbox = CommentSection::create();
  const CommentSectionProbe probe(*inbox);
  EXPECT_EQ(GetWhichCommentShow(), GetParam().next);
  for (int row = 0; row < CommentSection::kRows; ++row) EXPECT_EQ(getCommentLayerPosiY(row), 0) << row;
  // Ending the round at opening also restarts the pause, replacing the stamp of 961 s ago, so the
  // label shows instead of the new round's comments.
  EXPECT_LT(getSavedTimeINTotalSecForBooster(CommentSection::kRoundTimerSlot), 1);
  EXPECT_TRUE(probe.noCommentLabel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(CommentSection, UnfinishedRound,
                         testing::Values(UnfinishedRow{"Third", 2, 3}, UnfinishedRow{"LastWrapsToFirst", 5, 0}),
                         testing_support::rowName);

TEST_F(CommentSectionTest, TheTwentiethRightAnswerHandsOverToTheRewardHalfASecondLater) {
  setRightAnswers(19);
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  tapNode(*probe.tickButton(0));
  EXPECT_EQ(probe.counterLabel()->getString(), "20/20");
  // 24 frames are 0.4 s, enough for the row to leave while the inbox is still open. Six more make
  // 0.5 s, when the reward popup takes its place.
  stepFrames(24);
  EXPECT_TRUE(parked(*inbox, 0)) << "the row leaves first";
  ASSERT_NE(popupOf("CommentSection"), nullptr);
  stepFrames(6);
  EXPECT_EQ(popupOf("CommentSection"), nullptr);
  auto* collect = popup<CommentSectionCollect>("CommentSectionCollect");
  ASSERT_NE(collect, nullptr);
  const CommentSectionCollectProbe collectProbe(*collect);
  EXPECT_EQ(collect->getTag(), TAGPopup);
  EXPECT_EQ(collect->getLocalZOrder(), 1001);
  // The count is back to 0 and the reward is recorded as waiting before HURRAY is tapped, so the
  // reward no longer depends on the count or on this popup staying open.
  EXPECT_EQ(getCommentRightANS(), 0);
  EXPECT_TRUE(isCommentRewardWaiting());

  // HURRAY pays at once; the icons that land later add nothing.
  advance(0.3);
  const double coins = getTotalCoin();
  const double diamonds = getTotalDiamond();
  tapNode(*collectProbe.hurrayButton());
  // The reward's kind is drawn at random, so the payment is measured in whichever currency the
  // popup shows.
  const double paid = collectProbe.kind() == CurrencyKind::Diamonds ? getTotalDiamond() - diamonds : getTotalCoin() - coins;
  EXPECT_DOUBLE_EQ(paid, collectProbe.amount());
  EXPECT_FALSE(isCommentRewardWaiting());
  // The button is still on screen while the popup waits to close, and a second tap must not pay
  // again. The popup goes about 150 frames, or 2.5 s, after the payment.
  tapNode(*collectProbe.hurrayButton());
  stepFrames(150 - 3);
  EXPECT_NE(popupOf("CommentSectionCollect"), nullptr);
  stepFrames(3);
  EXPECT_EQ(popupOf("CommentSectionCollect"), nullptr);
  advance(2);
  // Adding both balances covers either kind of reward: 2 s later the total must be the starting
  // sum plus exactly one payment.
  EXPECT_DOUBLE_EQ(collect == nullptr ? 0 : getTotalCoin() + getTotalDiamond(), coins + diamonds + paid);
}

TEST_F(CommentSectionTest, TheTwentiethAnswerOnTheLastRowAdvancesTheRoundFirst) {
  setRightAnswers(19);
  for (int row = 0; row < 4; ++row) setCommentLayerPosiY(row, kParked);
  // Four parked rows above have each shifted row 4 by one row height, so 4 * kRowHeight is the
  // offset that four real judgements would have saved.
  setCommentLayerPosiY(4, 4 * CommentSection::kRowHeight);
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  tapNode(*probe.crossButton(4));
  // At 0.45 s the round has already moved on to 1 while the inbox is still open; the reward popup
  // follows by 0.55 s. The order matters because the inbox is gone after the handover and could no
  // longer finish its round.
  advance(0.45);
  EXPECT_EQ(GetWhichCommentShow(), 1);
  ASSERT_NE(popupOf("CommentSection"), nullptr);
  advance(0.1);
  EXPECT_NE(popupOf("CommentSectionCollect"), nullptr);
}

struct LeftOverRow {
  const char* name;
  int answers;
  bool reward;
};

class LeftOverCount : public CommentSectionTest, public testing::WithParamInterface<LeftOverRow> {};

// A count left at twenty or above by an interrupted reset still pays, at the next opening.
TEST_P(LeftOverCount, PaysFromTwentyOn) {
  setRightAnswers(GetParam().answers);
  CommentSection* inbox = openInbox();
  // openInbox waits longer than the handover, so a null inbox goes together with an open reward
  // popup. With 19 answers the inbox stays and keeps its count; with 20 or 21 the count is reset
  // to 0.
  EXPECT_EQ(inbox == nullptr, GetParam().reward) << "the inbox hands over to its reward";
  EXPECT_EQ(popupOf("CommentSectionCollect") != nullptr, GetParam().reward);
  EXPECT_EQ(getCommentRightANS(), GetParam().reward ? 0 : GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(CommentSection, LeftOverCount,
                         testing::Values(LeftOverRow{"Nineteen", 19, false}, LeftOverRow{"Twenty", 20, true},
                                         LeftOverRow{"TwentyOne", 21, true}),
                         testing_support::rowName);

TEST_F(CommentSectionTest, ARewardNotYetCollectedIsShownAtTheNextOpening) {
  // Recorded before the inbox opens, with the answer count below twenty, so only the waiting
  // reward can bring up the popup. It must show and pay these 17 diamonds, not a newly drawn
  // amount.
  RecordCommentReward(CurrencyKind::Diamonds, 17);
  CommentSection* inbox = openInbox();
  ASSERT_EQ(inbox, nullptr) << "handed over within the opening's half second";
  auto* collect = popup<CommentSectionCollect>("CommentSectionCollect");
  ASSERT_NE(collect, nullptr);
  const CommentSectionCollectProbe collectProbe(*collect);
  EXPECT_EQ(collectProbe.kind(), CurrencyKind::Diamonds);
  EXPECT_EQ(collectProbe.amountLabel()->getString(), "17");
  const double diamonds = getTotalDiamond();
  tapNode(*collectProbe.hurrayButton());
  EXPECT_DOUBLE_EQ(getTotalDiamond(), diamonds + 17);
}

struct StoredKindRow {
  const char* name;
  int stored;
  CurrencyKind paid;
  bool logged;
};

class StoredRewardKinds : public CommentSectionTest, public testing::WithParamInterface<StoredKindRow> {};

// A stored kind that names neither coins nor diamonds (a tampered save) shows and pays the nearer of the
// two; the first read of it, the popup's, logs one line and the payment's adds none.
TEST_P(StoredRewardKinds, OutsideCoinsAndDiamondsPayTheNearer) {
  RecordCommentReward(CurrencyKind::Coins, 17);
  // Only the kind is overwritten; the recorded amount of 17 stays, so the checks below can tell
  // which currency received it.
  engine::store().setInteger("CommentRewardKind", GetParam().stored);
  engine::store().flush();
  ASSERT_EQ(openInbox(), nullptr);
  auto* collect = popup<CommentSectionCollect>("CommentSectionCollect");
  ASSERT_NE(collect, nullptr);
  const bool diamonds = GetParam().paid == CurrencyKind::Diamonds;
  // The picture has to match the currency that is paid: Item_1 for diamonds, Item_0 for coins.
  EXPECT_NE(findContent(collect, diamonds ? "InsufficientPopup_Item_1_Grp.png" : "InsufficientPopup_Item_0_Grp.png"),
            nullptr);
  const double coinsBefore = getTotalCoin();
  const double diamondsBefore = getTotalDiamond();
  tapNode(*CommentSectionCollectProbe(*collect).hurrayButton());
  EXPECT_DOUBLE_EQ(getTotalCoin() - coinsBefore, diamonds ? 0 : 17);
  EXPECT_DOUBLE_EQ(getTotalDiamond() - diamondsBefore, diamonds ? 17 : 0);
  EXPECT_FALSE(isCommentRewardWaiting());
  EXPECT_EQ(logCount("CommentRewardKind"), GetParam().logged ? 1 : 0);
}

// 0 and 1 are the two valid kinds and log nothing. Anything below 0 counts as coins and anything
// above 1 as diamonds, so 2 pays diamonds even though it numbers another currency.
INSTANTIATE_TEST_SUITE_P(
    CommentSection, StoredRewardKinds,
    testing::Values(StoredKindRow{"FarBelow", -40, CurrencyKind::Coins, true},
                    StoredKindRow{"MinusOne", -1, CurrencyKind::Coins, true},
                    StoredKindRow{"Coins", 0, CurrencyKind::Coins, false},
                    StoredKindRow{"Diamonds", 1, CurrencyKind::Diamonds, false},
                    StoredKindRow{"CouponsNumber", 2, CurrencyKind::Diamonds, true},
                    StoredKindRow{"Three", 3, CurrencyKind::Diamonds, true}),
    testing_support::rowName);

TEST_F(CommentSectionTest, RewardsAreThirtyToFortySecondsOfCoinsOrFifteenToTwentyDiamonds) {
  ASSERT_NE(buildPlayarea(), nullptr);
  const double perSecond = getPerSecondCoin();
  // The coin branch divides by this rate, so it has to be positive.
  ASSERT_GT(perSecond, 0);
  bool sawCoins = false;
  bool sawDiamonds = false;
  // Each seed makes its draw repeatable. Forty of them are meant to reach both kinds, which the
  // two flags confirm at the end; without those flags one branch could go unchecked and the test
  // would still pass.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::seedRandom(seed);
    setRightAnswers(20);
    auto inbox = CommentSection::create();
    playarea_->addChild(inbox, 100, TAGPopup);
    advance(0.6);
    ASSERT_TRUE(isCommentRewardWaiting());
    const double amount = getCommentRewardAmount();
    if (getCommentRewardKind() == CurrencyKind::Diamonds) {
      sawDiamonds = true;
      EXPECT_GE(amount, 15);
      EXPECT_LE(amount, 20);
      EXPECT_EQ(amount, static_cast<int>(amount));
    } else {
      sawCoins = true;
      // Turns the coins back into seconds of income. At 2 coins a second, a reward of 70 is 35 s,
      // which is within 30 to 40 and a whole number; the small tolerances absorb floating-point
      // rounding.
      const double seconds = amount / perSecond;
      EXPECT_GE(seconds, 30 - 1e-9);
      EXPECT_LE(seconds, 40 + 1e-9);
      EXPECT_NEAR(seconds, static_cast<int>(seconds + 0.5), 1e-6);
    }
    // Collecting clears the waiting reward. Left in place, it would be shown again in the next
    // round of the loop instead of a newly drawn one.
    ASSERT_TRUE(CollectCommentReward());
    // The inbox has been replaced by the reward popup under the same tag, so this removes that
    // popup before the next inbox is added.
    playarea_->removeChildByTag(TAGPopup);
    stepFrames(1);
  }
  EXPECT_TRUE(sawCoins);
  EXPECT_TRUE(sawDiamonds);
}

TEST_F(CommentSectionTest, TheCollectPopupNeedsAWaitingReward) {
  // With nothing recorded, create() returns null and logs one line, so a caller has to check the
  // result before adding it to a scene.
  EXPECT_EQ(CommentSectionCollect::create(), nullptr);
  EXPECT_EQ(logCount("no comment reward waits"), 1);
}

TEST_F(CommentSectionTest, CloseShrinksItAwayAndLocksTheRows) {
  CommentSection* inbox = openInbox();
  ASSERT_NE(inbox, nullptr);
  const CommentSectionProbe probe(*inbox);
  tapNode(*probe.closeButton());
  // The rows are locked from the moment the close tap is taken, not only once the inbox has
  // shrunk: this tick would be right, yet the count stays 0.
  tapNode(*probe.tickButton(0));
  EXPECT_EQ(getCommentRightANS(), 0);
  // 0.4 s wait, the shrink, 0.35 s wait: gone at 0.75 s.
  stepFrames(43);
  // 0.75 s is 45 frames, so the inbox is still there after 43 and gone after 45.
  EXPECT_NE(popupOf("CommentSection"), nullptr);
  stepFrames(2);
  EXPECT_EQ(popupOf("CommentSection"), nullptr);
}

TEST_F(CommentSectionTest, TheSantaHintComesOnceWhenTheFirstCommentsArrive) {
  // Undoes the flag that SetUp turned on, so that this inbox counts as the first one.
  engine::store().setBool("isFirstTimeCommentSectionHint", false);
  auto inbox = CommentSection::create();
  auto* hint = findClass<SantaHint>(inbox.get());
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(SantaHintProbe(*hint).hintType(), SantaHintType::CommentSection);
  EXPECT_EQ(hint->getLocalZOrder(), 300);
  // Creating the first inbox already used up the hint, so a second one has none. The temporary
  // inbox lives until the end of the full expression, long enough for findClass to search it.
  EXPECT_EQ(findClass<SantaHint>(CommentSection::create().get()), nullptr);
}

}  // namespace
}  // namespace daily_goals_test
