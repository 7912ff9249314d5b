// Clipping nodes: the stencil's shape as rectangles, for hit tests and for drawing.
#include "engine/clipping_node.h"

namespace engine {
namespace {

// Flattens the stencil's node tree into boxes, each with its transform into the clipping node's
// space, and builds both the hit test and the drawing clip from that list. It is rebuilt on every
// call, so a moved stencil needs no notice. A node without area adds no box, but its children are
// still visited.
void collectParts(const Node& node, const AffineTransform& toClipping, std::vector<ClippingNode::StencilPart>& out) {
  const Size size = node.getContentSize();
  if (size.width > 0 && size.height > 0) out.push_back({&node, toClipping});
  for (const Ref<Node>& child : node.getChildren()) {
    collectParts(*child, toClipping.concat(child->nodeToParentTransform()), out);
  }
}

}  // namespace

Ref<ClippingNode> ClippingNode::create() { return std::make_shared<ClippingNode>(); }

Ref<ClippingNode> ClippingNode::create(const Ref<Node>& stencil) {
  auto node = create();
  node->setStencil(stencil);
  return node;
}

ClippingNode::ClippingNode() = default;

std::vector<ClippingNode::StencilPart> ClippingNode::stencilParts() const {
  std::vector<StencilPart> parts;
  if (stencil_ != nullptr) collectParts(*stencil_, stencil_->nodeToParentTransform(), parts);
  return parts;
}

bool ClippingNode::stencilContains(Vec2 localPoint) const {
  for (const StencilPart& part : stencilParts()) {
    const Size size = part.node->getContentSize();
    // The point goes into the part's own space, where the box is upright even if the part is
    // turned.
    const Vec2 p = part.toClipping.inverted().apply(localPoint);
    if (Rect(0, 0, size.width, size.height).containsPoint(p)) return true;
  }
  return false;
}

std::optional<SnapshotClip> ClippingNode::snapshotClip() const {
  SnapshotClip clip;
  clip.inverted = inverted_;
  for (const StencilPart& part : stencilParts()) {
    const Size size = part.node->getContentSize();
    clip.rects.push_back(part.toClipping.applyToRect(Rect(0, 0, size.width, size.height)));
  }
  return clip;
}

bool ClippingNode::allowsHitAt(Vec2 worldPoint) const {
  // Inversion flips the answer: without a stencil nothing is contained, so hits are refused
  // normally and allowed when inverted.
  return stencilContains(convertToNodeSpace(worldPoint)) != inverted_;
}

}  // namespace engine
