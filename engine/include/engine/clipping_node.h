// Clipping nodes: children show (and can be hit) only where the stencil lies, or only where it does
// not when inverted. The stencil is a node with its own children, placed in the clipping node's space;
// it is a shape, never drawn itself, so its visibility and opacity do not matter. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/snapshot.h"
#include "engine/widget.h"

namespace engine {

class ClippingNode : public Node, public HitClip, public Drawable {
 public:
  static Ref<ClippingNode> create();
  static Ref<ClippingNode> create(const Ref<Node>& stencil);
  ClippingNode();
  std::string_view className() const override { return "ClippingNode"; }

  // The stencil may also be a child of some other node (the game adds it to the screen as well); its
  // position is read in this node's space either way. Null clips everything away (nothing when inverted).
  void setStencil(const Ref<Node>& stencil) { stencil_ = stencil; }
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // Pixels of the stencil's pictures whose alpha is at or below the threshold do not count; 1 (the
  // default) counts the whole stencil. Hit tests know no pixels and use the stencil's rectangles.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  // The stencil's rectangles (the stencil and each descendant with a size), each with its transform
  // from its own space into this node's space.
  struct StencilPart {
    const Node* node = nullptr;
    AffineTransform toClipping;
  };
  std::vector<StencilPart> stencilParts() const;
  // True when the point (in this node's space) lies inside the stencil's shape.
  bool stencilContains(Vec2 localPoint) const;

  // HitClip: inside the stencil, or outside it when inverted.
  bool allowsHitAt(Vec2 worldPoint) const override;

  // Draws nothing itself; clips its children to the stencil's rectangles (bounds of each part).
  void drawSnapshot(SnapshotCanvas&) const override {}
  std::optional<SnapshotClip> snapshotClip() const override;

 private:
  Ref<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace engine
