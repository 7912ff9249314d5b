// The factory list, first of the play screen's bottom-panel screens: five factories to look at, the next
// locked one to buy with coins (strictly in order) and any unlocked one to switch to. Buying or switching
// rebuilds the play screen for the chosen factory. Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "factory/factory_parts.h"
#include "ui/screen_layer.h"

class FactoriesInfoProbe;

class FactoriesInfo final : public ScreenLayer {
 public:
  static constexpr int kFactoryCount = 5;
  // The selected thumb; also the tag of the sure popup on the screen.
  static constexpr int kSelectedTag = 216;
  static constexpr int kUnselectedTag = 210;
  static constexpr int kSurePopupTag = 216;
  static constexpr int kSurePopupDepth = 100;
  // Price button states, kept as its name.
  static constexpr std::string_view kAffordable = "GREEN";
  static constexpr std::string_view kUnaffordable = "RED";
  static const std::array<std::string_view, kFactoryCount> kNames;
  static const std::array<std::string_view, kFactoryCount> kDescriptions;

  // The screen on the current factory; the play screen adds it as a bottom-panel screen and slides it in.
  static engine::Ref<FactoriesInfo> create() { return createScreen<FactoriesInfo>(); }
  bool init();
  std::string_view className() const override { return "FactoriesInfo"; }

  // Buttons, then thumbs; with the sure popup open only its three buttons. Never swallows, so the play
  // screen's bottom thumbs keep working; after "Sure" or "Equipe" every touch is swallowed and ignored.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/factory/factories_info_probe.h).
  friend class FactoriesInfoProbe;

  // The bubble over thumb f (1..4) with text; factory 0 has none.
  void showInstructionPopup(int f, std::string_view text);
  // The confirmation layer (depth 100, tag 216) with its close, "Sure" and "Not Now" buttons.
  void CreateSurePopup();
  // The sure popup's buttons; null while it is closed.
  engine::Node* surePopup() const;
  engine::Sprite* sureButton() const;
  engine::Sprite* notNowButton() const;
  engine::Sprite* sureCloseButton() const;
  void BuildPanel();
  void BuildThumbs();
  void BuildButtons();
  void ShowFactoryTexts(int f);
  void SelectThumb(int f);
  bool DispatchSurePopup(engine::Vec2 point);
  void CloseScreen();
  // Factory f can be bought now: the next locked one in order, its price covered by the coins.
  bool canBuy(int f) const;
  // 0.4 s after "Sure": the charge, the unlock and the switch in one store unit, then the new scene.
  void Purchase();
  void ReplaceScene();
  // From "Sure" or "Equipe" on: touches are swallowed and ignored until the scene goes.
  void Leave();

  int current_ = 0;
  int selected_ = 0;
  bool leaving_ = false;
  bool closing_ = false;
  bool sureAnswered_ = false;
  factory_parts::PriceGuard priceGuard_;
  engine::Ref<engine::Layer> layer_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::Label> nameLabel_;
  engine::Ref<engine::Label> descriptionLabel_;
  std::array<engine::Ref<engine::Sprite>, kFactoryCount> bigPictures_;
  std::array<engine::Ref<engine::Sprite>, kFactoryCount> thumbs_;
  std::array<engine::Ref<engine::Sprite>, kFactoryCount> thumbMarkers_;
  engine::Ref<engine::Sprite> currentButton_;
  engine::Ref<engine::Sprite> equipButton_;
  engine::Ref<engine::Sprite> priceButton_;
  engine::Ref<engine::Label> priceLabel_;
  engine::Ref<engine::Sprite> bubble_;
  engine::Ref<engine::Label> bubbleLabel_;
};
