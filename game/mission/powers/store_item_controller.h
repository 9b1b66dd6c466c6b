// The level's consumables: keeps the air-strike, med-kit and shield counts in step with the stored
// values and the HUD, heals the player with a med kit and calls the air-strike jet.
#pragma once

#include "engine/core/Core.h"
#include "game/frontend/startup/PrefKeys.h"

class FPSPlayer;
class InGameGUI;

class store_item_controller : public Behaviour {
    HARROW_CLASS(store_item_controller, Behaviour)
public:
    Ref<GameObject> player; // the player rig, carrying FPSPlayer
    Ref<InGameGUI> gui_script;
    // Copies of the stored counts.
    int air_strike_count = 0;
    int medic_pack_count = 0;
    int shield_count = 0;
    Ref<GameObject> jet;                   // template carrying air_strike_movement
    Ref<GameObject> HeliAirStrikeSpawnPos; // where the jet is made (position and rotation)
    Ref<GameObject> HeliAirStrikeDestPos;  // where it flies to
    Ref<GameObject> MedicMessagePanel;     // shown when a med kit is refused

    // The stored keys and their first-run values.
    static constexpr const char* kAirStrikeKey = prefkeys::kAirStrikeCount;
    static constexpr const char* kMedicPackKey = prefkeys::kMedicPackCount;
    static constexpr const char* kShieldKey = prefkeys::kShieldCount;
    // Below this share of full health (percent) a med kit heals.
    static constexpr float kMedicThreshold = 75;
    static constexpr float kMedicHeal = 150;

    void Awake() override;
    void Start() override;

    void calculate_variable_values();
    void set_gui_values();
    void bombard_enemies();
    void consume_air_strike();
    void use_medic_kit();
    void OffOanel();

    // Whether a med kit heals at this health.
    static bool NeedsMedicKit(float hitPoints, float maximumHitPoints);

    static void Reflect(ClassBuilder<store_item_controller>& c);

private:
    FPSPlayer* PlayerHealth() const;
};
