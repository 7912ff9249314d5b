// Node geometry: the node-to-parent transform, its chains to and from world space, bounding boxes and
// the displayed opacity.
#include <cmath>

#include "engine/node.h"

namespace engine {
namespace {

struct CosSin {
  double cos;
  double sin;
};

// Counter-clockwise angle from the clockwise degrees nodes use. Quarter turns are exact, so a node
// turned by 90 degrees has an exact bounding box and hit test.
CosSin rotationOf(float clockwiseDegrees) {
  const double turns = static_cast<double>(clockwiseDegrees) / 90.0;
  if (turns == std::floor(turns)) {
    switch (static_cast<long long>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0))) {
      case 0: return {1, 0};
      case 1: return {0, -1};
      case 2: return {-1, 0};
      default: return {0, 1};
    }
  }
  const double radians = -static_cast<double>(clockwiseDegrees) * 3.14159265358979323846 / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

// translate(position) * rotate * scale * translate(-anchor in points); with the anchor ignored for
// position, position is where the unscaled, unrotated bottom-left corner goes.
AffineTransform Node::nodeToParentTransform() const {
  settleLooks();
  const double anchorX = static_cast<double>(anchorPoint_.x) * contentSize_.width;
  const double anchorY = static_cast<double>(anchorPoint_.y) * contentSize_.height;
  double x = position_.x;
  double y = position_.y;
  if (ignoreAnchor_) {
    x += anchorX;
    y += anchorY;
  }
  const CosSin r = rotationOf(rotation_);
  const double a = r.cos * scaleX_;
  const double b = r.sin * scaleX_;
  const double c = -r.sin * scaleY_;
  const double d = r.cos * scaleY_;
  const double tx = x - (a * anchorX + c * anchorY);
  const double ty = y - (b * anchorX + d * anchorY);
  return {static_cast<float>(a), static_cast<float>(b),  static_cast<float>(c),
          static_cast<float>(d), static_cast<float>(tx), static_cast<float>(ty)};
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->nodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
  const Vec2 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
  return convertToNodeSpace(worldPoint) - anchor;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
  const Vec2 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
  return convertToWorldSpace(nodePoint + anchor);
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

std::uint8_t Node::getDisplayedOpacity() const {
  if (parent_ == nullptr || !parent_->cascadeOpacity_) return opacity_;
  // Truncating, as the drawing side multiplies opacities.
  const double shown = opacity_ * (parent_->getDisplayedOpacity() / 255.0);
  return static_cast<std::uint8_t>(shown);
}

}  // namespace engine
