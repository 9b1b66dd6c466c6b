// The weapon card's owned or locked look.
#include "game/frontend/arsenal/guns.h"

#include "engine/platform/PlayerPrefs.h"

// Shows a card as owned or locked whenever it is enabled, going by the ownership key of its weapon
// number.
void guns::Reflect(ClassBuilder<guns>& c) {
    c.Field("MyWeaponType", &guns::MyWeaponType);
    c.Field("this_weapon_no", &guns::this_weapon_no);
    c.Field("locked_obj", &guns::locked_obj);
    c.Field("unlocked_obj", &guns::unlocked_obj);
    c.Field("weapon_string", &guns::weapon_string);
}

void guns::OnEnable() {
    weapon_string = std::to_string(this_weapon_no);
    const std::string key = weapon_types::OwnedKey(this_weapon_no);
    // Seeds only a missing key, with the defaults IsOwned also uses, so a stored purchase is not
    // overwritten.
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, weapon_types::OwnedFromStart(this_weapon_no) ? 1 : 0);
    const bool owned = PlayerPrefs::GetInt(key, 0) != 0;
    if (locked_obj) locked_obj->SetActive(!owned);
    if (unlocked_obj) unlocked_obj->SetActive(owned);
}
