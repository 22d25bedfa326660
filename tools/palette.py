"""The game's colours for the panel generators, read from the table the renderer's theme expands too
(apps/common/Palette.def): "#rrggbb", or "#rrggbbaa" when not opaque."""

import os
import re


def read_palette(root):
    path = os.path.join(root, 'apps/common/Palette.def')
    found = {}
    with open(path, encoding='utf-8') as f:
        for m in re.finditer(r'^COLOUR\((\w+),\s*0x([0-9a-fA-F]{6}),\s*(\d+)\)', f.read(), re.M):
            alpha = int(m.group(3))
            found[m.group(1)] = '#' + m.group(2).lower() + ('' if alpha == 255 else f'{alpha:02x}')
    return found


def generator_colours(root):
    """The names both generators write with."""
    p = read_palette(root)
    return {'PANEL_BG': p['Panel'], 'CARD': p['Card'], 'ROW': p['Row'], 'TEXT': p['Text'], 'MUTED': p['Muted'],
            'ACCENT': p['Accent'], 'BTN': p['Button'], 'FIELD': p['Canvas'], 'OVERLAY': p['Overlay'],
            'DARK': p['TextDark'], 'CLEAR': p['Clear'], 'TAB': p['Button']}
