// What the play screen and its controls ask of the tutorial overlay, the play screen's child with
// Playarea::kTutorialTag. The overlay class implements it, so the play screen can drive it without
// knowing the class.
#pragma once

class PlayareaTutorialHooks {
 public:
  virtual ~PlayareaTutorialHooks() = default;
  // A tutorial-driving control was tapped; the overlay decides whether its step advances.
  virtual void TapCallBack() = 0;
  // Shows step after delaySeconds (flag has no effect).
  virtual void ShowHint(int step, float delaySeconds, bool flag) = 0;
};
