// The not-enough popup: tells the player a currency is short and leads to the shop's Diamond tab.
// Opened by the popups that sell for diamonds (the coupon exchange, time travel, offline earnings,
// the approval popup); it is no play-screen popup kind. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class InsufficientPopup final : public ScreenLayer {
 public:
  // Which currency is short. Every opener in the game asks for Diamond.
  enum class Variant { Ticket, Diamond, Money, Count };
  static constexpr int kVariantCount = static_cast<int>(Variant::Count);
  // Variant v's number in its pictures "InsufficientPopup_Item_%d.png" and
  // "InsufficientPopup_Item_%d_Grp.png".
  static constexpr int variantIndex(Variant v) { return static_cast<int>(v); }

  // Called by the store button just before the popup the not-enough popup is stacked on (its parent)
  // is removed with it; the opener settles what that popup still owes the player there.
  using BeforeStackedPopupCloses = std::function<void()>;

  // Builds the popup, adds it to parent at depth with tag (engine::Node::kNoTag for none) and shows
  // variant. Returns the popup, now owned by parent; null, with a log line and nothing added, for a
  // null parent or Variant::Count. The openers:
  //   the coupon exchange: its own parent, depth 1010, TAGPopup;
  //   time travel and offline earnings: themselves, depth 1001, TAGPopup;
  //   the approval popup: its parent (the play screen), depth 1340000, no tag.
  // A popup that looks for its own children by TAGPopup would find this one too: keep a handle instead.
  static InsufficientPopup* create(engine::Node* parent, int depth, int tag,
                                   Variant variant = Variant::Diamond,
                                   BeforeStackedPopupCloses beforeStackedPopupCloses = {});

  // The set-up step: builds the nodes, hidden (backdrop transparent, panel at scale 0).
  bool init();
  std::string_view className() const override { return "InsufficientPopup"; }

  // Taps are ignored while the backdrop runs an action (entry, exit, the store road).
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/offers/insufficient_popup_probe.h).
  friend class InsufficientPopupProbe;

  // Fills the pictures and texts of variant (one create has checked) and runs the entry: backdrop
  // fade-in 0.1 s then 0.2 s, panel grows from 0.2 s to 0.5 s.
  void ShowPopup(Variant variant);
  // The store button's road: 0.3 s later, with the play screen as grandparent, the shop opens on its
  // Diamond tab and the parent goes, taking this popup along; with the play screen as parent, the shop
  // opens and this popup goes; elsewhere nothing happens and the popup stays open.
  void HidePopup();

  struct Texts {
    std::string title;
    std::string message;
    std::string store;
  };

  void CloseTapped();
  void ShopStep();

  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> panel_;
  engine::Ref<engine::Sprite> closeButton_;
  engine::Ref<engine::Sprite> group_;
  engine::Ref<engine::Sprite> storeButton_;
  engine::Ref<engine::Sprite> storeIcon_;
  engine::Ref<engine::Label> title_;
  engine::Ref<engine::Label> message_;
  engine::Ref<engine::Label> storeText_;
  std::array<Texts, kVariantCount> texts_;
  Variant variant_ = Variant::Diamond;
  BeforeStackedPopupCloses beforeStackedPopupCloses_;
};
