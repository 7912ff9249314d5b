// Push buttons: a normal, a pressed and a disabled picture, an optional title, and the widget touch
// protocol (the game acts on Ended; a release outside the button arrives as Cancelled). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"
#include "engine/widget.h"

namespace engine {

class Button : public Widget, public Drawable {
 public:
  enum class Look { Normal, Pressed, Disabled };

  // Pictures by name, looked up like sprites; an empty pressed or disabled name shows the normal
  // picture in that state. The content size is the normal picture's size. Never null.
  static Ref<Button> create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
  Button();
  std::string_view className() const override { return "Button"; }
  // The picture shown now, and the title when there is one.
  std::string describeContent() const override;

  void loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled);
  void loadTextureNormal(std::string_view name);
  void loadTexturePressed(std::string_view name);
  void loadTextureDisabled(std::string_view name);
  const std::string& normalPicture() const { return normal_; }
  const std::string& pressedPicture() const { return pressed_; }
  const std::string& disabledPicture() const { return disabled_; }

  // Disabled when the button or a widget above it is disabled; pressed while highlighted.
  Look currentLook() const;
  // The picture name of currentLook().
  const std::string& currentPicture() const;

  // ---- Title ----
  // The title is a label centred on the button, created on first use (system font, size 20, white).
  void setTitleText(std::string_view text);
  std::string getTitleText() const;
  void setTitleFontName(std::string_view fontName);
  void setTitleFontSize(float size);
  void setTitleColor(Color3B color);
  void setTitleAlignment(TextHAlign h, TextVAlign v);
  // The title label (created if needed); it is a child of the button.
  Label* getTitleLabel();
  bool hasTitle() const { return title_ != nullptr; }

  // The picture of the current look; the title is a child and draws itself.
  void drawSnapshot(SnapshotCanvas& canvas) const override;

 private:
  void setNormalFrame(std::string_view name);
  Label& title();

  std::string normal_;
  std::string pressed_;
  std::string disabled_;
  // The normal picture's size as last looked up, and the picture sources it was looked up under.
  Size normalSize_;
  std::uint64_t normalSizeGeneration_ = 0;
  bool normalSizeKnown_ = false;
  Ref<Label> title_;
};

}  // namespace engine
