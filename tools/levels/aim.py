"""Aiming, weapon sway and the weapon pivot on the player rig (see rig.py)."""


def player_components():
    return []


def weapons_components():
    return []


def pivot_components():
    return []
