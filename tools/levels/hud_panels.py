"""The level's own HUD panels: pause, success, fail and the team score board, the counters, the
head-shot badge and the air-strike, med-kit and auto-shoot buttons, driven by InGameGUI."""


def canvas_items(pics):
    """Objects added to the GamePlayCanvas."""
    return []


def ingamegui_fields():
    """InGameGUI's scene fields (references into the canvas)."""
    return {}


def scene_objects():
    return []
