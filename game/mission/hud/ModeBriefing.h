// The start panel's briefing: a mission's orders in the campaign, the team match's own in team
// deathmatch (the mode is known before the panel shows).
#pragma once

#include "engine/core/Core.h"

#include <string>

class Text;

class ModeBriefing : public Behaviour {
    HARROW_CLASS(ModeBriefing, Behaviour)
public:
    std::string missionText;
    std::string teamMatchText;
    Ref<Text> label; // the text on this object when not set

    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<ModeBriefing>& c);

private:
    void Show();
};
