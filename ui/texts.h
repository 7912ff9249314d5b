// Texts on screen: the translation hook, the label maker every screen uses and the floating message.
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/label.h"

// The hook every fixed text passes through; returns its argument unchanged.
std::string MultiLanguage(std::string text);

// Makes a TrueType label of text in fontFile at fontSize with the box, overflow mode, alignments and
// text colour given, places it at position and adds it to parent at the default depth. When
// `LanguageID` is not 0 and allowSystemFont, the label uses the system font "Arial Rounded MT Bold"
// instead. Never null; with a null parent the label is returned unattached, after a log line.
engine::Ref<engine::Label> LabelCreate(engine::Node* parent, std::string_view text, std::string_view fontFile,
                                       engine::Vec2 position, float fontSize, engine::Size dimensions,
                                       engine::Label::Overflow overflow,
                                       engine::TextHAlign horizontalAlignment,
                                       engine::TextVAlign verticalAlignment, engine::Color4B colour,
                                       bool allowSystemFont);

// A green floating message at position that pops up, rises 140 points, fades and removes itself 1.0 s
// later. Added to parent at depth 201, drawn above the rest (global z-order 10).
void MsgPrint(engine::Node* parent, std::string_view text, engine::Vec2 position);
