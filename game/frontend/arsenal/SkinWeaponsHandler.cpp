// The skin chooser of one weapon: its serialised fields and operations.
#include "game/frontend/arsenal/SkinWeaponsHandler.h"


void SkinWeaponsHandler::Reflect(ClassBuilder<SkinWeaponsHandler>& c) {
    c.Field("WeaponNum", &SkinWeaponsHandler::WeaponNum);
    c.Field("SkinButtons", &SkinWeaponsHandler::SkinButtons);
    c.Field("SkinPanels", &SkinWeaponsHandler::SkinPanels);
    c.Op("SkinButtonClicked", &SkinWeaponsHandler::SkinButtonClicked);
}
