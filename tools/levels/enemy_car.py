"""The enemy car: its template on the car-physics kit, its route and brake zones."""


def templates():
    return {}


def scene_objects():
    return []
