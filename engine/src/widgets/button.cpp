// Buttons: which picture shows in which state, and the title label kept centred on the button.
#include "engine/button.h"

namespace engine {
namespace {

// Shows one of three pictures by the button's state and keeps an optional title centred on it.
// Only the normal picture sets the content size; the pressed and disabled names are just stored,
// and whichever picture is current is drawn into that same size. The title label is made by the
// first call that needs it, and every title setter reaches it through the same accessor.
constexpr float kDefaultTitleSize = 20;

// Case matters: "a.ttf" and "A.TTF" count as files, while "a.Ttf" is taken for a system font name.
bool isFontFileName(std::string_view name) {
  const auto endsWith = [&](std::string_view suffix) {
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
  };
  return endsWith(".ttf") || endsWith(".TTF");
}

}  // namespace

Ref<Button> Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  auto button = std::make_shared<Button>();
  button->loadTextures(normal, pressed, disabled);
  return button;
}

Button::Button() { setAnchorPoint({0.5f, 0.5f}); }

std::string Button::describeContent() const {
  std::string content = currentPicture();
  if (title_ != nullptr && !title_->getString().empty()) content += " \"" + title_->getString() + "\"";
  return content;
}

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
  setNormalFrame(normal);
  pressed_.assign(pressed);
  disabled_.assign(disabled);
}

void Button::loadTextureNormal(std::string_view name) { setNormalFrame(name); }

void Button::loadTexturePressed(std::string_view name) { pressed_.assign(name); }

void Button::loadTextureDisabled(std::string_view name) { disabled_.assign(name); }

void Button::setNormalFrame(std::string_view name) {
  // Screens hand the picture already shown every second: its size is looked up again only for another
  // picture or after the picture sources changed.
  const std::uint64_t generation = pictureSourcesGeneration();
  // The name alone is not enough: after a new resolver is installed the same name may give another
  // size.
  if (!normalSizeKnown_ || name != normal_ || generation != normalSizeGeneration_) {
    normal_.assign(name);
    // An empty name means size zero and skips the lookup, which would otherwise log a missing
    // picture.
    normalSize_ = normal_.empty() ? Size{} : resolvePicture(normal_).size;
    normalSizeGeneration_ = generation;
    normalSizeKnown_ = true;
  }
  // Applied on the cached path too, so a content size set since the last call gives way to the
  // picture's.
  setContentSize(normalSize_);
  if (title_ != nullptr) {
    const Size size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
  }
}

Button::Look Button::currentLook() const {
  // Tested first, so a button that is highlighted while not interactive shows its disabled look.
  if (!isInteractive()) return Look::Disabled;
  return isHighlighted() ? Look::Pressed : Look::Normal;
}

// The reference is to a member string, so a later load call can change it. The result is empty
// only when the normal name is empty too.
const std::string& Button::currentPicture() const {
  switch (currentLook()) {
    case Look::Pressed: return pressed_.empty() ? normal_ : pressed_;
    case Look::Disabled: return disabled_.empty() ? normal_ : disabled_;
    case Look::Normal: break;
  }
  return normal_;
}

void Button::drawSnapshot(SnapshotCanvas& canvas) const {
  const std::string& picture = currentPicture();
  if (picture.empty()) return;
  const Size size = getContentSize();
  canvas.drawPicture(picture, Rect(0, 0, size.width, size.height), getColor());
}

// A new label must be centred here, as setNormalFrame moves only an existing one: a 100 by 40
// button puts it at (50, 20).
Label& Button::title() {
  if (title_ == nullptr) {
    title_ = Label::createWithSystemFont("", Label::kDefaultSystemFont, kDefaultTitleSize, {},
                                         TextHAlign::Center, TextVAlign::Center);
    const Size size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
    addChild(title_);
  }
  return *title_;
}

void Button::setTitleText(std::string_view text) { title().setString(text); }

// Reads without going through title(), so asking for the text creates no label.
std::string Button::getTitleText() const { return title_ != nullptr ? title_->getString() : std::string(); }

void Button::setTitleFontName(std::string_view fontName) { title().setFont(fontName, !isFontFileName(fontName)); }

void Button::setTitleFontSize(float size) { title().setFontSize(size); }

void Button::setTitleColor(Color3B color) { title().setTextColor({color.r, color.g, color.b, 255}); }

void Button::setTitleAlignment(TextHAlign h, TextVAlign v) { title().setAlignment(h, v); }

// Creates the label if needed, so the result is never null.
Label* Button::getTitleLabel() { return &title(); }

}  // namespace engine
