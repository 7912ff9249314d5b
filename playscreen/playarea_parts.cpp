// The level card shared by the floors and the lift and storage cards.
#include "playscreen/playarea_parts.h"

#include "engine/text.h"
#include "playscreen/playarea.h"
#include "ui/screen_parts.h"
#include "ui/tp_sprite.h"

// The picture and the opacity change together, because readers tell lit from unlit by opacity
// alone; 254 against 255 cannot be seen.
void ShowStar(engine::Sprite* star, int i, bool lit) {
  if (star == nullptr) return;
  TPSprite::setTPTexture(star, engine::strprintf(lit ? "LU_Star_%d_2.png" : "LU_Star_%d_1.png", i));
  star->setOpacity(lit ? Playarea::kStarLit : Playarea::kStarUnlit);
}

engine::Ref<engine::ProgressTimer> FillLevelCard(engine::Sprite& card, std::array<engine::Ref<engine::Sprite>, 5>& stars,
                                                 float starScale) {
  const engine::Size size = card.getContentSize();
  const engine::Vec2 middle = screen_parts::centreOf(card);
  engine::Ref<engine::Sprite> barBack = TPSprite::create("LUProgressBarBack.png");
  barBack->setPosition(middle);
  card.addChild(barBack);
  engine::Ref<engine::ProgressTimer> bar = engine::ProgressTimer::create(TPSprite::create("LUProgressBarFront.png"));
  bar->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 pins the left edge and the change rate below lets only the width vary: at 40
  // percent the left 40 percent shows.
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  bar->setPosition(middle);
  card.addChild(bar, 1);
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    engine::Ref<engine::Sprite> star = engine::Sprite::create();
    ShowStar(star.get(), i, false);
    star->setScale(starScale);
    // Subtracting 2 centres the row on the middle star: at starScale 0.5 the five stand at -24,
    // -12, 0, 12 and 24 from the card's centre.
    star->setPosition(middle.x + 24.0f * starScale * static_cast<float>(i - 2), size.height * 0.18f);
    card.addChild(star);
    stars[i] = star;
  }
  return bar;
}
