"""Props of the gameplay scene: explosive barrels and mines at the environments' points, breakables,
the grenade and arrow templates, and the crosshair targeting on the player."""


def templates():
    return {}


def environment_children(env):
    """Extra objects placed inside an environment (shown with it)."""
    return []


def scene_objects():
    return []


def player_components():
    """Components on the player object (FpsPlayer)."""
    return []
