"""The coin balance's read-out on the menu's coin bar and the store's: the caption small over the
number, each on its own line across the box, so no language's caption runs into the number."""
from scenelib import comp, label, obj, rect, ref

BRASS = (0.91, 0.76, 0.35, 1)
MUTED = (0.62, 0.64, 0.58, 1)


def readout(value_path, width):
    """The caption and the value (shown by show_values) for a box `width` wide, from its left edge;
    `value_path` is the value's own path in the scene."""
    return [
        label('Caption', 'COINS', 14, MUTED, 3, (0, 0.5), (0, 0.5), (16, 19), (width, 20), (0, 0.5)),
        obj('Value', comps=[rect((0, 0.5), (0, 0.5), (16, -10), (width, 38), (0, 0.5)),
                            comp('Text', text='0', fontSize=30, color=list(BRASS), alignment=3, raycastTarget=False),
                            comp('show_values', fields={'type': 0}, text=ref(value_path))]),
    ]
