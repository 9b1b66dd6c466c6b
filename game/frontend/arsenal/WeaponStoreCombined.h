// The combined arsenal-and-store screen: a tab per weapon type (and two consumable tabs) over the
// weapon screens.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class WeaponStoreCombined : public Behaviour {
    HARROW_CLASS(WeaponStoreCombined, Behaviour)
public:
    int SelectedPanel = 0;                   // 1 opens the assault tab when enabled (the menu sets it)
    std::vector<Ref<GameObject>> AllButtons; // every tab button; child 0 its selected look
    Ref<GameObject> MedkitButton;
    Ref<GameObject> AirSTrikeButton;
    Ref<GameObject> AssaultButton;
    Ref<GameObject> SniperButton;
    Ref<GameObject> GunnerButton;
    std::vector<Ref<GameObject>> Weapons; // every tab page
    Ref<GameObject> Assault;
    Ref<GameObject> Sniper;
    Ref<GameObject> Gunner;
    Ref<GameObject> MedicKit;
    Ref<GameObject> Airstrike;
    Ref<GameObject> MainMenuPanel;

    void OnEnable() override;

    void AssaultPressed();
    void SniperPressed();
    void GunnerPressed();
    void OffAll();
    void MedKitPressed() {}
    void AirSTrikePressd() {}
    void BackPressed();

    static void Reflect(ClassBuilder<WeaponStoreCombined>& c);

private:
    void Open(GameObject* page, GameObject* button);
};
