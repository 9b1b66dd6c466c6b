"""How the menu's canvas meets every phone screen from 4:3 to 19.5:9.

The menu is drawn on a 1280 x 720 design. Its canvas expands to the screen's shape instead of
stretching the design: it is 1280 units wide and 720 high at least, so at 19.5:9 it is 1560 x 720
(the corner groups move out to the corners, the middle keeps its size) and at 4:3 1280 x 960 (the
whole design shows, a little smaller, with room above and below). Every panel therefore keeps the
layout it has at 16:9, and what is anchored to an edge stays on that edge.
"""

CANVAS_SCALER = dict(uiScaleMode=1, referenceResolution=[1280, 720], screenMatchMode=1)
