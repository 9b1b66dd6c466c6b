// The team-deathmatch load-out chooser.
#include "game/combat/weapons/LodoutHandler.h"

#include "game/combat/weapons/PlayerWeapons.h"
#include "game/mission/hud/InGameGUI.h"

void LodoutHandler::Reflect(ClassBuilder<LodoutHandler>& c) {
    c.Field("PlayerCanGetDamage", &LodoutHandler::PlayerCanGetDamage);
    c.Field("TimerForLoadOut", &LodoutHandler::TimerForLoadOut);
    c.Field("PanelsOfLoadOut", &LodoutHandler::PanelsOfLoadOut);
    c.Field("LoadOutButtons", &LodoutHandler::LoadOutButtons);
    c.Field("InGameGuiScript", &LodoutHandler::InGameGuiScript);
    c.Field("SelectedImage", &LodoutHandler::SelectedImage);
    c.Field("DeSelectedImage", &LodoutHandler::DeSelectedImage);
    c.Field("PlayerWeaponScript", &LodoutHandler::PlayerWeaponScript);
    c.Op("OnLoadOutsPanels", &LodoutHandler::OnLoadOutsPanels);
    c.Op("OFFLoadOut", &LodoutHandler::OFFLoadOut);
}

void LodoutHandler::OnEnable() {}
void LodoutHandler::OnLoadOutsPanels(int PrNum) { (void)PrNum; }
void LodoutHandler::OFFLoadOut() {}
