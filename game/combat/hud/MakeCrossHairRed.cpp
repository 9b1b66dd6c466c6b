// Crosshair targeting and auto-fire.
#include "game/combat/hud/MakeCrossHairRed.h"

#include "engine/ui/Image.h"
#include "game/mission/start/game_starter.h"

void MakeCrossHairRed::Reflect(ClassBuilder<MakeCrossHairRed>& c) {
    c.Field("SatrterScript", &MakeCrossHairRed::SatrterScript);
    c.Field("CrossHairs", &MakeCrossHairRed::CrossHairs);
    c.Field("range", &MakeCrossHairRed::range);
    c.Field("_CrossHairImage", &MakeCrossHairRed::_CrossHairImage);
    c.Field("IsAutoShootAllowed", &MakeCrossHairRed::IsAutoShootAllowed);
    c.Field("_color", &MakeCrossHairRed::_color);
}

void MakeCrossHairRed::Start() {}

void MakeCrossHairRed::Update() {}

void MakeCrossHairRed::SetColor(GameObject*) {}
