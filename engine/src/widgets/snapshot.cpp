// The snapshot renderer: flattens the visible tree into draw order (global z, then tree order), then
// draws every node with its ancestors' clips in effect into a cairo image, one pixel per design point.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "snapshot_internal.h"

namespace engine {
namespace {

// Turns a node tree into a PNG in two passes. Flattener walks the visible nodes, works out each
// one's world transform and the clips set by its ancestors, and stable-sorts the result by global
// z. Renderer then draws the items one by one, each inside a cairo save and restore so that its
// matrix and clips do not leak into the next. writeSnapshot owns the surface and context and
// reports failure through the log and its return value. Items hold plain node pointers, so the
// tree must not change during drawing.
struct ClipRegion {
  AffineTransform world;
  SnapshotClip clip;
};
using ClipStack = std::shared_ptr<const std::vector<ClipRegion>>;

struct DrawItem {
  const Node* node = nullptr;
  AffineTransform world;
  ClipStack clips;
  float globalZ = 0;
};

class Flattener {
 public:
  std::vector<DrawItem> run(const Node& root) {
    visit(root, AffineTransform{}, std::make_shared<const std::vector<ClipRegion>>());
    // Only global z is compared; the stable sort leaves equal items in the order visit produced,
    // so nodes that share a global z overlap as they do in the tree.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
    return std::move(items_);
  }

 private:
  void visit(const Node& node, const AffineTransform& parentWorld, const ClipStack& clips) {
    if (!node.isVisible()) return;
    const AffineTransform world = parentWorld.concat(node.nodeToParentTransform());
    ClipStack childClips = clips;
    if (const auto* drawable = dynamic_cast<const Drawable*>(&node)) {
      if (auto clip = drawable->snapshotClip()) {
        // Extends a copy, so siblings of this node keep the list without its clip. The region
        // stores the node's world transform because the rects are in that node's space.
        auto extended = std::make_shared<std::vector<ClipRegion>>(*clips);
        extended->push_back(ClipRegion{world, std::move(*clip)});
        childClips = std::move(extended);
      }
    }
    // Tree order as the engine draws: children below zero, the node, then the rest.
    const auto& children = node.getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z: the loop stops at the first one that is not
    // negative.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world, childClips);
    // The item gets clips, not childClips: a node's own clip limits its descendants but not the
    // node itself.
    items_.push_back(DrawItem{&node, world, clips, node.getGlobalZOrder()});
    for (; i < children.size(); ++i) visit(*children[i], world, childClips);
  }

  std::vector<DrawItem> items_;
};

cairo_matrix_t toCairo(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

bool isSingular(const AffineTransform& t) {
  const float determinant = t.a * t.d - t.b * t.c;
  return determinant == 0 || !std::isfinite(determinant) || !std::isfinite(t.tx) || !std::isfinite(t.ty);
}

class Renderer {
 public:
  explicit Renderer(cairo_t* cr, Size designSize) : cr_(cr), designSize_(designSize) {
    // Design space is y up; the image is y down.
    cairo_matrix_init(&flip_, 1, 0, 0, -1, 0, designSize.height);
  }

  void draw(const DrawItem& item) {
    // A collapsed node (a zero scale on the way down) covers nothing. Its matrix must never reach cairo:
    // a singular matrix puts the context into an error state that silently ends all later drawing.
    // Clip regions belong to ancestors, so a collapsed clip collapses the item as well.
    if (isSingular(item.world)) return;
    cairo_save(cr_);
    for (const ClipRegion& region : *item.clips) applyClip(region);
    setNodeSpace(item.world);
    SnapshotCanvas::Impl impl{cr_, static_cast<float>(item.node->getDisplayedOpacity()) / 255.0f, 0};
    SnapshotCanvas canvas(impl);
    drawNode(*item.node, canvas);
    while (impl.clipDepth > 0) canvas.popClip();
    cairo_restore(cr_);
  }

 private:
  void setNodeSpace(const AffineTransform& world) {
    const cairo_matrix_t local = toCairo(world);
    cairo_matrix_t device;
    // cairo applies the first matrix first: node space to design space, then the flip. With a
    // height of 1136, a design y of 100 lands on image y 1036.
    cairo_matrix_multiply(&device, &local, &flip_);
    // Replaces the matrix instead of adding to it. Clips already set stay in place, as cairo keeps
    // them in device space.
    cairo_set_matrix(cr_, &device);
  }

  void applyClip(const ClipRegion& region) {
    cairo_new_path(cr_);
    // An inverted clip adds a rectangle one pixel larger than the image on each side; under the
    // even-odd rule a rect inside it becomes a hole. It is added under the identity matrix, and
    // path points are fixed in device space as they are added, so the later change of matrix does
    // not move it.
    if (region.clip.inverted) {
      cairo_identity_matrix(cr_);
      cairo_rectangle(cr_, -1, -1, designSize_.width + 2, designSize_.height + 2);
    }
    setNodeSpace(region.world);
    for (const Rect& r : region.clip.rects) cairo_rectangle(cr_, r.minX(), r.minY(), r.size.width, r.size.height);
    cairo_set_fill_rule(cr_, region.clip.inverted ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }

  // The first match wins, so a Drawable that is also a Sprite draws only through drawSnapshot. The
  // layer colour is passed with alpha 255 because the canvas applies the displayed opacity itself.
  static void drawNode(const Node& node, SnapshotCanvas& canvas) {
    const Size size = node.getContentSize();
    if (const auto* drawable = dynamic_cast<const Drawable*>(&node)) {
      drawable->drawSnapshot(canvas);
    } else if (dynamic_cast<const LayerColor*>(&node)) {
      const Color3B c = node.getColor();
      canvas.fillRect(Rect(0, 0, size.width, size.height), Color4B{c.r, c.g, c.b, 255});
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && !sprite->pictureName().empty()) {
      canvas.drawPicture(sprite->pictureName(), Rect(0, 0, size.width, size.height), node.getColor());
    }
  }

  cairo_t* cr_;
  Size designSize_;
  cairo_matrix_t flip_;
};

}  // namespace

bool writeSnapshot(const Node& root, Size designSize, const std::string& pngPath) {
  const int width = static_cast<int>(std::lround(designSize.width));
  const int height = static_cast<int>(std::lround(designSize.height));
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    logError("snapshot", "design size " + std::to_string(width) + " x " + std::to_string(height) + " cannot be drawn");
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);

  // Uses the rounded size so that design y 0 falls exactly on the bottom edge: a height of 1136.4
  // gives 1136 rows and a flip at 1136.
  Renderer renderer(cr, Size{static_cast<float>(width), static_cast<float>(height)});
  for (const DrawItem& item : Flattener().run(root)) renderer.draw(item);

  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    logError("snapshot", "cannot write " + pngPath + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

bool writeSnapshot(const std::string& pngPath) {
  Director& director = Director::instance();
  const Scene* scene = director.getRunningScene();
  if (!scene) {
    logError("snapshot", "no running scene to draw into " + pngPath);
    return false;
  }
  return writeSnapshot(*scene, director.getWinSize(), pngPath);
}

}  // namespace engine
