// Crosshair targeting and auto-fire.
#include "game/combat/hud/MakeCrossHairRed.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/vehicle/VehicleController.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/heli_controller.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/start/game_starter.h"

namespace {
const Color kWhite(1, 1, 1, 1);
const Color kRed(1, 0, 0, 1);

// What lies under the crosshair.
enum class Target {
    Nothing,     // nothing, a friend, or anything that is not a target
    SniperEnemy, // an enemy soldier or a helicopter while the player holds the sniper post
    Enemy,       // an enemy soldier or a helicopter
    EnemyCar,
};
} // namespace

void MakeCrossHairRed::Reflect(ClassBuilder<MakeCrossHairRed>& c) {
    c.Field("SatrterScript", &MakeCrossHairRed::SatrterScript);
    c.Field("CrossHairs", &MakeCrossHairRed::CrossHairs);
    c.Field("range", &MakeCrossHairRed::range);
    c.Field("_CrossHairImage", &MakeCrossHairRed::_CrossHairImage);
    c.Field("IsAutoShootAllowed", &MakeCrossHairRed::IsAutoShootAllowed);
    c.Field("_color", &MakeCrossHairRed::_color);
}

void MakeCrossHairRed::Start() {
    screen_width_mid = static_cast<float>(Screen::width() / 2);
    screen_height_mid = static_cast<float>(Screen::height() / 2);
}

void MakeCrossHairRed::Update() {
    // The centre image is switched off whenever it is found enabled, yet its colour and its
    // children's are still updated near the end.
    if (Image* centre = _CrossHairImage; centre && centre->enabled) centre->enabled = false;

    FPSPlayer* player = GetComponent<FPSPlayer>();
    WeaponBehavior* weapon = player ? player->WeaponBehaviorComponent.get() : nullptr;
    PlayerWeapons* weapons = player ? player->PlayerWeaponsComponent.get() : nullptr;
    WeaponBehavior* current = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;

    // Classify.
    Target target = Target::Nothing;
    // Set for soldiers but not for helicopters, because only a soldier moves the tutorial on.
    bool soldier = false;
    RaycastHit hit;
    Camera* cam = Camera::main();
    // Triggers and the ignore-raycast layer do not block the ray, and anything beyond `range`
    // leaves the target at Nothing.
    if (cam && Physics::Raycast(cam->ScreenPointToRay(Vector3(screen_width_mid, screen_height_mid, 0)), hit, range,
                                ~layers::Bit(layers::kIgnoreRaycast), QueryTriggerInteraction::Ignore)) {
        GameObject* struck = hit.collider->gameObject();
        GameObject* root = struck->transform()->root()->gameObject();
        // A soldier is recognised at the root of the hierarchy, so a hit on a child collider such
        // as a limb counts, while cars and helicopters need their controller on the very object
        // struck. A companion stays Nothing, so there is no auto-fire at it.
        if (root->CompareTag("Flesh")) {
            CharacterDamage* npc = root->GetComponent<CharacterDamage>();
            if (npc && !npc->IsCompanion) {
                soldier = true;
                target = game_starter::IsSniperOn ? Target::SniperEnemy : Target::Enemy;
            }
        } else if (struck->GetComponent<VehicleController>()) {
            target = Target::EnemyCar;
        } else if (struck->GetComponent<heli_controller>()) {
            target = game_starter::IsSniperOn ? Target::SniperEnemy : Target::Enemy;
        }
    }

    // The sniper tutorial moves on at the first enemy soldier in the sights.
    if (soldier && game_starter::IsSniperOn && !IsDone) {
        // IsDone limits this to one run for the component, and both flags are changed before the
        // call, so they already hold their new values inside it.
        if (game_starter* starter = SatrterScript; starter && starter->CanCheckEnemyReaching) {
            IsDone = true;
            starter->CanCheckEnemyReaching = false;
            starter->OnSniperEnemyReachingThings();
        }
    }

    // Each case touches only part of the state. SniperEnemy and EnemyCar leave the crosshair
    // images and AutoShootModeOn as they were; only Nothing clears the flag.
    switch (target) {
    case Target::Nothing:
        ColorRoleCrossHairs(kWhite);
        _color = kWhite;
        if (weapon) weapon->AutoShootModeOn = false;
        break;
    case Target::SniperEnemy:
        _color = kWhite;
        break;
    case Target::Enemy:
        ColorRoleCrossHairs(kRed);
        _color = kRed;
        break;
    case Target::EnemyCar:
        _color = kRed;
        break;
    }

    const bool shootable = target == Target::Enemy || target == Target::EnemyCar;
    // SniperEnemy is not shootable, so auto-fire stays off at the sniper post except for cars. A
    // grenade in hand also holds it back; that check reads the weapon from PlayerWeapons, while
    // Fire goes to the player's WeaponBehaviorComponent.
    if (shootable && IsAutoShootAllowed && weapon && !(current && current->IsGernade)) {
        weapon->Fire();
        // The car is shot at but does not keep the barrels spinning.
        if (target == Target::Enemy) weapon->AutoShootModeOn = true;
    }

    if (Image* centre = _CrossHairImage) SetColor(centre->gameObject());

    // The key fires whatever the target, even with auto-fire not allowed or a grenade in hand.
    if (weapon && Input::GetKey(KeyCode::F)) weapon->Fire();
}

void MakeCrossHairRed::ColorRoleCrossHairs(const Color& color) {
    for (const Ref<Image>& image : CrossHairs)
        if (image) image->color = color;
}

// Colours the object and its whole subtree by calling itself on each child. An object without an
// Image is passed over, but its children are still visited.
void MakeCrossHairRed::SetColor(GameObject* go) {
    if (!go) return;
    if (auto* image = go->GetComponent<Image>()) image->color = _color;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetColor(t->GetChild(i)->gameObject());
}
