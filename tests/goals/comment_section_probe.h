// The test-only way into the comment inbox: the one friend CommentSection lets in. A view of one inbox,
// valid while the inbox lives.
#pragma once

#include "goals/comment_section.h"

class CommentSectionProbe {
 public:
  explicit CommentSectionProbe(CommentSection& inbox) : s_(inbox) {}

  engine::Button* tickButton(int row) const { return s_.ticks_[static_cast<std::size_t>(row)].get(); }
  engine::Button* crossButton(int row) const { return s_.crosses_[static_cast<std::size_t>(row)].get(); }
  engine::Node* rowLayer(int row) const { return s_.rows_[static_cast<std::size_t>(row)].get(); }
  engine::Label* rowText(int row) const { return s_.texts_[static_cast<std::size_t>(row)].get(); }
  engine::Label* counterLabel() const { return s_.counter_.get(); }
  engine::Label* noCommentLabel() const { return s_.noComment_.get(); }
  engine::ProgressTimer* bar() const { return s_.bar_.get(); }
  engine::ScrollView* list() const { return s_.list_.get(); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }

 private:
  CommentSection& s_;
};
