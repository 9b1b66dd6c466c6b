// The view placement at the posts.
#include "game/combat/camera/MovePlayerAndCamera.h"

void MovePlayerAndCamera::Reflect(ClassBuilder<MovePlayerAndCamera>& c) {
    c.Field("SelectedSniper", &MovePlayerAndCamera::SelectedSniper);
    c.Field("SelectedGunner", &MovePlayerAndCamera::SelectedGunner);
    c.Field("SeelctedString", &MovePlayerAndCamera::SeelctedString);
    c.Op("DUmmy", &MovePlayerAndCamera::DUmmy);
}

void MovePlayerAndCamera::MovePlayerNew(Vector3, Quaternion, float, float) {}
