// The booster row: the free first uses, each booster's run and its exact end, the cooldown labels, the
// 3X countdown, trips to the background, clocks moved back, rebuilds and the input switch.
#include "playarea_booster_fixture.h"
#include "support/row_name.h"

namespace playarea_test {
namespace {

constexpr int kEffectFrames = 60 * kFramesPerSecondOfBoosters;

// Open and closed differ in several values at once: thumb scale 1 or 0, panel tag 50006 or 50005,
// panel opacity 0 or 255, and the arrow's place and flip. The second tap has to bring thumbs and
// arrow back to the values they were built with.
TEST_F(BoosterTest, TheRowIsBuiltClosedAndOpensAndCloses) {
  buildPlayarea();
  PlayareaProbe p = probe();
  EXPECT_EQ(p.boosterLayer()->getLocalZOrder(), 17);
  EXPECT_EQ(p.tripleProfitButton()->getTag(), 9696);
  EXPECT_EQ(p.tripleProfitButton()->getPosition(), (engine::Vec2{45, 947}));
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(thumb(k).thumb->getTag(), 50000 + k);
    EXPECT_EQ(thumb(k).thumb->getPosition(), (engine::Vec2{599, 1000.0f - 65.0f * static_cast<float>(k)}));
    EXPECT_EQ(thumb(k).thumb->getScale(), 0.0f);
    EXPECT_FALSE(inCooldown(k));
  }
  EXPECT_EQ(p.boosterArrow()->getOpacity(), 254);
  EXPECT_EQ(p.boosterArrow()->getPosition(), (engine::Vec2{599, 960}));
  EXPECT_EQ(p.boosterArrow()->getScaleY(), -1.0f);
  EXPECT_EQ(p.boosterPanel()->getScaleY(), 0.25f);

  tapNode(*p.boosterArrow());
  // All input waits for the row animation.
  EXPECT_FALSE(director().isInputEnabled());
  advance(1.2);
  EXPECT_TRUE(director().isInputEnabled());
  for (int k = 0; k < 5; ++k) EXPECT_EQ(thumb(k).thumb->getScale(), 1.0f) << "thumb " << k;
  EXPECT_EQ(p.boosterPanel()->getTag(), 50006);
  EXPECT_EQ(p.boosterPanel()->getOpacity(), 0);
  EXPECT_EQ(p.boosterArrow()->getPosition(), (engine::Vec2{599, 688}));
  EXPECT_EQ(p.boosterArrow()->getScaleY(), 1.0f);

  tapNode(*p.boosterArrow());
  advance(1.2);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(thumb(k).thumb->getScale(), 0.0f) << "thumb " << k;
  EXPECT_EQ(p.boosterPanel()->getTag(), 50005);
  EXPECT_EQ(p.boosterPanel()->getOpacity(), 255);
  EXPECT_EQ(p.boosterArrow()->getPosition(), (engine::Vec2{599, 960}));
  EXPECT_EQ(p.boosterArrow()->getScaleY(), -1.0f);
  EXPECT_EQ(p.boosterHint()->getScale(), 1.0f);
}

// The row is opened before the popup, since closed thumbs have scale 0 and a tap on them would
// prove nothing. The 3 s wait outlasts the 2 s between a tap and a booster's start, so a late
// start would show too.
TEST_F(BoosterTest, TheRowIgnoresTapsWhileAPopupIsOpen) {
  buildPlayarea();
  openRow();
  registerFake(PlayareaPopup::ATMPopup);
  probe().AddPopup(PlayareaPopup::ATMPopup, 100, TAGPopup);
  tapNode(*thumb(0).thumb);
  tapNode(*thumb(4).thumb);
  tapNode(*probe().tripleProfitButton());
  advance(3);
  EXPECT_FALSE(slotRunning(0));
  EXPECT_EQ(made(PlayareaPopup::SpinWheelPopup), 0);
  EXPECT_EQ(made(PlayareaPopup::MultiplyProfitePopup), 0);
}

// The parameter is the thumb's index, which is also its slot and the number at the end of its
// free-use key. The range stops at 3, because thumb 4 opens the spin wheel instead.
class FreeFirstUseTest : public BoosterTest, public testing::WithParamInterface<int> {};

TEST_P(FreeFirstUseTest, IsSpentWhenTheBoosterStartsAndTheSecondUseAsksForAVideo) {
  const int k = GetParam();
  const std::string spent = engine::strprintf("isFirstTimeBoosterFree%d", k);
  buildPlayarea();
  openRow();
  tapNode(*thumb(k).thumb);
  // The announcement runs; the booster and its slot start 2 s after the tap.
  advance(1.9);
  // Nothing is spent or stamped while the announcement still leads up to the start, so a screen
  // lost in this time costs no free use.
  EXPECT_FALSE(engine::store().getBool(spent));
  EXPECT_FALSE(slotRunning(k));
  advance(0.2);
  EXPECT_TRUE(engine::store().getBool(spent));
  EXPECT_TRUE(slotRunning(k));
  EXPECT_EQ(made(PlayareaPopup::TempBoosterVideo), 0);
  // Ready again once its slot shows five minutes, the thumb now offers the video.
  clock_->advanceSeconds(300);
  // (and the announcement, which holds all input for 3.7 s, is over)
  advance(2);
  // The 300 s were jumped on the wall clock with no frames run. The 2 s of frames after them let
  // the screen notice, and bring the time since the tap to 4.1 s, past the input hold.
  EXPECT_FALSE(inCooldown(k));
  tapNode(*thumb(k).thumb);
  EXPECT_FALSE(slotRunning(k));
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "TempBoosterVideo");
  EXPECT_EQ(open[0]->getLocalZOrder(), 100);
  EXPECT_EQ(static_cast<FakePopup*>(open[0])->configuredWith, std::vector<int>{k});
}

INSTANTIATE_TEST_SUITE_P(Boosters, FreeFirstUseTest, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& row) { return engine::strprintf("Booster%d", row.param); });

// The rebuild falls 1 s after the tap, before the start at 2 s. The screen that goes has to hand
// input back, and its pending start must go with it: 3 s later that moment has passed and nothing
// may be spent, stamped or switched on.
TEST_F(BoosterTest, AScreenRebuiltDuringTheAnnouncementKeepsTheFreeUseAndTheInput) {
  buildPlayarea();
  openRow();
  tapNode(*thumb(1).thumb);
  advance(1);
  EXPECT_FALSE(director().isInputEnabled());
  buildPlayarea();
  EXPECT_TRUE(director().isInputEnabled());
  advance(3);
  EXPECT_FALSE(engine::store().getBool("isFirstTimeBoosterFree1"));
  EXPECT_FALSE(slotRunning(1));
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::Discount));
  // The free use is still there.
  openRow();
  tapNode(*thumb(1).thumb);
  advance(2.1);
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::Discount));
  EXPECT_EQ(made(PlayareaPopup::TempBoosterVideo), 0);
}

// The checks at 3.6 and 3.8 s bracket the 3.7 s hold. The pictures may outlast the hold a little,
// so they are counted at 4.4 s.
TEST_F(BoosterTest, TheAnnouncementHoldsInputForItsOwnTimeOnly) {
  buildPlayarea();
  playarea_->BoosterEffect(BoosterKind::Doubling);
  EXPECT_FALSE(director().isInputEnabled());
  advance(3.6);
  EXPECT_FALSE(director().isInputEnabled());
  advance(0.2);
  EXPECT_TRUE(director().isInputEnabled());
  advance(0.6);
  // Backdrop, glow and big thumb are gone.
  int announcementNodes = 0;
  for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
    announcementNodes += child->getGlobalZOrder() == 1.0f ? 1 : 0;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
      announcementNodes += sprite->pictureName().rfind("Booster_BigThumb", 0) == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(announcementNodes, 0);
}

// Input is switched off on the director, not on one screen, so a screen that goes away in the
// middle has to switch it on again; otherwise the next one could not be tapped.
TEST_F(BoosterTest, InputComesBackWhenTheScreenGoesDuringTheAnnouncementOrTheRowAnimation) {
  buildPlayarea();
  playarea_->BoosterEffect(BoosterKind::TripleProfit);
  advance(1);
  buildPlayarea();
  EXPECT_TRUE(director().isInputEnabled());
  tapNode(*probe().boosterArrow());
  EXPECT_FALSE(director().isInputEnabled());
  buildPlayarea();
  EXPECT_TRUE(director().isInputEnabled());
}

struct EffectCase {
  const char* name;
  BoosterKind booster;
};

class EffectEndTest : public BoosterTest, public testing::WithParamInterface<EffectCase> {
 protected:
  // What the booster changes, read now.
  struct Effects {
    double cycleSeconds;
    double price;
    double creditOfTen;
    bool badgeX2;
  };
  // Reads all four values whichever booster runs, so a row also shows that the others' effects
  // stay off. creditOfTen takes its coins away again, so it can be read repeatedly.
  Effects effects() const {
    const PlayareaProbe::TopPanel& top = probe().top();
    return {getDurationToMakeOneItem(0), getHowManyCoinToUpgrade_Floor(0, true), creditOfTen(),
            top.tripleProfitBadge->isVisible() && top.tripleProfitBadge->getString() == "X2"};
  }
};

TEST_P(EffectEndTest, RunsSixtySecondsFromItsSlotAndEndsExactly) {
  const int k = boosterIndex(GetParam().booster);
  buildPlayarea();
  alignClock();
  // The stamp comes first because the timer counts from the slot's time; on the aligned clock that
  // count starts at zero.
  SaveTimeForBooster(k);
  playarea_->BoosterUpdateTimer(GetParam().booster);
  const Effects during = effects();
  EXPECT_TRUE(getTemporaryBooster(GetParam().booster));
  // The starting table: floor 0 takes 4 s and costs 4 coins.
  EXPECT_EQ(during.cycleSeconds, k == 0 ? 3.0 : 4.0);
  EXPECT_DOUBLE_EQ(during.price, k == 1 ? 2.8 : 4.0);
  EXPECT_EQ(during.creditOfTen, k == 2 ? 20.0 : 10.0);
  EXPECT_EQ(during.badgeX2, k == 2);
  EXPECT_FALSE(inCooldown(k));
  // After 3599 of 3600 frames the bar stands at about 99.97 % and the booster is still on. The
  // next frame ends it, so an end one frame early or late fails.
  stepFrames(kEffectFrames - 1);
  EXPECT_TRUE(getTemporaryBooster(GetParam().booster));
  EXPECT_GT(thumb(k).progress->getPercentage(), 99.9f);
  stepFrames(1);
  EXPECT_FALSE(getTemporaryBooster(GetParam().booster));
  const Effects after = effects();
  EXPECT_EQ(after.cycleSeconds, 4.0);
  EXPECT_EQ(after.price, 4.0);
  EXPECT_EQ(after.creditOfTen, 10.0);
  EXPECT_FALSE(after.badgeX2);
  EXPECT_TRUE(inCooldown(k));
  // The cooldown counts from the same stamp as the effect: five minutes less the 60 s just run
  // leave 04:00.
  EXPECT_EQ(countdown(k), "04:00");
  EXPECT_EQ(thumb(k).progress->getPercentage(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Boosters, EffectEndTest,
                         testing::Values(EffectCase{"SpeedUp", BoosterKind::SpeedUp},
                                         EffectCase{"Discount", BoosterKind::Discount},
                                         EffectCase{"Doubling", BoosterKind::Doubling}),
                         testing_support::rowName);

// Floor 1 takes 7 s, so one cut gives 5.25; cutting again at the second build would give about
// 3.94.
TEST_F(BoosterTest, SpeedUpRebuiltAfterFortyFiveSecondsResumesWithFifteenLeft) {
  stampSecondsAgo(0, 45);
  buildPlayarea();
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::SpeedUp));
  EXPECT_EQ(getDurationToMakeOneItem(1), 5.25);
  advance(0.1);
  EXPECT_NEAR(thumb(0).progress->getPercentage(), 75, 0.5);
  // A second rebuild in the effect does not cut the times again.
  buildPlayarea();
  EXPECT_EQ(getDurationToMakeOneItem(1), 5.25);
  // 898 frames, two short of the 15 s left. The tenth of a second run before the second build is
  // not taken off: the count is expected to start again from the whole second 45.
  stepFrames(15 * kFramesPerSecondOfBoosters - 2);
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::SpeedUp));
  advance(0.1);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::SpeedUp));
  EXPECT_EQ(getDurationToMakeOneItem(1), 7.0);
}

struct CooldownCase {
  const char* name;
  BoosterKind booster;
  int secondsAgo;
  const char* label;
};

class CooldownLabelTest : public BoosterTest, public testing::WithParamInterface<CooldownCase> {};

// The stamp is made before the build, so the screen has to pick up a running cooldown from the
// slot alone. A start 2 s ago leaves 300 - 2 = 298 s, shown as 04:58.
TEST_P(CooldownLabelTest, ShowsTheTimeLeftAndReachesReadyAtFiveMinutes) {
  const CooldownCase& c = GetParam();
  const int k = boosterIndex(c.booster);
  stampSecondsAgo(k, c.secondsAgo);
  buildPlayarea();
  EXPECT_FALSE(getTemporaryBooster(c.booster));
  EXPECT_TRUE(inCooldown(k));
  EXPECT_EQ(countdown(k), c.label);
  const int left = 300 - c.secondsAgo;
  advance(left - 1);
  EXPECT_EQ(countdown(k), "00:01");
  EXPECT_TRUE(slotRunning(k));
  advance(1.05);
  EXPECT_EQ(countdown(k), "00:00");
  EXPECT_FALSE(inCooldown(k));
  EXPECT_FALSE(slotRunning(k));
}

// The spin wheel and time travel rows lie inside the first 60 s, where Doubling or Discount would
// still be on. These two thumbs have no such timed effect and show the cooldown already.
INSTANTIATE_TEST_SUITE_P(
    Thumbs, CooldownLabelTest,
    testing::Values(CooldownCase{"SpinWheelTwoSecondsIn", BoosterKind::TripleProfit, 2, "04:58"},
                    CooldownCase{"DoublingJustEnded", BoosterKind::Doubling, 60, "04:00"},
                    CooldownCase{"TimeTravelTwentySecondsIn", BoosterKind::TimeTravel, 20, "04:40"},
                    CooldownCase{"DiscountOneSecondLeft", BoosterKind::Discount, 299, "00:01"}),
    testing_support::rowName);

TEST_F(BoosterTest, AThumbInCooldownIgnoresTaps) {
  stampSecondsAgo(4, 10);
  buildPlayarea();
  openRow();
  tapNode(*thumb(4).thumb);
  EXPECT_EQ(made(PlayareaPopup::SpinWheelPopup), 0);
  advance(291);
  tapNode(*thumb(4).thumb);
  EXPECT_EQ(made(PlayareaPopup::SpinWheelPopup), 1);
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->getLocalZOrder(), 100);
}

// The wheel's thumb uses slot 4 and the 3X has a slot of its own. Starting the thumb's cooldown
// must neither end the 3X nor restart its count: 1200 - 100 s leave 18:20.
TEST_F(BoosterTest, TheSpinWheelClosingStartsItsCooldownAndLeavesA3XRunning) {
  stampSecondsAgo(Playarea::kTripleProfitTimerSlot, 100);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  buildPlayarea();
  SaveTimeForBooster(4);
  playarea_->BoosterUpdateTimer(Playarea::kSpinWheelThumb);
  EXPECT_EQ(countdown(4), "05:00");
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_EQ(probe().tripleProfitLabel()->getString(), "18:20");
}

// ---------------------------------------------------------------- Time travel

TEST_F(BoosterTest, TimeTravelOpensOnceTwoSecondsAfterItsStart) {
  buildPlayarea();
  openRow();
  tapNode(*thumb(3).thumb);
  // The tap starts the booster after 2 s and the popup follows 2 s later, so 3.9 and 4.1 s bracket
  // its opening.
  advance(3.9);
  EXPECT_EQ(made(PlayareaPopup::TimeTravel), 0);
  advance(0.2);
  ASSERT_EQ(made(PlayareaPopup::TimeTravel), 1);
  engine::Node* travel = popupOf("TimeTravel");
  ASSERT_NE(travel, nullptr);
  EXPECT_EQ(travel->getLocalZOrder(), 1000);
  EXPECT_EQ(travel->getTag(), engine::Node::kNoTag);
  EXPECT_EQ(static_cast<FakePopup*>(travel)->configuredWith, std::vector<int>{5});
  EXPECT_TRUE(inCooldown(3));
}

struct RebuildCase {
  const char* name;
  int rebuildAfterStartSeconds;
  int opened;
};

class TimeTravelRebuildTest : public BoosterTest, public testing::WithParamInterface<RebuildCase> {};

// One stamp opens one popup, whenever the rebuild comes. After 1 s the popup is still owed and the
// new screen has to open it; after 5 or 12 s it was already shown. The third build finds the same
// activation and must add none.
TEST_P(TimeTravelRebuildTest, OneActivationOpensTimeTravelOnce) {
  const RebuildCase& c = GetParam();
  buildPlayarea();
  alignClock();
  playarea_->BoosterTap(BoosterKind::TimeTravel);
  // The slot is stamped 2 s after the tap.
  advance(2 + c.rebuildAfterStartSeconds);
  buildPlayarea();
  advance(5);
  EXPECT_EQ(made(PlayareaPopup::TimeTravel), c.opened);
  buildPlayarea();
  advance(5);
  EXPECT_EQ(made(PlayareaPopup::TimeTravel), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TimeTravelRebuildTest,
    testing::Values(RebuildCase{"BeforeItOpened", 1, 1}, RebuildCase{"AfterItOpenedInTheWindow", 5, 1},
                    RebuildCase{"AfterTheWindow", 12, 1}),
    testing_support::rowName);

TEST_F(BoosterTest, ANewTimeTravelActivationOpensItAgain) {
  buildPlayarea();
  playarea_->BoosterTap(BoosterKind::TimeTravel);
  advance(5);
  advance(301);
  playarea_->BoosterTap(BoosterKind::TimeTravel);
  advance(5);
  EXPECT_EQ(made(PlayareaPopup::TimeTravel), 2);
}

// ---------------------------------------------------------------- 3X button

TEST_F(BoosterTest, The3XCountdownRunsTwentyMinutesFromItsSlot) {
  buildPlayarea();
  PlayareaProbe p = probe();
  EXPECT_EQ(p.tripleProfitButton()->getOpacity(), 255);
  stampSecondsAgo(Playarea::kTripleProfitTimerSlot, 5);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  // The screen was built before the slot was stamped, so it has to be told to read it now. 1200 -
  // 5 s leave 19:55.
  playarea_->UpdateTimer_3X();
  EXPECT_EQ(p.tripleProfitButton()->normalPicture(), "MPP_Symbolblack.png");
  EXPECT_EQ(p.tripleProfitButton()->getOpacity(), 254);
  EXPECT_TRUE(p.tripleProfitLabel()->isVisible());
  EXPECT_EQ(p.tripleProfitLabel()->getString(), "19:55");
  EXPECT_EQ(p.tripleProfitButton()->getScale(), 1.0f);
  EXPECT_EQ(creditOfTen(), 30);
  advance(1.05);
  EXPECT_EQ(p.tripleProfitLabel()->getString(), "19:54");
  // A tap while it runs only shakes the button.
  tapNode(*p.tripleProfitButton());
  EXPECT_EQ(made(PlayareaPopup::MultiplyProfitePopup), 0);
  // 5 s at the stamp, then 1.05 and 1193 s, come to just over 1199, so one second is left; the
  // next advance crosses 1200.
  advance(1193);
  EXPECT_EQ(p.tripleProfitLabel()->getString(), "00:01");
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::TripleProfit));
  advance(1);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_FALSE(slotRunning(Playarea::kTripleProfitTimerSlot));
  EXPECT_EQ(p.tripleProfitButton()->normalPicture(), "MPP_Symbol.png");
  EXPECT_EQ(p.tripleProfitButton()->getOpacity(), 255);
  EXPECT_FALSE(p.tripleProfitLabel()->isVisible());
  EXPECT_EQ(creditOfTen(), 10);
  advance(0.5);
  tapNode(*p.tripleProfitButton());
  const std::vector<engine::Node*> open = childrenTagged(TAGPopup);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->className(), "MultiplyProfitePopup");
  EXPECT_EQ(open[0]->getLocalZOrder(), 26626);
}

// The flag is still on, but 1500 s exceed the 1200 of a 3X, so the build itself has to switch it
// off; otherwise credits would go on being tripled.
TEST_F(BoosterTest, A3XStartedTwentyFiveMinutesAgoIsOverAtTheBuild) {
  stampSecondsAgo(Playarea::kTripleProfitTimerSlot, 25 * 60);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  buildPlayarea();
  EXPECT_EQ(probe().tripleProfitButton()->getOpacity(), 255);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_EQ(creditOfTen(), 10);
}

// ---------------------------------------------------------------- Background and clock

TEST_F(BoosterTest, DoublingEndsWhileInTheBackgroundBeforeTheOfflineEarningsOpen) {
  // The welcome-back popup sees the coin multiplier as it stands when it opens.
  bool doublingWhenWelcomeOpened = true;
  PlayareaPopupMaker maker;
  // The maker runs at the moment the popup opens, so it catches the flag as it stands then. The
  // variable starts as true, so the test also fails if the popup never opens.
  maker.create = [&doublingWhenWelcomeOpened]() -> engine::Ref<engine::Node> {
    doublingWhenWelcomeOpened = getTemporaryBooster(BoosterKind::Doubling);
    return std::make_shared<FakePopup>("WelcomeBack");
  };
  registerPlayareaPopup(PlayareaPopup::WelcomeBack, maker);
  setHowManyUnlockFactoryShuttor(1);
  setAutoCollectFactory(0, true);
  setPerItemFloorRewardPrize(0, 100);
  buildPlayarea();
  alignClock();
  SaveTimeForBooster(2);
  playarea_->BoosterUpdateTimer(BoosterKind::Doubling);
  advance(30);
  // 30 s of frames and 100 s away make 130: the effect ended at 60, and 170 s of the five minutes
  // remain, shown as 02:50.
  stayInBackground(100);
  EXPECT_FALSE(doublingWhenWelcomeOpened);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::Doubling));
  EXPECT_EQ(creditOfTen(), 10);
  EXPECT_TRUE(inCooldown(2));
  EXPECT_EQ(countdown(2), "02:50");
  advance(170.05);
  EXPECT_FALSE(inCooldown(2));
}

// The clock jumps 1300 s in one step and a single frame follows, so the end has to be found from
// the time that passed, not by counting frames.
TEST_F(BoosterTest, AThreeXEndsWhileInTheBackground) {
  buildPlayarea();
  stampSecondsAgo(Playarea::kTripleProfitTimerSlot, 0);
  setTemporaryBooster(BoosterKind::TripleProfit, true);
  playarea_->UpdateTimer_3X();
  stayInBackground(1300);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::TripleProfit));
  EXPECT_EQ(probe().tripleProfitButton()->getOpacity(), 255);
}

TEST_F(BoosterTest, ABoosterStillOnAfterTheBackgroundCarriesOnWithWhatIsLeft) {
  buildPlayarea();
  alignClock();
  SaveTimeForBooster(0);
  playarea_->BoosterUpdateTimer(BoosterKind::SpeedUp);
  stayInBackground(20);
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::SpeedUp));
  EXPECT_EQ(getDurationToMakeOneItem(0), 3.0);
  advance(40.1);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::SpeedUp));
  EXPECT_EQ(getDurationToMakeOneItem(0), 4.0);
}

// While the screen runs, a step back of the wall clock must not count: 30 + 30.1 s end the booster
// although the clock went back an hour in between.
TEST_F(BoosterTest, AClockMovedBackDoesNotLengthenABoosterOrItsCooldown) {
  buildPlayarea();
  alignClock();
  SaveTimeForBooster(2);
  playarea_->BoosterUpdateTimer(BoosterKind::Doubling);
  advance(30);
  clock_->advanceSeconds(-3600);
  advance(30.1);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::Doubling));
  EXPECT_EQ(countdown(2), "04:00");
  advance(10);
  EXPECT_EQ(countdown(2), "03:50");
  // Also a return from the background with the clock behind keeps the count.
  stayInBackground(0);
  // The clock now stands before the stamp. Counting anew from the slot would take the booster as
  // just started and lose the 70 s already run.
  EXPECT_EQ(countdown(2), "03:50");
}

// The elapsed time comes out as -600 s and has to be taken as 0. Otherwise the booster would last
// until the clock caught up and then 60 s more, 660 s in all.
TEST_F(BoosterTest, AStampAheadOfTheClockCountsAsJustStarted) {
  alignClock();
  clock_->advanceSeconds(600);
  SaveTimeForBooster(2);
  clock_->advanceSeconds(-600);
  buildPlayarea();
  EXPECT_TRUE(getTemporaryBooster(BoosterKind::Doubling));
  EXPECT_EQ(thumb(2).progress->getPercentage(), 0.0f);
  advance(60.1);
  EXPECT_FALSE(getTemporaryBooster(BoosterKind::Doubling));
  EXPECT_EQ(countdown(2), "04:00");
}

}  // namespace
}  // namespace playarea_test
