"""The air strike and the med kit of the gameplay scene: the store-item controller, the jet and its
missiles."""


def templates():
    return {}


def scene_objects():
    return []
