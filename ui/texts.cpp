// Labels and the floating message.
#include "ui/texts.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "state/globals.h"

namespace {

// Replaces the caller's fontFile in LabelCreate only; MsgPrint keeps its own font file whatever
// the language.
constexpr std::string_view kSystemFont = "Arial Rounded MT Bold";
constexpr std::string_view kMessageFont = "BD_Cartoon_Shout_0.ttf";
constexpr float kMessageFontSize = 40;
constexpr int kMessageDepth = 201;
constexpr float kMessageGlobalZ = 10;

}  // namespace

std::string MultiLanguage(std::string text) { return text; }

engine::Ref<engine::Label> LabelCreate(engine::Node* parent, std::string_view text, std::string_view fontFile,
                                       engine::Vec2 position, float fontSize, engine::Size dimensions,
                                       engine::Label::Overflow overflow,
                                       engine::TextHAlign horizontalAlignment,
                                       engine::TextVAlign verticalAlignment, engine::Color4B colour,
                                       bool allowSystemFont) {
  // Both conditions must hold for the system font: LanguageID 0 or a false allowSystemFont leads
  // to fontFile. Callers that need one fixed typeface pass false.
  auto label = LanguageID != 0 && allowSystemFont
                   ? engine::Label::createWithSystemFont(text, kSystemFont, fontSize, dimensions,
                                                         horizontalAlignment, verticalAlignment)
                   : engine::Label::createWithTTF(text, fontFile, fontSize, dimensions, horizontalAlignment,
                                                  verticalAlignment);
  label->setPosition(position);
  label->setTextColor(colour);
  label->setOverflow(overflow);
  // Position, colour and overflow are set before this check, so a label returned unattached is
  // complete and the caller only has to add it to a node.
  if (parent == nullptr) {
    engine::logWarning("ui", "LabelCreate without a parent: the label is not shown");
    return label;
  }
  parent->addChild(label);
  return label;
}

void MsgPrint(engine::Node* parent, std::string_view text, engine::Vec2 position) {
  if (parent == nullptr) {
    engine::logWarning("ui", "MsgPrint without a parent ignored");
    return;
  }
  auto label = engine::Label::createWithTTF(text, kMessageFont, kMessageFontSize);
  label->setTextColor({0, 255, 0, 255});
  label->enableOutline({0, 0, 0, 255}, 2);
  label->setPosition(position);
  // Zero height keeps the text unseen during the opening delay; the later ScaleTo brings both axes
  // to 1.
  label->setScale(0.5f, 0.0f);
  label->setGlobalZOrder(kMessageGlobalZ);
  parent->addChild(label, kMessageDepth);
  // The steps run one after another: 0.2 s wait, 0.6 s spawn, 0.2 s fade, 1.0 s in all. A spawn
  // lasts as long as its longest part, so the bounce is over at 0.5 s while the rise goes on to
  // 0.8 s. RemoveSelf has to stay last, as it takes the label off its parent.
  label->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2),
      engine::Spawn::create(engine::EaseBounceOut::create(engine::ScaleTo::create(0.3, 1.0f)),
                            engine::MoveBy::create(0.6, {0, 140})),
      engine::FadeOut::create(0.2), engine::RemoveSelf::create()));
}
