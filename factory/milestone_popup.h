// The milestones ("breakthroughs") popup, third of the play screen's bottom-panel screens: for each floor
// of the current factory the milestones reached (one per 50 levels), the bag milestone all floors reach
// together, and a list of the first hundred milestones of a floor or of the bag. It only displays; the
// one value it writes is its first-time hint flag. Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "playscreen/playarea_popups.h"
#include "state/floors.h"
#include "state/item_names.h"
#include "ui/screen_layer.h"

class MilestonePopupProbe;

class MilestonePopup final : public ScreenLayer {
 public:
  using TouchType = engine::Widget::TouchEventType;
  static constexpr int kFactoryCount = kItemFactoryCount;
  static constexpr int kLevelsPerMilestone = 50;
  static constexpr int kListCardCount = 100;
  static constexpr int kListDepth = 20;
  static constexpr int kListCardTagBase = 1000;
  static constexpr int kBadgeTag = 10;
  static constexpr int kNoFloor = -1;
  using Names = std::array<std::array<std::string_view, kFloorCount>, kFactoryCount>;
  // The floor cards' product names (the lists differ at floor 6 of factories 1 and 2).
  static constexpr const Names& kCardNames = kFloorItemNames;
  // The lists' breakthrough names.
  static const Names kBreakthroughNames;

  // Created by the play screen's bottom panel.
  static engine::Ref<MilestonePopup> create() { return createScreen<MilestonePopup>(); }
  bool init();
  std::string_view className() const override { return "MilestonePopup"; }

  // With a list open only its close button; else the close button, the bag and the bottom row.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/factory/milestone_popup_probe.h).
  friend class MilestonePopupProbe;

  // Fills the list tables for all five factories.
  void SETTextData();
  // The backdrop fades in over 0.1 s and holds 0.2 s; taps wait for it.
  void ShowPopup();
  // The backdrop waits 0.1 s and fades out over 0.1 s; then the play screen gets its thumbs back and the
  // popup slides out.
  void HidePopup();
  // A floor card (touch end): that floor's milestone list.
  void ButtonPressed(engine::Widget* sender, TouchType type);
  // The milestone list of floor (0..9), replacing an open list.
  void CreateFactoryShopPopup(int floor);
  // A card of a floor's list (touch end): its header and detail lines.
  void ShopButtonPressed(engine::Widget* sender, TouchType type);
  // The bag's milestone list, replacing an open list.
  void CreateFactoryShopPopupBAG();
  // A card of the bag list (touch end): its header and detail lines.
  void BagButtonPressed(engine::Widget* sender, TouchType type);

  // The open list (child with TAGPopup), null while none is open, and card e of it.
  engine::Node* list() const { return getChildByTag(TAGPopup); }
  engine::Button* listCard(int e) const;

  void BuildFrame();
  void BuildFloorCard(int floor);
  void BuildBottomPanel();
  // The list layer with its frame, texts and a hundred cards; reached(e) lights card e.
  void OpenList(bool bagList, int floor);
  void AddListCard(int e, bool bagList, int floor, bool reached);
  void CloseList();
  // The card index of a list card's sender, or -1.
  int ListCardIndex(const engine::Widget* sender) const;
  void ShowListTexts(std::string_view header, std::string_view detail);

  int factory_ = 0;
  float cardScale_ = 1;
  int bagLevel_ = 0;
  int openFloor_ = kNoFloor;
  bool closing_ = false;
  std::array<int, kFloorCount> levels_{};
  std::array<std::string, kFloorCount> cardNames_;
  // Filled by SETTextData.
  std::array<std::array<std::string, kFloorCount>, kFactoryCount> listNames_;
  std::array<std::array<std::string, kFloorCount>, kFactoryCount> breakthroughNames_;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> layer_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::ScrollView> cardList_;
  std::array<engine::Ref<engine::Button>, kFloorCount> cards_;
  std::array<engine::Ref<engine::Label>, kFloorCount> levelLabels_;
  std::array<engine::Ref<engine::Label>, kFloorCount> nameLabels_;
  engine::Ref<engine::Sprite> bottomPanel_;
  engine::Ref<engine::Sprite> bag_;
  engine::Ref<engine::Label> bagLabel_;
  std::array<engine::Ref<engine::Sprite>, kFloorCount> bottomRow_;
  engine::Ref<engine::Sprite> listClose_;
  engine::Ref<engine::Label> listTitle_;
  engine::Ref<engine::Label> listHeader_;
  engine::Ref<engine::Label> listDetail_;
  engine::Ref<engine::ScrollView> listScroll_;
  std::vector<engine::Ref<engine::Button>> listCards_;
};
