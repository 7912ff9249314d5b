// The test-only way into the inbox's reward popup: the one friend CommentSectionCollect lets in. A view
// of one popup, valid while the popup lives.
#pragma once

#include "goals/comment_section_collect.h"

class CommentSectionCollectProbe {
 public:
  explicit CommentSectionCollectProbe(CommentSectionCollect& popup) : s_(popup) {}

  CurrencyKind kind() const { return s_.kind_; }
  double amount() const { return s_.amount_; }
  engine::Sprite* hurrayButton() const { return s_.hurray_.get(); }
  engine::Label* amountLabel() const { return s_.amountLabel_.get(); }

 private:
  CommentSectionCollect& s_;
};
