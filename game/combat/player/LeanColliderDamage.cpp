// Passes the hits on the player's lean collider on to the player.
#include "game/combat/player/LeanColliderDamage.h"

#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"

void LeanColliderDamage::Reflect(ClassBuilder<LeanColliderDamage>& c) {
    c.Op("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

void LeanColliderDamage::Start() {
    if (Camera* cam = Camera::main())
        if (CameraControl* control = cam->GetComponent<CameraControl>(); control && control->playerObj)
            FPSPlayerComponent = control->playerObj->GetComponent<FPSPlayer>();
    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::instance;
}

void LeanColliderDamage::ApplyDamage(float damage) {
    // A hit may land before this collider's first frame.
    if (!FPSPlayerComponent) Start();
    if (!FPSPlayerComponent) {
        Log::Warning("LeanColliderDamage on '", gameObject()->name, "': no player to pass the hit to");
        return;
    }
    FPSPlayerComponent->ApplyDamage(damage, nullptr, false);
}
