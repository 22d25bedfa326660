#!/usr/bin/env python3
# Writes content/panels/goals.json: the Goals and Trends panels, the small menu with "Undo last month", its
# confirmation and the goal toast. The goals module makes one Goals row per goal from the first row, and places
# the Trends chart's dots and segments. Usage: make-goals-panels.py [ROOT]
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
PANEL_BG, CARD, ROW, TEXT, MUTED, ACCENT = "#101722", "#161e2b", "#1b2433", "#e6edf5", "#8b98ab", "#2dd4a4"
BTN, FIELD, OVERLAY, DARK, CLEAR, TAB = "#222d3f", "#0b1018", "#05080dd9", "#06231b", "#00000000", "#222d3f"
W, H = 800, 1422
DOTS = 48

def el(kind, id, rect, **kw):
    e = {"id": id} if id else {}
    e["kind"] = kind
    e["rect"] = list(rect)
    e.update({k: v for k, v in kw.items() if v is not None})
    return e

def label(id, rect, text, size, align="left", colour=TEXT, style=None, shown=None):
    return el("label", id, rect, shown=shown, text=text, fontSize=size, align=align, colour=colour, style=style)

def button(id, rect, text, command, size=28, colour=BTN, style=None, shown=None):
    return el("button", id, rect, shown=shown, text=text, fontSize=size, colour=colour, style=style, command=command)

def panel(id, rect, colour, children, style=None, shown=None):
    return el("panel", id, rect, shown=shown, colour=colour, style=style, children=children)

def image(id, rect, colour, picture=None, shown=None):
    return el("image", id, rect, shown=shown, colour=colour, picture=picture)

def screen(pid, title, body):
    return panel(pid, [0, 0, W, H], PANEL_BG, [
        label(pid + ".Title", [32, 44, 580, 64], title, 40, style="title"),
        button(pid + ".CloseButton", [640, 24, 128, 92], "Close", "Goals.PanelOff", 26),
    ] + body, shown=False)

def overlay(pid, y, h, title, body):
    card = panel(pid + ".Card", [40, y, 720, h], CARD, [
        label(pid + ".Title", [32, 32, 528, 56], title, 34, style="title"),
        button(pid + ".CloseButton", [576, 14, 112, 92], "Close", "Goals.PanelOff", 26),
    ] + body, style="card")
    return panel(pid, [0, 0, W, H], OVERLAY, [card], style="overlay", shown=False)

def goals_panel():
    row = panel("GoalsPanel.Row", [0, 0, 752, 132], CARD, [
        label("GoalsPanel.Row.Title", [24, 14, 560, 44], "", 28),
        label("GoalsPanel.Row.Done", [600, 10, 128, 48], "\u2713", 40, align="right", colour=ACCENT, shown=False),
        label("GoalsPanel.Row.Detail", [24, 58, 560, 36], "", 24, colour=MUTED),
        label("GoalsPanel.Row.Percent", [600, 60, 128, 36], "0%", 24, align="right", colour=MUTED),
        image("GoalsPanel.Row.Bar", [24, 102, 704, 14], FIELD),
        image("GoalsPanel.Row.Fill", [24, 102, 0, 14], ACCENT, shown=False),
    ], style="card")
    return screen("GoalsPanel", "Goals", [
        label("GoalsPanel.Summary", [32, 128, 736, 44], "", 28, colour=MUTED),
        el("list", "GoalsPanel.List", [24, 188, 752, 1210], contentWidth=752, contentHeight=0, children=[row]),
    ])

def trends_panel():
    chart_w, chart_h = 600, 560
    tabs = [("Cash", "Trends.ShowCash"), ("Net worth", "Trends.ShowNetWorth"), ("Income", "Trends.ShowIncome"),
            ("Expenses", "Trends.ShowExpenses")]
    tab_row = [button(f"TrendsPanel.Tab{k}", [32 + k * 184, 136, 168, 76], text, cmd, 26, colour=TAB)
               for k, (text, cmd) in enumerate(tabs)]
    dots = [image(f"TrendsPanel.Dots.{k}", [0, 0, 12, 12], ACCENT, picture="chart_dot") for k in range(DOTS)]
    lines = [image(f"TrendsPanel.Lines.{k}", [0, 0, 10, 5], ACCENT) for k in range(DOTS - 1)]
    scale = [label(f"TrendsPanel.Scale.{k}", [0, min(chart_h - 32, max(0, 14 + k * (chart_h - 28) // 4 - 16)), 112, 32], "", 24,
                   align="right", colour=MUTED) for k in range(5)]
    chart = panel("TrendsPanel.Chart", [24, 232, 752, chart_h + 60], FIELD, [
        panel("TrendsPanel.Scale", [4, 0, 112, chart_h], CLEAR, scale),
        panel("TrendsPanel.Lines", [128, 0, chart_w, chart_h], CLEAR, lines),
        panel("TrendsPanel.Dots", [128, 0, chart_w, chart_h], CLEAR, dots),
        label("TrendsPanel.FirstMonth", [128, chart_h + 8, 280, 40], "", 24, colour=MUTED),
        label("TrendsPanel.LastMonth", [128 + chart_w - 280, chart_h + 8, 280, 40], "", 24, align="right",
              colour=MUTED),
        label("TrendsPanel.Empty", [24, chart_h // 2 - 40, 704, 80], "Play a month to see your trends.", 28,
              align="center", colour=MUTED),
    ])
    return screen("TrendsPanel", "Trends", tab_row + [
        chart,
        label("TrendsPanel.Latest", [32, 880, 736, 48], "", 28, style="money"),
        label(None, [32, 944, 736, 96], "Every month is kept, up to 1,200; an older life is thinned to every "
              "other month.", 24, colour=MUTED),
        image("TrendsPanel.color0", [0, 0, 0, 0], TAB, shown=False),
        image("TrendsPanel.color1", [0, 0, 0, 0], ACCENT, shown=False),
    ])

def menu_panel():
    return overlay("GoalsMenu", 420, 420, "Menu", [
        button("GoalsMenu.UndoButton", [32, 128, 656, 96], "Undo last month", "Goals.UndoAsk", 30),
        label(None, [32, 248, 656, 120], "Takes the game back to before the last Next Month. The last three "
              "months are kept.", 24, colour=MUTED),
    ])

def confirm_panel():
    return overlay("UndoConfirm", 420, 520, "Undo", [
        label("UndoConfirm.Text", [32, 112, 656, 220], "", 28),
        button("UndoConfirm.YesButton", [32, 368, 656, 104], "Undo last month", "Goals.UndoConfirmed", 32,
               colour=ACCENT, style="primary"),
    ])

def toast():
    return panel("GoalsToast", [40, 1080, 720, 120], "#1d3b36", [
        label("GoalsToast.Text", [24, 12, 672, 96], "", 28, align="center"),
    ], style="card", shown=False)

def dump(value, indent=0):
    pad = '  ' * indent
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}' if items else '{}'
    if isinstance(value, list):
        if all(isinstance(v, (int, float)) for v in value):
            return '[' + ', '.join(json.dumps(v) for v in value) + ']'
        items = [f'{pad}  {dump(v, indent + 1)}' for v in value]
        return '[\n' + ',\n'.join(items) + '\n' + pad + ']' if items else '[]'
    return json.dumps(value, ensure_ascii=False)

with open(os.path.join(ROOT, 'content/panels/goals.json'), 'w') as f:
    f.write(dump({"elements": [goals_panel(), trends_panel(), menu_panel(), confirm_panel(), toast()]}) + '\n')
print('ok')
