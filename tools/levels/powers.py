"""The air strike and the med kit of the gameplay scene: the store-item controller with the jet's
markers and the med-kit message, the jet (it crosses the level from the south-west) and its homing
missiles."""
import math

from rigpaths import BODY
from scenelib import FULL, comp, image, label, obj, rect, ref

ART = 'materials/art/'
JET = 'AirStrikeJet'
MISSILE = 'AirStrikeMissile'
# The jet's flight: across the whole level in a little over eight seconds at 40 a second.
JET_FROM = (-120.0, 90.0, -90.0)
JET_TO = (150.0, 90.0, 110.0)


def _part(name, mesh, material, pos=None, scale=None, rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale,
               comps=[comp('MeshRenderer', mesh='meshes/art/' + mesh, materials=[ART + material + '.json'])])


def _missile_body(name, pos=None, rot=None):
    """A missile along its own forward axis: warhead, body, fins and the motor's flame."""
    return obj(name, pos=pos, rot=rot, children=[
        _part('Body', 'cylinder_lo.json', 'heli_dark', scale=[0.3, 2.4, 0.3], rot=[90, 0, 0]),
        _part('Nose', 'cone.obj', 'warhead', pos=[0, 0, 1.45], scale=[0.3, 0.5, 0.3], rot=[90, 0, 0]),
        _part('Fins', 'box.json', 'heli_dark', pos=[0, 0, -1.05], scale=[0.9, 0.05, 0.35]),
        _part('FinsUp', 'box.json', 'heli_dark', pos=[0, 0, -1.05], scale=[0.05, 0.9, 0.35]),
        _part('Flame', 'cone.obj', 'pilot_flame', pos=[0, 0, -1.6], scale=[0.32, 0.8, 0.32], rot=[-90, 0, 0])])


def _missile():
    return obj(MISSILE, comps=[
        comp('MissileMovement', BoomSound='sounds/explosions/explosion_large.wav'),
        comp('AudioSource', playOnAwake=False, spatialBlend=1, minDistance=25, maxDistance=600, volume=1)],
        children=[_missile_body('Model')])


def _jet():
    grey, dark = 'heli_paint', 'heli_dark'
    return obj(JET, comps=[
        comp('air_strike_movement', MissileToThrow={'template': MISSILE},
             MissileSpawnPos=ref(JET + '/MissileSpawnPos')),
        comp('AudioSource', clip='sounds/vehicles/jet_flyby.wav', playOnAwake=True, loop=True, spatialBlend=1,
             minDistance=60, maxDistance=900, volume=1)], children=[
        _part('Fuselage', 'cylinder.json', grey, scale=[1.5, 12, 1.5], rot=[90, 0, 0]),
        _part('Nose', 'cone.obj', grey, pos=[0, 0, 7.2], scale=[1.5, 2.4, 1.5], rot=[90, 0, 0]),
        _part('Canopy', 'sphere_lo.json', 'canopy_glass', pos=[0, 0.75, 3.4], scale=[0.95, 0.8, 2.6]),
        _part('Wings', 'box.json', grey, pos=[0, -0.1, -0.6], scale=[12, 0.22, 3.4]),
        _part('WingTip_L', 'box.json', 'nav_red', pos=[-6, -0.1, -0.9], scale=[0.2, 0.25, 0.6]),
        _part('WingTip_R', 'box.json', 'nav_green', pos=[6, -0.1, -0.9], scale=[0.2, 0.25, 0.6]),
        _part('TailFin', 'box.json', dark, pos=[0, 1.5, -5.0], rot=[-20, 0, 0], scale=[0.2, 2.6, 1.9]),
        _part('TailPlanes', 'box.json', dark, pos=[0, 0.1, -5.3], scale=[4.8, 0.16, 1.6]),
        _part('Intake_L', 'box.json', dark, pos=[-0.95, -0.1, 1.5], scale=[0.5, 0.8, 2.2]),
        _part('Intake_R', 'box.json', dark, pos=[0.95, -0.1, 1.5], scale=[0.5, 0.8, 2.2]),
        _part('Exhaust', 'cylinder_lo.json', 'soot', pos=[0, 0, -6.15], scale=[1.1, 0.5, 1.1], rot=[90, 0, 0]),
        _part('Afterburner', 'cone.obj', 'pilot_flame', pos=[0, 0, -7.4], scale=[0.9, 2.2, 0.9], rot=[-90, 0, 0]),
        _missile_body('Pylon_L', pos=[-3.2, -0.55, -0.2]),
        _missile_body('Pylon_R', pos=[3.2, -0.55, -0.2]),
        # Missiles leave below the nose, pointing down at the ground ahead.
        obj('MissileSpawnPos', pos=[0, -1.4, 2.0], rot=[60, 0, 0])])


def templates():
    return {JET: _jet(), MISSILE: _missile()}


def _medic_message():
    """Shown for two seconds when a med kit is refused."""
    return obj('PowersCanvas', comps=[
        rect(*FULL), comp('Canvas', sortingOrder=12),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('MedicMessagePanel', active=False, comps=[
            rect((0.5, 0.5), (0.5, 0.5), (0, 150), (680, 84)), image((0.06, 0.2, 0.1, 0.85))], children=[
            label('Title', 'MED KIT NOT NEEDED', 28, (0.7, 1, 0.75, 1), 1, (0, 0.5), (1, 1), (0, -6), (0, -10)),
            label('Text', 'Use it when your health is below 75%.', 20, (0.95, 0.97, 0.95, 1), 7, (0, 0),
                  (1, 0.5), (0, 8), (0, -10))])])


def scene_objects():
    yaw = round(math.degrees(math.atan2(JET_TO[0] - JET_FROM[0], JET_TO[2] - JET_FROM[2])), 1)
    controller = obj('StoreItemController', tag='store_item_controller', comps=[
        comp('store_item_controller', player=ref(BODY), gui_script=ref('GameManager'), jet={'template': JET},
             HeliAirStrikeSpawnPos=ref('StoreItemController/HeliAirStrikeSpawnPos'),
             HeliAirStrikeDestPos=ref('StoreItemController/HeliAirStrikeDestPos'),
             MedicMessagePanel=ref('PowersCanvas/MedicMessagePanel'))], children=[
        obj('HeliAirStrikeSpawnPos', pos=list(JET_FROM), rot=[0, yaw, 0]),
        obj('HeliAirStrikeDestPos', pos=list(JET_TO))])
    return [controller, _medic_message()]
