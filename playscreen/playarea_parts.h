// Small building habits of the play screen's floor parts and level cards, shared by their builders.
#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

// Switching the overflow off and back to shrink fits the current text to the label's box again.
inline void RefitLabel(engine::Label* label) {
  if (label == nullptr) return;
  label->setOverflow(engine::Label::Overflow::None);
  label->setOverflow(engine::Label::Overflow::Shrink);
}

// Shows text on label (null does nothing) and fits it. A shrinking label lays itself out again at every
// change, so it is only handed new text: the once-a-second refreshes mostly show what is already there.
inline void ShowFittedText(engine::Label* label, std::string_view text) {
  if (label == nullptr) return;
  if (label->getOverflow() == engine::Label::Overflow::Shrink) {
    if (label->getString() != text) label->setString(text);
    return;
  }
  label->setString(text);
  RefitLabel(label);
}

// Star i of a level card lit ("LU_Star_%d_2.png", opacity 255) or unlit ("LU_Star_%d_1.png", 254); the
// opacity is the star's state. A null star does nothing.
void ShowStar(engine::Sprite* star, int i, bool lit);

// Fills a level card: a bar back with a bar growing from the left at its centre, and a row of five
// unlit stars (opacity 254) at starScale along its foot. Returns the bar.
engine::Ref<engine::ProgressTimer> FillLevelCard(engine::Sprite& card, std::array<engine::Ref<engine::Sprite>, 5>& stars,
                                                 float starScale);
