"""The textures and materials the models and environments share."""
from artlib import TEXTURES, material, texture

# Mean colour of each generated kind, so a material can be written as the colour it should look.
MEAN = {'grass': (0.3, 0.46, 0.17), 'dirt': (0.4, 0.3, 0.2), 'rock': (0.44, 0.43, 0.4),
        'concrete': (0.62, 0.62, 0.6), 'metal': (0.52, 0.55, 0.58), 'camo': (0.3, 0.32, 0.2),
        'wood': (0.47, 0.31, 0.17), 'white': (1, 1, 1)}


def M(name, look, gloss=0.1, texture_name=None, tiling=None, shader='Standard'):
    """A material that looks `look` on average: the texture's own mean colour is divided out."""
    color = list(look)
    if texture_name:
        mean = MEAN[TEXTURES[texture_name]['procedural']]
        color = [look[i] / mean[i] for i in range(3)] + list(look[3:])
    return material(name, color, gloss, texture_name, tiling, shader)


# Generated textures; the renderer draws them from their seeds.
texture('sand', 'concrete', 31)
texture('gravel', 'dirt', 77)
texture('dirt', 'dirt', 44)
texture('grass', 'grass', 12)
texture('forest_floor', 'grass', 233)
texture('rock', 'rock', 5)
texture('rock_fine', 'rock', 61, 64)
texture('wood', 'wood', 9)
texture('planks', 'wood', 221)
texture('bark', 'dirt', 303, 64)
texture('metal', 'metal', 17)
texture('camo', 'camo', 55)
texture('camo_fine', 'camo', 140, 64)
texture('concrete', 'concrete', 88)
texture('cloth', 'concrete', 612, 64)
texture('leaves', 'grass', 501, 64)
texture('white', 'white', 1, 8)

# ---- weapons
M('gun_black', (0.07, 0.075, 0.08), 0.5, 'metal')
M('gun_steel', (0.36, 0.37, 0.39), 0.65, 'metal')
M('gun_dark', (0.15, 0.15, 0.15), 0.3, 'metal')
M('gun_polymer', (0.13, 0.13, 0.12), 0.2)
M('gun_tan', (0.6, 0.51, 0.36), 0.2)
M('gun_olive', (0.25, 0.28, 0.17), 0.25, 'metal')
M('gun_wood', (0.5, 0.32, 0.17), 0.3, 'wood', (1, 3))
M('gun_brass', (0.8, 0.6, 0.25), 0.7, 'metal')
M('gun_rubber', (0.07, 0.07, 0.07), 0.05)
M('lens', (0.12, 0.3, 0.42), 0.95)
M('red_dot', (1.0, 0.18, 0.1), shader='Unlit')
M('pilot_flame', (1.0, 0.55, 0.1), shader='Unlit')
M('blade', (0.75, 0.77, 0.8), 0.85, 'metal')
M('warhead', (0.22, 0.26, 0.16), 0.3, 'metal')

# ---- soldiers
M('skin_light', (0.86, 0.66, 0.53), 0.15)
M('skin_tan', (0.7, 0.5, 0.36), 0.15)
M('skin_dark', (0.42, 0.29, 0.2), 0.15)
M('eye', (0.05, 0.05, 0.05), 0.8)
M('hair', (0.16, 0.11, 0.07), 0.1)
material('enemy_uniform', (1.9, 1.72, 1.8), 0.05, 'camo_fine', (2, 2))
M('enemy_uniform_dark', (0.42, 0.35, 0.24), 0.05, 'cloth')
M('enemy_vest', (0.44, 0.36, 0.24), 0.1, 'cloth')
M('enemy_helmet', (0.6, 0.51, 0.36), 0.2, 'cloth')
M('enemy_pack', (0.5, 0.42, 0.29), 0.05, 'cloth')
M('enemy_mask', (0.14, 0.12, 0.11), 0.05, 'cloth')
M('enemy_band', (0.72, 0.1, 0.08), 0.1)
material('ally_uniform', (1.25, 1.25, 1.2), 0.05, 'camo_fine', (2, 2))
M('ally_uniform_dark', (0.22, 0.26, 0.15), 0.05, 'cloth')
M('ally_vest', (0.27, 0.32, 0.19), 0.1, 'cloth')
M('ally_helmet', (0.31, 0.37, 0.22), 0.2, 'cloth')
M('ally_pack', (0.3, 0.34, 0.2), 0.05, 'cloth')
M('ally_band', (0.12, 0.38, 0.85), 0.1)
M('boots', (0.17, 0.12, 0.08), 0.25)
M('gloves', (0.1, 0.1, 0.1), 0.1)
M('goggle_lens', (0.55, 0.35, 0.08), 0.95)
M('radio', (0.12, 0.13, 0.12), 0.3)

# ---- vehicles
M('humvee_paint', (0.64, 0.55, 0.4), 0.25, 'cloth')
M('humvee_dark', (0.45, 0.38, 0.27), 0.2, 'cloth')
material('tank_paint', (1.3, 1.35, 1.25), 0.15, 'camo', (2, 2))
M('tank_olive', (0.27, 0.3, 0.18), 0.2, 'metal')
M('heli_paint', (0.27, 0.3, 0.27), 0.35, 'metal')
M('heli_dark', (0.15, 0.17, 0.16), 0.3, 'metal')
M('track', (0.14, 0.14, 0.13), 0.3, 'metal', (1, 6))
M('tyre', (0.08, 0.08, 0.08), 0.1)
M('hub', (0.28, 0.28, 0.26), 0.4, 'metal')
M('vehicle_glass', (0.25, 0.35, 0.4, 0.55), 0.95, shader='Transparent')
M('canopy_glass', (0.2, 0.28, 0.32, 0.6), 0.95, shader='Transparent')
M('headlight', (1.0, 0.95, 0.75), shader='Unlit')
M('taillight', (0.8, 0.08, 0.05), shader='Unlit')
M('nav_green', (0.1, 0.95, 0.2), shader='Unlit')
M('nav_red', (0.95, 0.1, 0.1), shader='Unlit')
M('rotor', (0.12, 0.12, 0.12), 0.3)
M('exhaust', (0.06, 0.06, 0.06), 0.1)
M('burnt', (0.12, 0.11, 0.1), 0.05, 'cloth')
M('burnt_rust', (0.3, 0.17, 0.09), 0.05, 'cloth')
M('soot', (0.05, 0.05, 0.05), 0.02)

# ---- props
M('crate_wood', (0.55, 0.42, 0.26), 0.1, 'planks')
M('crate_frame', (0.42, 0.3, 0.17), 0.1, 'wood')
M('stencil', (0.15, 0.12, 0.08), 0.1)
M('barrel_red', (0.72, 0.11, 0.07), 0.45, 'metal')
M('barrel_blue', (0.12, 0.28, 0.66), 0.45, 'metal')
M('barrel_rim', (0.32, 0.33, 0.34), 0.5, 'metal')
M('hazard_yellow', (0.98, 0.78, 0.1), 0.3)
M('sandbag', (0.72, 0.63, 0.46), 0.02, 'cloth', (2, 1))
M('sandbag_dark', (0.6, 0.52, 0.37), 0.02, 'cloth', (2, 1))
M('barrier', (0.78, 0.76, 0.72), 0.05, 'concrete', (2, 1))
M('mine', (0.24, 0.27, 0.17), 0.3, 'metal')
M('mine_dark', (0.12, 0.13, 0.09), 0.3, 'metal')
M('fence_wood', (0.52, 0.42, 0.3), 0.05, 'wood', (1, 2))
M('bottle_glass', (0.2, 0.55, 0.25, 0.65), 0.95, shader='Transparent')
M('window_glass', (0.6, 0.8, 0.9, 0.35), 0.95, shader='Transparent')
M('cork', (0.55, 0.4, 0.25), 0.05)
M('ammo_olive', (0.25, 0.29, 0.17), 0.3, 'metal')
M('medkit_white', (0.93, 0.93, 0.9), 0.3)
M('medkit_red', (0.85, 0.08, 0.08), 0.3)
M('fuel_green', (0.2, 0.34, 0.22), 0.4, 'metal')
M('fuel_white', (0.84, 0.84, 0.8), 0.4, 'metal')
M('rust', (0.42, 0.23, 0.11), 0.1, 'metal')

# ---- buildings and ground cover
M('plaster', (0.9, 0.79, 0.62), 0.03, 'concrete', (3, 2))
M('plaster_white', (0.9, 0.88, 0.82), 0.03, 'concrete', (3, 2))
M('plaster_dark', (0.68, 0.58, 0.45), 0.03, 'concrete', (3, 2))
M('mudbrick', (0.8, 0.64, 0.46), 0.03, 'concrete', (4, 2))
M('concrete', (0.7, 0.7, 0.68), 0.05, 'concrete', (3, 2))
M('concrete_dark', (0.48, 0.48, 0.46), 0.05, 'concrete', (3, 2))
M('planks', (0.5, 0.36, 0.22), 0.05, 'planks', (3, 2))
M('planks_dark', (0.36, 0.26, 0.16), 0.05, 'planks', (3, 2))
M('timber', (0.4, 0.29, 0.18), 0.05, 'wood', (1, 3))
M('roof_metal', (0.5, 0.5, 0.5), 0.3, 'metal', (4, 4))
M('roof_rust', (0.5, 0.33, 0.22), 0.2, 'metal', (4, 4))
M('roof_shingle', (0.36, 0.18, 0.14), 0.05, 'rock_fine', (4, 4))
M('canvas', (0.33, 0.35, 0.22), 0.02, 'cloth', (3, 3))
M('canvas_tan', (0.68, 0.6, 0.44), 0.02, 'cloth', (3, 3))
M('awning_red', (0.62, 0.2, 0.15), 0.02, 'cloth', (2, 2))
M('awning_blue', (0.2, 0.35, 0.58), 0.02, 'cloth', (2, 2))
M('door_wood', (0.42, 0.28, 0.16), 0.1, 'planks', (1, 2))
M('door_green', (0.2, 0.35, 0.28), 0.15, 'planks', (1, 2))
M('dark_interior', (0.05, 0.05, 0.05), shader='Unlit')
M('rope', (0.6, 0.5, 0.35), 0.02)
M('asphalt', (0.23, 0.23, 0.24), 0.1, 'concrete', (2, 8))
M('road_line', (0.95, 0.9, 0.7), 0.1)
M('dirt_road', (0.45, 0.35, 0.24), 0.02, 'dirt', (2, 8))
M('bark', (0.3, 0.23, 0.16), 0.02, 'bark', (1, 2))
M('bark_birch', (0.86, 0.85, 0.8), 0.02, 'concrete', (1, 2))
M('bark_palm', (0.5, 0.4, 0.28), 0.02, 'bark', (1, 3))
M('leaves_oak', (0.22, 0.4, 0.13), 0.05, 'leaves')
M('leaves_light', (0.33, 0.52, 0.16), 0.05, 'leaves')
M('leaves_pine', (0.13, 0.3, 0.12), 0.05, 'leaves')
M('leaves_palm', (0.3, 0.5, 0.14), 0.05, 'leaves')
M('leaves_dry', (0.45, 0.42, 0.2), 0.05, 'leaves')
M('leaves_dry_light', (0.56, 0.5, 0.26), 0.05, 'leaves')
M('cactus', (0.3, 0.45, 0.25), 0.1, 'leaves')
M('rock_desert', (0.66, 0.52, 0.38), 0.05, 'rock')
M('rock_grey', (0.48, 0.47, 0.45), 0.05, 'rock')
M('rock_moss', (0.4, 0.45, 0.33), 0.05, 'rock')
M('water', (0.16, 0.34, 0.42, 0.72), 0.95, shader='Transparent')
M('plinth', (0.85, 0.85, 0.85), 0.1, 'concrete', (1, 1))
M('gallery_floor', (0.56, 0.56, 0.58), 0.05, 'concrete', (20, 20))

# ---- skies
material('sky_desert', None, shader='Skybox', extra_colors={
    '_SkyTint': [0.32, 0.52, 0.82], '_HorizonColor': [0.93, 0.84, 0.68], '_GroundColor': [0.55, 0.45, 0.33],
    '_TintColor': [0.5, 0.5, 0.5, 0.5]})
material('sky_forest', None, shader='Skybox', extra_colors={
    '_SkyTint': [0.22, 0.42, 0.78], '_HorizonColor': [0.72, 0.82, 0.86], '_GroundColor': [0.25, 0.3, 0.22],
    '_TintColor': [0.5, 0.5, 0.5, 0.5]})
material('sky_gallery', None, shader='Skybox', extra_colors={
    '_SkyTint': [0.3, 0.45, 0.7], '_HorizonColor': [0.8, 0.82, 0.86], '_GroundColor': [0.4, 0.4, 0.42],
    '_TintColor': [0.5, 0.5, 0.5, 0.5]})
