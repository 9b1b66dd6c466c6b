"""Where the parts of the player rig sit in the gameplay scene (built by rig.py): the paths the
rig's modules refer to."""
PLAYER = 'Player'
BODY = PLAYER + '/FpsPlayer'
CAMERA_RIG = PLAYER + '/CameraRig'
MAIN_CAMERA = CAMERA_RIG + '/Main Camera'
WEAPONS = MAIN_CAMERA + '/Weapons'
PIVOT = WEAPONS + '/WeaponPivot'
MODELS = PIVOT + '/WeaponModels'
BODY_HEIGHT = 1.355  # where the level start puts the player object above the rig's root
