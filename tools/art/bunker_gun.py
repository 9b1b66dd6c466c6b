"""The bunker's machine gun on its tripod. The legs stand still; the head turns on the tripod (yaw)
and the cradle in the head tips (pitch), carrying the gun, so that the gunner at the post swings the
gun itself (game/combat/weapons/CameraOnTripodGun does it, and flashes the muzzle on a shot)."""
import math

from artlib import O, box, cyl

HUB = 1.12        # the tripod's top, above the bunker floor
HEAD_Y = 1.18     # the yaw bearing
TRUNNION = 0.09   # the pitch axis above the yaw bearing
MUZZLE = (0, 0.055, 0.93)  # the machine-gun model's muzzle, in its own space
FEET = (('TripodLeg_F', (0, 0, 0.62)), ('TripodLeg_L', (-0.5, 0, -0.36)), ('TripodLeg_R', (0.5, 0, -0.36)))


def _leg(name, foot):
    """A leg from its foot up to the hub: a cylinder stands on its own y axis, tipped by x then z."""
    top = (0, HUB, 0)
    d = [t - f for t, f in zip(top, foot)]
    length = math.sqrt(sum(c * c for c in d))
    dx, dy, dz = (c / length for c in d)
    rot = [math.degrees(math.atan2(dz, dy)), 0, math.degrees(math.asin(-dx))]
    mid = [(t + f) / 2 for t, f in zip(top, foot)]
    return O(name, children=[
        cyl('Tube', 'gun_black', mid, 0.045, length, rot=[round(a, 3) for a in rot], seg='lo'),
        box('Foot', 'gun_dark', (foot[0], 0.015, foot[2]), (0.09, 0.03, 0.12))])


def tripod_gun(z):
    """The gun object of the bunker, standing `z` ahead of the bunker's centre."""
    gun = O('Gun', pos=[0, 0, z], comps=[
        # An animator keeps the gun out of the merged scenery, so its turning parts draw where they are.
        {'type': 'Animator'},
        {'type': 'CameraOnTripodGun', 'MountedWeaponNumber': 7}])
    gun.add(*[_leg(n, f) for n, f in FEET])
    gun.add(cyl('Hub', 'gun_dark', (0, HUB, 0), 0.11, 0.08, seg='lo'))
    head = O('Head', pos=[0, HEAD_Y, 0], children=[
        cyl('Pintle', 'gun_steel', (0, -0.02, 0), 0.05, 0.1, seg='lo'),
        box('Yoke', 'gun_black', (0, 0.02, 0), (0.16, 0.03, 0.1)),
        box('Cheek_L', 'gun_black', (-0.07, 0.07, 0), (0.02, 0.09, 0.08)),
        box('Cheek_R', 'gun_black', (0.07, 0.07, 0), (0.02, 0.09, 0.08))])
    cradle = O('Cradle', pos=[0, TRUNNION, 0], children=[
        cyl('Trunnion', 'gun_steel', (0, 0, 0), 0.03, 0.16, axis='x', seg='lo'),
        box('Tray', 'gun_dark', (0, -0.01, 0.08), (0.09, 0.02, 0.34)),
        O('Weapon', template='Weapon_MachineGunModel', children=[
            # Shown for a moment at each shot the gunner fires; it kicks with the gun.
            O('Flash', pos=[MUZZLE[0], MUZZLE[1], MUZZLE[2] + 0.1], scale=[0.34, 0.34, 0.34], comps=[
                {'type': 'MeshRenderer', 'mesh': 'meshes/quad.json',
                 'materials': ['materials/effects/muzzle_flash.json'], 'enabled': False}])])])
    head.add(cradle)
    gun.add(head)
    return gun
