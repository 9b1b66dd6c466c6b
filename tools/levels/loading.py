"""The loading panel every scene that loads another carries (the scene loader on its own canvas)."""


def loading_panel():
    return None


def scene_objects():
    panel = loading_panel()
    return [panel] if panel else []
