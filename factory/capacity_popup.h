// The body the lift and storage capacity popups share: one upgrade button that raises a transport
// capacity with coins, a bar that pays a diamond bonus every 20 upgrades, and the tutorial's steps on
// those two buttons. The two popups differ only in their Records. Main thread only.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "state/capacity_kind.h"
#include "ui/screen_layer.h"

class Playarea;
class PlayareaHint;

class CapacityPopupProbe;

class CapacityPopup : public ScreenLayer {
 public:
  static constexpr int kTutorialDepth = 100;
  static constexpr int kBonusDiamonds = 20;
  static constexpr int kUpgradesPerBonus = 20;
  static constexpr float kBarStepPercent = 5;
  static constexpr double kGrowthFactor = 2.1;
  static constexpr std::uint8_t kActive = 255;
  static constexpr std::uint8_t kGreyed = 150;

  // What one of the two popups reads, writes and shows.
  struct Records {
    std::string_view className;
    double (*capacity)();
    void (*setCapacity)(double);
    double (*increment)();
    void (*setIncrement)(double);
    double (*price)();
    void (*setPrice)(double);
    // The upgrade count as the bar and the bonus count it.
    int (*count)();
    // Adds to the count.
    void (*addCount)(int);
    std::string_view title;
    std::string_view description;
    std::string_view buttonText;
    int tutorialStep;
    // The play screen's card to refresh on close.
    CapacityKind card;
    // The play screen's tutorial call on close.
    void (Playarea::*tutorialOnClose)();
  };

  // Upgrade and close; every other tap is swallowed. Nothing while the backdrop runs an action.
  bool onTouchesBegan(engine::Touch& touch) override;

 protected:
  // The set-up step: screen view, tutorial overlay, nodes, labels, listeners, the 1 s affordability
  // look, ShowPopup. False when records lack a reader or writer.
  bool initWith(const Records& records);

 private:
  // The one way in for tests (tests/factory/capacity_popup_probe.h).
  friend class CapacityPopupProbe;

  // Entry: the backdrop fades in (0.1 s, then 0.2 s), the panel grows from 0 after 0.1 s.
  void ShowPopup();
  // Exit: the backdrop waits 0.3 s, then the popup removes itself.
  void HidePopup();
  // The upgrade button's look: greyed (opacity 150) while the price is above the coins, else active.
  void CheckUpdateValue();
  // The popup's own tutorial overlay (child with Playarea::kTutorialTag), or null.
  PlayareaHint* tutorialOverlay() const;
  void BuildPanel();
  void BuildCapacityBox();
  void BuildBar();
  void BuildUpgradeButton();
  void ShowValues();
  void Upgrade();
  void Close();
  // After the bar step: a full bar starts again and, when the upgrade paid the bonus, its diamonds fly.
  void BonusCheck(bool bonusPaid);
  void ShowButtonActive(bool active);
  // A price that can be charged: a number, not negative. Logged once per popup otherwise.
  bool isPriceUsable();

  const Records* records_ = nullptr;
  double price_ = 0;
  double capacity_ = 0;
  double increment_ = 0;
  bool badPriceReported_ = false;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> panel_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::Sprite> upgradeButton_;
  engine::Ref<engine::Sprite> multiplierBadge_;
  engine::Ref<engine::ProgressTimer> bar_;
  engine::Ref<engine::Sprite> bonusDiamond_;
  engine::Ref<engine::Label> capacityLabel_;
  engine::Ref<engine::Label> incrementLabel_;
  engine::Ref<engine::Label> priceLabel_;
  engine::Ref<engine::Label> bonusLabel_;
};
