"""Scene-writing helpers shared by the level generator and its parts: objects, components,
references, JSON output and the HUD's building blocks."""
import copy
import json
import os

import localize
import world

ASSETS = world.ASSETS


def tidy(v):
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) else v
    if isinstance(v, (list, tuple)):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v


def _fmt(v, indent, width=140):
    # Compact where it fits on a line, one element a line where it doesn't.
    one = json.dumps(v, ensure_ascii=False, separators=(', ', ': '))
    if len(one) + 2 * indent <= width or not isinstance(v, (dict, list)) or not v:
        return one
    pad = '  ' * (indent + 1)
    if isinstance(v, list):
        return '[\n' + ',\n'.join(pad + _fmt(x, indent + 1, width) for x in v) + '\n' + '  ' * indent + ']'
    items = [pad + json.dumps(k) + ': ' + _fmt(x, indent + 1, width) for k, x in v.items()]
    return '{\n' + ',\n'.join(items) + '\n' + '  ' * indent + '}'


def write_json_file(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(_fmt(tidy(localize.mark(value)), 0) + '\n')


def ref(path):
    return {'ref': path}


def obj(name, pos=None, rot=None, comps=None, children=None, **kw):
    o = {'name': name}
    for key in ('template', 'tag', 'layer', 'active'):
        if key in kw and kw[key] is not None:
            o[key] = kw[key]
    if 'template' in o:  # the template key first, as the README writes it
        o = {'template': o.pop('template'), **o}
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o['position'] = list(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o['rotation'] = list(rot)
    if kw.get('scale') is not None:
        o['scale'] = list(kw['scale'])
    if comps:
        o['components'] = comps
    if children:
        o['children'] = children
    return o


def event_call(target, component, method, argument=0, **value):
    """One call of a UI event: `method` of `component` on the object at path `target`."""
    c = {'target': ref(target), 'component': component, 'method': method}
    if argument:
        c['argument'] = argument
    c.update(value)
    return c


def comp(kind, **fields):
    d = {'type': kind}
    d.update(fields)
    return d


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return comp('RectTransform', anchorMin=list(amin), anchorMax=list(amax), anchoredPosition=list(pos),
                sizeDelta=list(size), pivot=list(pivot))


FULL = ((0, 0), (1, 1))


def image(color, sprite=None, raycast=False, **kw):
    d = comp('Image', color=list(color), raycastTarget=raycast, **kw)
    if sprite:
        d['sprite'] = sprite
    return d


def label(name, text, size, color=(1, 1, 1, 1), align=4, amin=(0, 0), amax=(1, 1), pos=(0, 0), box=(0, 0),
          pivot=(0.5, 0.5), shadow=True, active=None):
    comps = [rect(amin, amax, pos, box, pivot),
             comp('Text', text=text, fontSize=size, color=list(color), alignment=align, raycastTarget=False)]
    if shadow:
        comps.append(comp('Shadow', effectColor=[0, 0, 0, 0.7], effectDistance=[2, -2]))
    return obj(name, comps=comps, active=active)


def touch_button(name, action, corner_pos, size, color, text, pics, text_size=22, active=None):
    return obj(name, active=active, comps=[
        rect((1, 0), (1, 0), corner_pos, (size, size), (1, 0)),
        image(color, pics['disc'], raycast=True),
        comp('TouchButton', action=action)],
        children=[label('Label', text, text_size, (1, 1, 1, 0.95))])


def hint(name, text, seconds):
    return obj(name, active=False, comps=[
        rect((0.5, 1), (0.5, 1), (0, -96), (820, 74), (0.5, 1)),
        image((0.04, 0.06, 0.08, 0.72)),
        comp('MakeDisableAfterSomeTime', WaitTime=seconds)],
        children=[label('Text', text, 22, (1, 0.95, 0.8, 1))])


# ---------------------------------------------------------------- templates


def _load(name):
    return json.load(open(os.path.join(ASSETS, 'prefabs', name + '.json')))


def _rename_refs(v, old, new):
    if isinstance(v, dict):
        if set(v) == {'ref'} and isinstance(v['ref'], str):
            r = v['ref'].lstrip('/')
            if r == old or r.startswith(old + '/'):
                return {'ref': new + r[len(old):]}
        return {k: _rename_refs(x, old, new) for k, x in v.items()}
    if isinstance(v, list):
        return [_rename_refs(x, old, new) for x in v]
    return v


def expand(model, name, tag=None, components=(), children=(), patches=None):
    """A full copy of a model under a new name, for templates that add components or children to
    the model's own parts (a template copy can only add them at its top)."""
    t = _rename_refs(copy.deepcopy(_load(model)), model, name)
    t['name'] = name
    if tag:
        t['tag'] = tag
    t['components'] = t.get('components', []) + list(components)
    for path, patch in (patches or {}).items():
        node = t
        for part in path.split('/'):
            node = next(c for c in node.get('children', []) if c.get('name') == part)
        node['components'] = node.get('components', []) + patch.get('components', [])
        node['children'] = node.get('children', []) + patch.get('children', [])
    t['children'] = t.get('children', []) + list(children)
    return {'name': t.pop('name'), **t}
