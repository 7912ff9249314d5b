// The runner with a small test scene instead of the game, and test-only `set KEY TYPE VALUE` and
// `pixel FILE X Y` commands, for the scripts in tests/scripts. It plugs in the way the game does: a start hook and an Application.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/text.h"
#include "runner/app.h"
#include "runner/command_table.h"
#include "runner/game_entry.h"
#include "runner/session.h"

namespace {

engine::Store& store() { return engine::store(); }

void increment(const char* key) {
  store().setInteger(key, store().getInteger(key) + 1);
  store().flush();
}

std::string localTimeText() {
  const engine::LocalTime t = engine::toLocalTime(engine::wallNowSeconds());
  return engine::strprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month + 1, t.monthDay, t.hour, t.minute,
                           t.second);
}

bool touches(const engine::Node& node, const engine::Touch& touch) {
  const engine::Size size = node.getContentSize();
  return node.nodeToWorldTransform().applyToRect({0, 0, size.width, size.height}).containsPoint(touch.location);
}

// A sprite on parent with a touch listener that claims touches beginning on it. Listeners die with
// their node, so they may hold it by plain pointer.
engine::Sprite* addTouchable(engine::Node& parent, const char* picture, engine::Vec2 position, int z,
                             const char* name, int tag) {
  auto sprite = engine::Sprite::create(picture);
  sprite->setPosition(position);
  parent.addChild(sprite, z, name);
  sprite->setTag(tag);
  auto listener = engine::TouchListener::create();
  engine::Sprite* node = sprite.get();
  listener->onTouchBegan = [node](engine::Touch& t) { return touches(*node, t); };
  sprite->addTouchListener(listener);
  return node;
}

// Scene
//   Layer "board"
//     Sprite "plus" (tag 7): a tap that ends on it counts Integer "taps"
//     Sprite "parcel" (tag 8, depth 1): follows a drag; Double "parcelX" is where it was let go
// Back key: Integer "backs". Every second of running time: Integer "ticks".
void buildScene() {
  engine::setPictureResolver([](std::string_view name) -> std::optional<engine::SpriteFrame> {
    if (name == "Button.png") return engine::SpriteFrame{std::string(name), {120, 60}, "host"};
    if (name == "Parcel.png") return engine::SpriteFrame{std::string(name), {80, 80}, "host"};
    return std::nullopt;
  });
  auto scene = engine::Scene::create();
  auto board = engine::Layer::create();
  board->setName("board");
  scene->addChild(board);

  engine::Sprite* plus = addTouchable(*board, "Button.png", {100, 200}, 0, "plus", 7);
  engine::TouchListener& tap = *plus->touchListeners().front();
  tap.onTouchEnded = [plus](engine::Touch& t) {
    if (touches(*plus, t)) increment("taps");
  };

  engine::Sprite* parcel = addTouchable(*board, "Parcel.png", {320, 568}, 1, "parcel", 8);
  engine::TouchListener& drag = *parcel->touchListeners().front();
  drag.onTouchMoved = [parcel](engine::Touch& t) {
    parcel->setPosition(parcel->getParent()->convertToNodeSpace(t.location));
  };
  drag.onTouchEnded = [parcel](engine::Touch&) {
    store().setDouble("parcelX", parcel->getPositionX());
    store().flush();
  };

  auto keys = engine::KeyListener::create();
  keys->onKeyReleased = [](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) increment("backs");
  };
  board->addKeyListener(keys);

  scene->schedule([](float) { increment("ticks"); }, 1.0f, "ticks");
  engine::Director::instance().runWithScene(scene);
}

// Pauses while away and stamps the local time it left and came back, as the game's away timer does.
class HostApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    buildScene();
    return true;
  }
  void applicationDidEnterBackground() override {
    engine::Director::instance().pause();
    awayFrom_ = engine::wallNowSeconds();
    store().setString("awayFrom", localTimeText());
    store().flush();
  }
  void applicationWillEnterForeground() override {
    engine::Director::instance().resume();
    store().setString("awayUntil", localTimeText());
    store().setInteger("awaySeconds", static_cast<std::int32_t>(engine::wallNowSeconds() - awayFrom_));
    store().flush();
  }

 private:
  std::int64_t awayFrom_ = 0;
};

void startHost() {
  static std::unique_ptr<HostApplication> app;
  app = std::make_unique<HostApplication>();
}

runner::ParsedLine parseSet(const runner::Arguments& args) {
  const std::string key(args[0]);
  const std::string_view type = args[1];
  const std::string text(args.restFrom(2));
  double number = 0;
  float single = 0;
  if (type == "String") {
    return runner::ParsedLine::ok([key, text](runner::Session&) {
      store().setString(key, text);
      return runner::StepResult::success();
    });
  }
  if (type == "Bool" && (text == "true" || text == "false")) {
    return runner::ParsedLine::ok([key, value = text == "true"](runner::Session&) {
      store().setBool(key, value);
      return runner::StepResult::success();
    });
  }
  if (type == "Integer" && runner::parseNumber(text, number) && number >= INT32_MIN && number <= INT32_MAX &&
      number == std::trunc(number)) {
    return runner::ParsedLine::ok([key, value = static_cast<std::int32_t>(number)](runner::Session&) {
      store().setInteger(key, value);
      return runner::StepResult::success();
    });
  }
  if (type == "Float" && runner::parseNumber(text, single)) {
    return runner::ParsedLine::ok([key, single](runner::Session&) {
      store().setFloat(key, single);
      return runner::StepResult::success();
    });
  }
  if (type == "Double" && runner::parseNumber(text, number)) {
    return runner::ParsedLine::ok([key, number](runner::Session&) {
      store().setDouble(key, number);
      return runner::StepResult::success();
    });
  }
  if (type != "Bool" && type != "Integer" && type != "Float" && type != "Double") {
    return runner::ParsedLine::bad("unknown type \"" + std::string(type) + "\" (Bool, Integer, Float, Double or String)");
  }
  return runner::ParsedLine::bad("\"" + text + "\" is not a " + std::string(type) + " value");
}

const runner::CommandRegistrar kSet({"set", "set KEY Bool|Integer|Float|Double|String VALUE", 3,
                                     runner::kUnlimitedArgs, parseSet});

// Which of the scene's pictures a snapshot file shows at a design point: a picture name, "background",
// or the colour when it is neither (a picture's name text, say).
std::string shownAt(const engine::SnapshotImage& image, engine::Vec2 point) {
  const engine::Color4B pixel = image.pixelAt(point);
  if (pixel == engine::Color4B{0, 0, 0, 255}) return "background";
  for (const char* picture : {"Button.png", "Parcel.png"}) {
    const engine::Color3B c = engine::pictureColor(picture);
    if (pixel == engine::Color4B{c.r, c.g, c.b, 255}) return picture;
  }
  return engine::strprintf("rgba(%d,%d,%d,%d)", pixel.r, pixel.g, pixel.b, pixel.a);
}

// Test only: `pixel FILE X Y` prints what the snapshot in FILE shows at the design point (X, Y).
runner::ParsedLine parsePixel(const runner::Arguments& args) {
  const std::string file(args[0]);
  float point[2] = {};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!runner::parseNumber(args[i + 1], point[i])) {
      return runner::ParsedLine::bad(engine::concat({"\"", args[i + 1], "\" is not a number"}));
    }
  }
  return runner::ParsedLine::ok([file, x = point[0], y = point[1]](runner::Session& session) {
    const std::optional<engine::SnapshotImage> image = engine::loadSnapshotImage(file);
    if (!image) return runner::StepResult::failure("pixel: cannot read " + file);
    session.out() << file << " (" << engine::shortestFloat(x) << ", " << engine::shortestFloat(y) << ") shows "
                  << shownAt(*image, {x, y}) << '\n';
    return runner::StepResult::success();
  });
}

const runner::CommandRegistrar kPixel({"pixel", "pixel FILE X Y", 3, 3, parsePixel});

}  // namespace

int main(int argc, char** argv) {
  runner::registerGameStart(&startHost);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return runner::runParcelworks(args, runner::standardInput(), std::cout, std::cerr);
}
