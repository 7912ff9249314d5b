/*
 * Builds a dimming picture inside a clipping node whose stencil is the hole picture, and returns
 * all three nodes so that callers can move the hole later.
 */
#include "ui/spotlight.h"

#include "engine/director.h"
#include "ui/tp_sprite.h"

Spotlight AddSpotlight(engine::Node& overlay, float globalZ) {
  const engine::Size win = engine::Director::instance().getWinSize();
  const engine::Vec2 centre{win.width / 2, win.height / 2};
  Spotlight spot;
  spot.clipper = engine::ClippingNode::create();
  // Inverted, so the dim picture is drawn around the stencil's shape and left out inside it.
  spot.clipper->setInverted(true);
  spot.clipper->setAlphaThreshold(0.2f);
  spot.clipper->setGlobalZOrder(globalZ);
  overlay.addChild(spot.clipper);

  spot.dim = TPSprite::create("Complete_PopupBg.png");
  spot.dim->setPosition(centre);
  spot.dim->setScale(1.5f);
  spot.dim->setGlobalZOrder(globalZ);
  spot.clipper->addChild(spot.dim);

  spot.hole = TPSprite::create("Hint_SqureForClipping.png");
  spot.hole->setPosition(centre);
  spot.hole->setOpacity(0);
  spot.hole->setGlobalZOrder(globalZ);
  overlay.addChild(spot.hole, -1);
  spot.clipper->setStencil(spot.hole);
  return spot;
}
