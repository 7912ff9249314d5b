// The shared one-shot sound effects. None of them looks at the `effects` switch: muting works through
// the effects volume.
#pragma once

#include <string>

// "ui common tap.mp3".
void TapSound();
// "purchase tap.mp3".
void PurchaseButtonSound();
// "window pop up open.mp3".
void PopupOpenSound();
// "window pop up close.mp3".
void PopupCloseSound();
// The file given; an empty name plays nothing.
void PlaySFX(const std::string& file);
