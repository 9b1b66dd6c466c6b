// The share sheet.
#include "game/ads/Share.h"

// Registers the two texts and both share calls by name; the calls leave the texts untouched.
void Share::Reflect(ClassBuilder<Share>& c) {
    c.Field("title", &Share::title);
    c.Field("content", &Share::content);
    c.Op("share_game", &Share::share_game);
    c.Op("CallShare", &Share::CallShare);
}

void Share::share_game() {}

void Share::CallShare() {}
