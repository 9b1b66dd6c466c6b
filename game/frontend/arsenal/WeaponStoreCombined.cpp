// The combined arsenal and store screen with a tab per weapon type: its serialised fields and operations.
#include "game/frontend/arsenal/WeaponStoreCombined.h"


void WeaponStoreCombined::Reflect(ClassBuilder<WeaponStoreCombined>& c) {
    c.Field("SelectedPanel", &WeaponStoreCombined::SelectedPanel);
    c.Field("AllButtons", &WeaponStoreCombined::AllButtons);
    c.Field("MedkitButton", &WeaponStoreCombined::MedkitButton);
    c.Field("AirSTrikeButton", &WeaponStoreCombined::AirSTrikeButton);
    c.Field("AssaultButton", &WeaponStoreCombined::AssaultButton);
    c.Field("SniperButton", &WeaponStoreCombined::SniperButton);
    c.Field("GunnerButton", &WeaponStoreCombined::GunnerButton);
    c.Field("Weapons", &WeaponStoreCombined::Weapons);
    c.Field("Assault", &WeaponStoreCombined::Assault);
    c.Field("Sniper", &WeaponStoreCombined::Sniper);
    c.Field("Gunner", &WeaponStoreCombined::Gunner);
    c.Field("MedicKit", &WeaponStoreCombined::MedicKit);
    c.Field("Airstrike", &WeaponStoreCombined::Airstrike);
    c.Field("MainMenuPanel", &WeaponStoreCombined::MainMenuPanel);
    c.Op("AssaultPressed", &WeaponStoreCombined::AssaultPressed);
    c.Op("SniperPressed", &WeaponStoreCombined::SniperPressed);
    c.Op("GunnerPressed", &WeaponStoreCombined::GunnerPressed);
    c.Op("OffAll", &WeaponStoreCombined::OffAll);
    c.Op("MedKitPressed", &WeaponStoreCombined::MedKitPressed);
    c.Op("AirSTrikePressd", &WeaponStoreCombined::AirSTrikePressd);
    c.Op("BackPressed", &WeaponStoreCombined::BackPressed);
}
