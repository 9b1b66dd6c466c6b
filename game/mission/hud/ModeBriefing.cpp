/*
 * Keeps a label's text matched to the game mode, checking when the object is enabled and again on
 * each update.
 */
#include "game/mission/hud/ModeBriefing.h"

#include "engine/ui/Text.h"
#include "game/mission/match/GameManager.h"

void ModeBriefing::Reflect(ClassBuilder<ModeBriefing>& c) {
    c.Field("missionText", &ModeBriefing::missionText);
    c.Field("teamMatchText", &ModeBriefing::teamMatchText);
    c.Field("label", &ModeBriefing::label);
}

void ModeBriefing::OnEnable() { Show(); }

void ModeBriefing::Update() { Show(); }

void ModeBriefing::Show() {
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    // Mode 1 alone gets the team text; other values fall back to the mission's.
    const std::string& wanted = GameManager::ModeNum == 1 ? teamMatchText : missionText;
    if (label->text != wanted) label->text = wanted;
}
