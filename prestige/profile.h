// The profile screen, sixth of the play screen's bottom-panel screens: the prestige page ("Revolution",
// shown first) with held and received prestige, the factory progress bar and the way into the contract,
// and the statistics page ("Profile") with nine figures of the player's progress. Its touch listener
// claims every touch but lets it through, so the bottom thumbs keep working as tabs. Main thread only.
#pragma once

#include <array>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"
#include "ui/walk_through_hint.h"

class Profile final : public ScreenLayer {
 public:
  static constexpr int kSelectedTabTag = 110;
  static constexpr int kTabTag = 111;
  static constexpr int kQuestionMarkActionTag = 5321;
  static constexpr int kAgreementDepth = 100000;
  static constexpr float kAgreementGlobalZ = 10;
  static constexpr float kInfoGlobalZ = 10;
  static constexpr float kContractBubbleGlobalZ = 11;
  static constexpr double kContractFactor = 2.0;
  // The tabs, named as their labels: the prestige page, then the statistics page.
  enum class Tab { Revolution, Profile, Count };
  static constexpr int kTabCount = static_cast<int>(Tab::Count);
  // Percent of the bar at which factory 0..4 stands.
  static constexpr std::array<float, 5> kFactoryStops{10, 32, 54, 76, 100};

  // Built by the play screen's bottom panel, which adds it as a bottom-panel screen.
  static engine::Ref<Profile> create();
  // Exists for symmetry with the other screens; nothing calls it.
  static engine::Ref<engine::Scene> createScene();

  bool init();
  std::string_view className() const override { return "Profile"; }

  // Info bubble first, then the Santa question mark, close, "Rise your prestige", the tabs.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/prestige/profile_probe.h).
  friend class ProfileProbe;

  // The two pages, and the two info popups the prestige page builds hidden.
  void CreateSantaProfile();
  void CreateRevolutionPopup();
  void CreateSantaPopup();
  void CreateBuildingPopup();
  // Selects a tab, showing its page, and advances the walk-through.
  void ResetLayer(Tab tab);
  // The once-a-second refresh: cash, game time and both received-prestige values.
  void CheckValue();
  void ShowSantaPopup();
  void HideSantaPopup();
  void ShowBuildingPopup();
  void HideBuildingPopup();
  // Touch callbacks of the bar's scroll view and of the building question mark.
  void ScrollTap(engine::Widget* sender, engine::Widget::TouchEventType type);
  void QuestionMarkPressed(engine::Widget* sender, engine::Widget::TouchEventType type);

  // One hidden info popup: its backdrop, bubble and (the Santa one only) a second Santa.
  struct InfoPopup {
    engine::Ref<engine::Sprite> backdrop;
    engine::Ref<engine::Sprite> bubble;
    engine::Ref<engine::SkeletonAnimation> santa;
  };

  void BuildTabs();
  void StyleTab(Tab t, bool selected);
  void BuildStatisticRows(engine::Node& page);
  void BuildPrestigeLines(engine::Node& page);
  void BuildProgressBar(engine::Node& page);
  InfoPopup BuildInfoPopup(std::string_view bubblePicture, engine::Vec2 bubbleAt);
  void ShowInfo(InfoPopup& info);
  void HideInfo(InfoPopup& info);
  bool isInfoOpen() const;
  void ContractStep();
  void ShowNotTheRightTime();
  void StartWalkThrough();
  void Close();

  engine::Ref<engine::Layer> revolutionPage_;
  engine::Ref<engine::Layer> statisticsPage_;
  std::array<engine::Ref<engine::Sprite>, kTabCount> tabs_;
  std::array<engine::Ref<engine::Label>, kTabCount> tabLabels_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::Sprite> rise_;
  std::array<engine::Ref<engine::Label>, 9> statistics_;
  engine::Ref<engine::Label> receiveValue_;
  engine::Ref<engine::Label> heldValue_;
  engine::Ref<engine::Label> advantageValue_;
  engine::Ref<engine::ScrollView> progressView_;
  engine::Ref<engine::ProgressTimer> progressFill_;
  engine::Ref<engine::SkeletonAnimation> pageSanta_;
  engine::Ref<engine::Sprite> santaQuestion_;
  engine::Ref<engine::Button> buildingQuestion_;
  InfoPopup santaInfo_;
  InfoPopup buildingInfo_;
  engine::Ref<WalkThroughHint> walkThrough_;
  int walkStep_ = 0;
};
