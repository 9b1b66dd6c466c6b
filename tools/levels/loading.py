"""The loading panel every scene that loads another carries: the scene loader `loading_text` on its
own canvas, drawn over everything, off until a button shows it and sends it "start_loading"."""
from scenelib import FULL, comp, image, label, obj, rect, ref

# The panel's object name; senders hold {"ref": PANEL} (or the path they put it under).
PANEL = 'LoadingPanel'


def loading_panel(path=PANEL):
    """The panel, to be placed at `path` in the scene (its last segment is the object's name): the
    loader's bar reference is built from it. A scene root is the usual place."""
    name = path.rsplit('/', 1)[-1]
    return obj(name, active=False, comps=[
        rect(*FULL),
        comp('Canvas', sortingOrder=90),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
        # Opaque and a ray-cast target: nothing behind it can be tapped while the next scene loads.
        image((0.05, 0.07, 0.06, 1), raycast=True),
        comp('loading_text', loading_bar=ref(path + '/Bar/Fill'))], children=[
        label('Title', 'LOADING', 56, (0.95, 0.9, 0.7, 1), amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 70),
              box=(700, 80)),
        obj('Bar', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -20), (720, 28)), image((0.15, 0.17, 0.14, 1))],
            children=[
            obj('Fill', comps=[rect(*FULL, size=(-8, -8)),
                               image((0.85, 0.7, 0.25, 1), fields={'type': 3}, fillMethod=0, fillOrigin=0,
                                     fillAmount=0)])]),
        label('Hint', 'Check your weapon before you move out.', 24, (0.8, 0.82, 0.78, 1), amin=(0.5, 0.5),
              amax=(0.5, 0.5), pos=(0, -80), box=(900, 40)),
    ])


def scene_objects():
    return [loading_panel()]
