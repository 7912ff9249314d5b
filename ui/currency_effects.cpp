// Currency fly effects. The icons belong to the caller's popup and die with it; the credit they carry
// is also held by a ledger that the director pumps once per frame, independent of any scene, so a
// popup that closes during the flight (or a scene that is replaced) cannot lose the payment.
#include "ui/currency_effects.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/globals.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

namespace {

struct PanelRow {
  const char* icon;
  engine::Vec2 panelPoint;
  void (*credit)(double);
  void (*debit)(double);
};

constexpr PanelRow kPanelRows[] = {
    {"TP_CashIcon.png", {111, 1095}, &INCTotalCoin, &DECTotalCoin},
    {"TP_DaimondIcon.png", {531, 1074}, &INCTotalDiamond, &DECTotalDiamond},
    {"TP_CupanIcon.png", {525, 1113}, &INCTotalCupan, &DECTotalCupan},
};
static_assert(std::size(kPanelRows) == kCurrencyKindCount, "one panel row per currency, in the enum's order");

constexpr int kIconCount = 3;
constexpr int kFirstIconDepth = 100;
constexpr int kBurstDepth = 200;
constexpr float kEffectGlobalZ = 1;
constexpr std::int64_t kCreditDelayMicros = 1'650'000;

const PanelRow* rowOf(CurrencyKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < std::size(kPanelRows) ? &kPanelRows[i] : nullptr;
}

// Whether the amount may reach a balance; a value that would poison it gets a log line instead.
bool isMovable(double amount, const char* effect) {
  if (std::isfinite(amount)) return true;
  engine::logWarning(
      "ui", engine::strprintf("%s: amount %f is not a number of money; nothing moves", effect, amount));
  return false;
}

// ---- The ledger ----

struct PendingCredit {
  CurrencyKind kind = CurrencyKind::Coins;
  double amount = 0;
  // False for an amount that must not reach a balance.
  bool movable = true;
  bool exactCoins = false;
  bool applied = false;
  // Unpaused time left until the last icon lands.
  std::int64_t remainingMicros = kCreditDelayMicros;
  // The icon whose landing makes the credit; while it still flies the ledger leaves the credit to it.
  engine::WeakRef<engine::Node> lastIcon;

  // Exactly once, whoever comes first.
  bool apply() {
    if (applied) return false;
    applied = true;
    if (const PanelRow* row = rowOf(kind); row != nullptr && movable) {
      if (exactCoins && kind == CurrencyKind::Coins) {
        INCTotalCoinExact(amount);
      } else {
        row->credit(amount);
      }
      isCoinStringChange = true;
    }
    return true;
  }
};

class CreditLedger {
 public:
  void add(const std::shared_ptr<PendingCredit>& credit) {
    engine::Director& director = engine::Director::instance();
    if (pending_.empty()) lastMicros_ = director.elapsedMicros();
    pending_.push_back(credit);
    if (!pumpQueued_) queuePump();
  }

  std::size_t size() const { return pending_.size(); }

 private:
  // Marks whether a queued pump ran; the director drops its queue only on reset, which ends the world
  // the waiting credits belonged to.
  struct PumpTicket {
    explicit PumpTicket(CreditLedger* owner) : ledger(owner) {}
    PumpTicket(const PumpTicket&) = delete;
    PumpTicket& operator=(const PumpTicket&) = delete;
    CreditLedger* ledger;
    bool ran = false;
    ~PumpTicket() {
      if (!ran) ledger->forgetAfterReset();
    }
  };

  void queuePump() {
    pumpQueued_ = true;
    auto ticket = std::make_shared<PumpTicket>(this);
    engine::Director::instance().runOnMainThread([ticket] {
      ticket->ran = true;
      ticket->ledger->pump();
    });
  }

  void forgetAfterReset() {
    pumpQueued_ = false;
    if (pending_.empty()) return;
    engine::logWarning("ui", engine::strprintf("director reset: %zu panel credits dropped", pending_.size()));
    pending_.clear();
  }

  // Runs at the start of each frame while credits wait.
  void pump() {
    pumpQueued_ = false;
    engine::Director& director = engine::Director::instance();
    const std::int64_t now = director.elapsedMicros();
    const std::int64_t passed = director.isPaused() ? 0 : now - lastMicros_;
    lastMicros_ = now;
    std::vector<std::shared_ptr<PendingCredit>> waiting;
    for (const std::shared_ptr<PendingCredit>& credit : pending_) {
      credit->remainingMicros -= passed;
      if (!credit->applied && (credit->remainingMicros > 0 || iconStillFlies(*credit))) {
        waiting.push_back(credit);
        continue;
      }
      credit->apply();
    }
    pending_.swap(waiting);
    if (!pending_.empty()) queuePump();
  }

  static bool iconStillFlies(const PendingCredit& credit) {
    const engine::Ref<engine::Node> icon = credit.lastIcon.lock();
    return icon != nullptr && icon->isRunning() && icon->getNumberOfRunningActions() > 0;
  }

  std::vector<std::shared_ptr<PendingCredit>> pending_;
  std::int64_t lastMicros_ = 0;
  bool pumpQueued_ = false;
};

// Never destroyed: a queued pump may outlive static destruction order.
CreditLedger& ledger() {
  static CreditLedger* const instance = new CreditLedger();
  return *instance;
}

// ---- Pictures and motion ----

void addBurst(engine::Node* parent, engine::Vec2 at) {
  const bool round = (engine::random32() & 1u) != 0;
  auto burst = engine::ParticleSystem::create(round ? "CoinGenParticleRound.plist" : "CoinGenParticle.plist");
  burst->setPosition(at);
  burst->setGlobalZOrder(kEffectGlobalZ);
  burst->setAutoRemoveOnFinish(true);
  parent->addChild(burst, kBurstDepth);
}

// Icon i: pops up in place, waits its turn, flies to `to` while growing then shrinking, fades, calls
// landed and removes itself; it lands 1.45 + 0.1 i s after it starts.
engine::Ref<engine::Node> addIcon(engine::Node* parent, CurrencyKind kind, int i, engine::Vec2 from,
                                  engine::Vec2 to, std::function<void()> landed) {
  const PanelRow* row = rowOf(kind);
  auto icon = TPSprite::create(row != nullptr ? row->icon : "");
  icon->setPosition(from);
  icon->setScale(0);
  icon->setGlobalZOrder(kEffectGlobalZ);
  parent->addChild(icon, kFirstIconDepth - i);
  if (i == 0) {
    auto trail = engine::ParticleSystem::create("CoinGenTail.plist");
    const engine::Size size = icon->getContentSize();
    trail->setPosition(size.width / 2, size.height / 2);
    icon->addChild(trail, -1);
  }
  using namespace engine;
  icon->runAction(Sequence::create(
      DelayTime::create(0.05 * i),
      Spawn::create(EaseBounceOut::create(ScaleTo::create(0.2, 0.5f)), JumpBy::create(0.3, {0, 0}, 20, 1)),
      DelayTime::create(0.05 * (i + 1)),
      Spawn::create(MoveTo::create(1.0, to),
                    Sequence::create(ScaleTo::create(0.3, 2.0f), ScaleTo::create(0.7, 0.5f))),
      FadeOut::create(0.1), CallFunc::create(std::move(landed)), RemoveSelf::create()));
  return icon;
}

}  // namespace

void ItemGotoPanelEffect(engine::Node* parent, CurrencyKind kind, double amount, engine::Vec2 from) {
  ItemGotoPanelEffect(parent, kind, amount, from, CoinCredit::WithMultiplier);
}

void ItemGotoPanelEffect(engine::Node* parent, CurrencyKind kind, double amount, engine::Vec2 from,
                         CoinCredit coinCredit) {
  auto credit = std::make_shared<PendingCredit>();
  credit->kind = kind;
  credit->exactCoins = coinCredit == CoinCredit::Exact;
  credit->amount = amount;
  credit->movable = isMovable(amount, "ItemGotoPanelEffect");
  ledger().add(credit);
  PlaySFX("coin go effect.mp3");
  if (parent == nullptr) {
    engine::logWarning(
        "ui", "ItemGotoPanelEffect without a parent: no icons, the credit comes at the landing time");
    return;
  }
  addBurst(parent, from);
  const PanelRow* row = rowOf(kind);
  const engine::Vec2 to = row != nullptr ? row->panelPoint : from;
  addIcon(parent, kind, 0, from, to, [] { PlaySFX("coin add.mp3"); });
  addIcon(parent, kind, 1, from, to, [] {});
  auto last = addIcon(parent, kind, 2, from, to, [credit] {
    if (credit->apply()) PlaySFX("coin add.mp3");
  });
  credit->lastIcon = last;
}

void ItemBackToPanelEffect(engine::Node* parent, CurrencyKind kind, double amount, engine::Vec2 to) {
  PlaySFX("object collect sparkle.mp3");
  const PanelRow* row = rowOf(kind);
  if (row != nullptr && isMovable(amount, "ItemBackToPanelEffect")) {
    row->debit(amount);
    isCoinStringChange = true;
  }
  if (parent == nullptr) {
    engine::logWarning("ui", "ItemBackToPanelEffect without a parent: no icons");
    return;
  }
  const engine::Vec2 from = row != nullptr ? row->panelPoint : to;
  addBurst(parent, from);
  for (int i = 0; i < kIconCount; ++i) addIcon(parent, kind, i, from, to, [] {});
}

std::size_t pendingPanelCredits() { return ledger().size(); }
