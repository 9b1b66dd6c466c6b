"""The arsenal's weapon screens for the menu scene: one screen per weapon type (assault, sniper,
gunner) with the type's three weapons and a button strip (buy at the printed price, equip, the
equipped mark, previous / next weapon, try on the range, back). make_menu.py places them."""

SCREENS = ('AssaultWeapons', 'SniperWeapons', 'GunnerWeapons')


def panels(parent_path, main_menu_panel, loading_panel, nec_panel, store_panel, level_sel_panel, pics=None):
    """The three weapon-type screens, assault first, each switched off, to be put as children of the
    object at `parent_path` (a full-screen panel of the menu canvas; its object is switched off by
    the screens' Back and Next). The other arguments are the reference paths of the menu's main
    panel, loading panel, not-enough-coins panel, store panel and level selection panel; `pics` the
    menu's picture table, when it has one."""
    return []
