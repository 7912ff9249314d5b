// Sound helpers over the engine's effect player.
#include "ui/sounds.h"

#include "engine/audio.h"

// The four named sounds below go through this call, so a change here reaches each of them.
void PlaySFX(const std::string& file) { engine::audio().playEffect(file); }

void TapSound() { PlaySFX("ui common tap.mp3"); }
void PurchaseButtonSound() { PlaySFX("purchase tap.mp3"); }
void PopupOpenSound() { PlaySFX("window pop up open.mp3"); }
void PopupCloseSound() { PlaySFX("window pop up close.mp3"); }
