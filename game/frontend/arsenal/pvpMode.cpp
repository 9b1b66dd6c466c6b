// The three-slot weapon carousel of an arsenal screen: its serialised fields and operations.
#include "game/frontend/arsenal/pvpMode.h"

#include "game/frontend/arsenal/weapon_selection.h"

// Binds the carousel's state to the class builder by name: the weapon screen it belongs to, its
// slot objects, the model index in each slot, the swipe vectors and the step speed.
void pvpMode::Reflect(ClassBuilder<pvpMode>& c) {
    c.Field("speed", &pvpMode::speed);
    c.Field("Weapon_Selection", &pvpMode::Weapon_Selection);
    c.Field("leftImage", &pvpMode::leftImage);
    c.Field("centerImage", &pvpMode::centerImage);
    c.Field("rightImage", &pvpMode::rightImage);
    c.Field("hopeLeftImage", &pvpMode::hopeLeftImage);
    c.Field("hopeRightImage", &pvpMode::hopeRightImage);
    // These indexes pair with the image objects registered above, hopeLeft with hopeLeftImage
    // through to hopeRight with hopeRightImage.
    c.Field("hopeLeft", &pvpMode::hopeLeft);
    c.Field("left", &pvpMode::left);
    c.Field("center", &pvpMode::center);
    c.Field("right", &pvpMode::right);
    c.Field("hopeRight", &pvpMode::hopeRight);
    c.Field("firstPressPos", &pvpMode::firstPressPos);
    c.Field("secondPressPos", &pvpMode::secondPressPos);
    c.Field("currentSwipe", &pvpMode::currentSwipe);
    c.Op("LevelsPosition", &pvpMode::LevelsPosition);
    c.Op("NextMap", &pvpMode::NextMap);
    c.Op("PreMap", &pvpMode::PreMap);
}
