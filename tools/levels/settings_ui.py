"""The settings controls, for the menu's settings panel and the level's pause panel: sound and music
volume (slider, percentage, - and +), look sensitivity, player speed and the auto-aim switch. Each
function takes the path of the object the control is placed under, for its references."""
from scenelib import event_call, comp, image, label, obj, rect, ref

TRACK = (0.05, 0.06, 0.05, 0.9)
FILL = (0.91, 0.76, 0.35, 0.9)
KNOB = (0.95, 0.95, 0.9, 1)
STEP = (0.19, 0.23, 0.12, 1)
TEXT = (0.93, 0.91, 0.83, 1)
MUTED = (0.62, 0.64, 0.58, 1)
ON = (0.29, 0.35, 0.17, 1)
OFF = (0.45, 0.16, 0.12, 1)

ROW_W, ROW_H = 760, 64


_call = event_call


def _step_button(name, text, x, calls):
    return obj(name, comps=[
        rect((0.5, 0.5), (0.5, 0.5), (x, 0), (54, 54)), image(STEP, raycast=True),
        comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
        comp('Button', onClick={'calls': calls})], children=[label('Label', text, 32, TEXT)])


def _slider(path, value, on_change):
    """A horizontal slider, 0..1, at the middle of its row."""
    return obj('Slider', comps=[
        rect((0.5, 0.5), (0.5, 0.5), (70, 0), (250, 30)), image(TRACK, raycast=True),
        comp('Slider', minValue=0, maxValue=1, value=value, transition=0,
             fillRect=ref(path + '/Slider/Track/Fill'), handleRect=ref(path + '/Slider/Track/Handle'),
             onValueChanged={'calls': on_change})] + [], children=[
        obj('Track', comps=[rect((0, 0), (1, 1), size=(-20, -10))], children=[
            obj('Fill', comps=[rect((0, 0), (1, 1)), image(FILL)]),
            obj('Handle', comps=[rect((0, 0), (0, 1), (0, 0), (22, 16)), image(KNOB, raycast=True)])])])


def _fitted(text_obj, largest):
    """Shrinks the text to fit its box: the captions are longer in some languages."""
    for c in text_obj['components']:
        if c['type'] == 'Text':
            c.update(resizeTextForBestFit=True, resizeTextMinSize=12, resizeTextMaxSize=largest)
    return text_obj


def _row(name, caption, y, children, comps=()):
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, y), (ROW_W, ROW_H))] + list(comps), children=[
        _fitted(label('Caption', caption, 24, TEXT, 3, (0, 0), (0, 1), (0, 0), (250, 0), (0, 0.5)), 24)] + children)


def volume_row(parent, name, caption, y, kind):
    """`kind` is 'sound_value' or 'music_value'."""
    path = parent + '/' + name
    return _row(name, caption, y, [
        _step_button('Minus', '-', -100, [_call(path, kind, 'on_slider_Sub')]),
        _slider(path, 0.5, [_call(path, kind, 'on_slider_change')]),
        _step_button('Plus', '+', 225, [_call(path, kind, 'on_slider_Add')]),
        label('Percent', '50%', 24, MUTED, 5, (1, 0), (1, 1), (0, 0), (100, 0), (1, 0.5))],
        comps=[comp(kind, sen_slider=ref(path + '/Slider'), PerText=ref(path + '/Percent'))])


def sensitivity_row(parent, y, name='SensitivityRow'):
    path = parent + '/' + name
    return _row(name, 'SENSITIVITY', y, [
        _step_button('Minus', '-', -100, [_call(path, 'sensitivity_value', 'on_slider_Sub')]),
        _slider(path, 0.5, [_call(path, 'sensitivity_value', 'on_slider_change')]),
        _step_button('Plus', '+', 225, [_call(path, 'sensitivity_value', 'on_slider_Add')])],
        comps=[comp('sensitivity_value', sen_slider=ref(path + '/Slider'))])


def speed_row(parent, y, walker=None, name='SpeedRow'):
    """The speed slider carries its component on the slider itself; `walker` is the player's
    walker in a level (its speed follows at once), None in the menu."""
    path = parent + '/' + name
    slider = _slider(path, 0.5, [_call(path + '/Slider', 'PlayerSpeedSlider', 'OnSliderChange')])
    slider['components'].append(comp('PlayerSpeedSlider', PlayerWalker=ref(walker) if walker else None))
    return _row(name, 'PLAYER SPEED', y, [slider])


def auto_aim_row(parent, y, name='AutoAimRow'):
    path = parent + '/' + name + '/Switch'
    switch = obj('Switch', comps=[
        rect((0.5, 0.5), (0.5, 0.5), (70, 0), (200, 54)), image(STEP, raycast=True),
        comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
        comp('Button', onClick={'calls': [_call(path, 'AutoAimHandler', 'AutoAimClicked')]}),
        comp('AutoAimHandler', ON=ref(path + '/On'), OFF=ref(path + '/Off'))], children=[
        obj('On', comps=[rect((0, 0), (1, 1)), image(ON)], children=[label('Label', 'ON', 26, TEXT)]),
        obj('Off', active=False, comps=[rect((0, 0), (1, 1)), image(OFF)], children=[label('Label', 'OFF', 26, TEXT)])])
    return _row(name, 'AUTO AIM', y, [switch])


def controls(parent, top, gap=72, walker=None):
    """Every setting, in rows from `top` down."""
    rows = [('SoundVolumeRow', 'SOUND VOLUME', 'sound_value'), ('MusicVolumeRow', 'MUSIC VOLUME', 'music_value')]
    out = [volume_row(parent, name, caption, top - i * gap, kind) for i, (name, caption, kind) in enumerate(rows)]
    out.append(sensitivity_row(parent, top - 2 * gap))
    out.append(speed_row(parent, top - 3 * gap, walker))
    out.append(auto_aim_row(parent, top - 4 * gap))
    return out


def panel(parent, pos, walker=None, name='Settings'):
    """Every setting in a block of its own, centred at `pos` under `parent`."""
    path = parent + '/' + name
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), pos, (ROW_W, 5 * 72))],
               children=controls(path, 144, 72, walker))
