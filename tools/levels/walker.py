"""The player's movement and footsteps on the player object of the rig (see rig.py)."""
from scenelib import comp


def body_components():
    """The physics body of the player object: its rigid body and capsule."""
    return [comp('Rigidbody', mass=80, useGravity=True, isKinematic=False, freezeRotation=True),
            comp('CapsuleCollider', center=[0, -0.455, 0], radius=0.35, height=1.8, direction=1)]


def player_components():
    return []
