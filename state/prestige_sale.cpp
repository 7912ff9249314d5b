// The durable steps of a prestige sale.
#include "state/prestige_sale.h"

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/achievements.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/keys.h"
#include "state/starting_table.h"
#include "state/store_helpers.h"

namespace {

// Carries a sale through its stages in the store: setPrestigeSalePaid marks the charge,
// BookPrestigeContract books the contract, and FinishPrestigeReset resets the run and returns the
// stage to None. These steps do not check the stage themselves, so callers keep the order.
// FinishInterruptedPrestigeSale reads the stage and resumes at the step still open.
constexpr const char* kSaleStageKey = state_keys::kPrestigeSaleStage;
constexpr double kVideoBonusPercent = 20;

void writeStage(PrestigeSaleStage stage) {
  state_detail::writeInteger(kSaleStageKey, static_cast<int>(stage));
}

}  // namespace

PrestigeSaleStage getPrestigeSaleStage() {
  const int stored = engine::store().getInteger(kSaleStageKey);
  // Checked before the cast, so 0 to 2 pass while 3 or -1 do not. A stage added after Booked needs
  // this upper bound moved.
  if (stored >= static_cast<int>(PrestigeSaleStage::None) &&
      stored <= static_cast<int>(PrestigeSaleStage::Booked)) {
    return static_cast<PrestigeSaleStage>(stored);
  }
  // A stage that no sale writes must not reset a run the player never sold.
  state_detail::warnOncePerKey(
      kSaleStageKey,
      engine::strprintf("%s holds %d, which is no sale stage; no sale is finished", kSaleStageKey, stored));
  return PrestigeSaleStage::None;
}

void setPrestigeSalePaid() { writeStage(PrestigeSaleStage::Paid); }

void AddRiseToFamePrestigeBonus() {
  // With 500 received, 100 is added; a repeated call works from the raised total and adds 120.
  INCTotalReceivePrestige(getTotalReceivePrestige() * kVideoBonusPercent / 100);
}

double BookPrestigeContract() {
  const engine::StoreUnit unit(engine::store());
  setContractSignNumber(1);
  state_detail::notifyWriteStep("sale:contract");
  AchivmentAddRisePrestigeForTime();
  // Read once and before setProfit, so the caller gets back the very factor that was booked.
  const double factor = getIncreaseProfit();
  setProfit(factor);
  state_detail::notifyWriteStep("sale:profit");
  writeStage(PrestigeSaleStage::Booked);
  state_detail::notifyWriteStep("sale:booked");
  return factor;
}

void FinishPrestigeReset() {
  const engine::StoreUnit unit(engine::store());
  ResetAllData();
  state_detail::notifyWriteStep("sale:reset");
  // Shares the unit with the reset: were None stored alone, the next launch would find nothing to
  // finish and the reset would be lost.
  writeStage(PrestigeSaleStage::None);
  state_detail::notifyWriteStep("sale:done");
}

bool FinishInterruptedPrestigeSale() {
  const PrestigeSaleStage stage = getPrestigeSaleStage();
  if (stage == PrestigeSaleStage::None) return false;
  engine::logWarning("state",
                     engine::strprintf("a prestige sale was interrupted at stage %d; finishing it now",
                                       static_cast<int>(stage)));
  // A sale already at Booked skips this, so its profit factor is not added a second time.
  if (stage == PrestigeSaleStage::Paid) BookPrestigeContract();
  FinishPrestigeReset();
  return true;
}
