#!/usr/bin/env python3
# Writes the screens' include files of content/panels/ (all but career.json and home.json, which are edited by
# hand) and the main screen's buttons in content/layout.json. Rows that repeat per catalogue entry are written
# once, as a row template ("each"), and made from the catalogue at load; what still follows the catalogue here is
# the height of a few lists, so run it after the catalogue changes its row counts, then review the diff. A test
# (layout-generated-files) regenerates the files and fails if they differ from what is committed.
#
# Usage: make-screen-panels.py [ROOT [OUT]]: reads ROOT/content (default: the repository), writes OUT/content
# (default: ROOT).
import json, sys, os

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
OUT = sys.argv[2] if len(sys.argv) > 2 else ROOT
CAT = json.load(open(os.path.join(ROOT, 'content/catalogue.json')))

PANEL_BG = "#101722"
CARD = "#161e2b"
ROW = "#1b2433"
TEXT = "#e6edf5"
MUTED = "#8b98ab"
ACCENT = "#2dd4a4"
BTN = "#222d3f"
FIELD = "#0b1018"
OVERLAY = "#05080dd9"
DARK = "#06231b"
CLEAR = "#00000000"
TAB = "#222d3f"

W = 800
H = 1422

def el(kind, id=None, rect=None, **kw):
    e = {}
    if id is not None:
        e['id'] = id
    e['kind'] = kind
    if rect is not None:
        e['rect'] = list(rect)
    order = ['shown', 'text', 'fontSize', 'align', 'colour', 'style', 'interactable', 'command', 'component',
             'picture', 'digitsOnly', 'rotation', 'contentWidth', 'contentHeight', 'repeat', 'children']
    for k in order:
        if k in kw and kw[k] is not None:
            e[k] = kw[k]
    for k in kw:
        if k not in order:
            raise KeyError(k)
    return e

def each(element, table, columns=None, step=None):
    # Makes element the row template of a table: one copy per entry, "{i}" its number, "{name}" its entry.
    rows = {"table": table}
    if columns:
        rows["columns"] = columns
    if step:
        rows["step"] = list(step)
    out = {}
    for k, v in element.items():
        out[k] = v
        if k == 'kind':
            out['each'] = rows
    return out

def label(id, rect, text="", size=26, align="left", colour=TEXT, style=None, shown=None):
    assert rect[3] >= size, (id, rect, size)
    return el('label', id, rect, text=text, fontSize=size, align=align, colour=colour, style=style, shown=shown)

def button(id, rect, text, command, size=28, colour=BTN, style=None, component=None, children=None, shown=None,
           icon=None):
    # icon: a picture of the atlas drawn before the caption
    assert rect[3] >= 44, id
    return el('button', id, rect, shown=shown, text=text, fontSize=size, colour=colour, style=style,
              command=command, component=component, picture=icon, children=children)

def primary(id, rect, text, command, size=32, **kw):
    return button(id, rect, text, command, size=size, colour=ACCENT, style="primary", **kw)

def panel(id, rect, colour, children=None, style=None, shown=None, component=None):
    return el('panel', id, rect, shown=shown, colour=colour, style=style, component=component, children=children)

def image(id, rect, colour, picture=None, shown=None, rotation=None):
    return el('image', id, rect, shown=shown, colour=colour, picture=picture, rotation=rotation)

TILE = "#222d3f"  # the tile under a picture

def picture(id, rect, name):
    # A picture of the atlas on its tile; name may be a row placeholder ("{Pictures_Cars}").
    return image(id, rect, TILE, picture=name)

def field(id, rect, size=34, digits=True):
    return el('input', id, rect, text="", fontSize=size, align="left", colour=FIELD, style="field",
              digitsOnly=digits if digits else None)

def lst(id, rect, children, cw=None, ch=None, shown=None, repeat=None):
    return el('list', id, rect, shown=shown, contentWidth=cw, contentHeight=ch, repeat=repeat, children=children)

def caption_value(row_id, rect, caption, value_id, value_text="", cap_w=None, size=26, vsize=28, colour=CLEAR,
                  value_colour=TEXT, caption_id=None, shown=None):
    x, y, w, h = rect
    cw = cap_w if cap_w is not None else (w - 32) // 2 + 40
    lh = max(size, vsize) + 16
    ty = (h - lh) // 2
    return panel(row_id, rect, colour, [
        label(caption_id, [16, ty, cw - 16, lh], caption, size, colour=MUTED),
        label(value_id, [cw, ty, w - cw - 16, lh], value_text, vsize, align="right", colour=value_colour,
              style="money"),
    ], shown=shown)

def header(pid, title, close_cmd, close_text="Close"):
    return [
        label(pid + ".Title", [32, 44, 580, 64], title, 40, style="title"),
        button(pid + ".CloseButton", [640, 24, 128, 92], close_text, close_cmd, 26),
    ]

def screen(pid, title, close_cmd, body, component=None, close_text="Close"):
    return panel(pid, [0, 0, W, H], PANEL_BG, header(pid, title, close_cmd, close_text) + body, shown=False,
                 component=component)

def overlay(pid, card_y, card_h, title_id, title, close_cmd, body, component=None):
    card = panel(pid + ".Card", [40, card_y, 720, card_h], CARD, [
        label(title_id, [32, 32, 528, 56], title, 34, style="title"),
        button(pid + ".CloseButton", [576, 14, 112, 92], "Close", close_cmd, 26),
    ] + body, style="card")
    return panel(pid, [0, 0, W, H], OVERLAY, [card], style="overlay", shown=False, component=component)

def swatches(ctrl):
    # The two colours a controller gives its tabs or presets: normal, then highlighted.
    return [image(ctrl + ".color0", [0, 0, 0, 0], TAB, shown=False),
            image(ctrl + ".color1", [0, 0, 0, 0], ACCENT, shown=False)]

def accept_button(id, rect, command, label_id, text):
    return primary(id, rect, "", command, children=[
        label(label_id, [0, 0, rect[2], rect[3]], text, 34, align="center", colour=DARK, style="heading")])

# ---------------------------------------------------------------------------------------------------- summary
def income_panel():
    captions = ["Salary", "Bank interest", "Social media", "Rent from homes", "Rare items", "Auction assets",
                "Dividends", "Taxi cabs"]
    rows = []
    for k, cap in enumerate(captions, start=1):
        rows.append(caption_value(f"IncomePanel.Row{k}", [16, 12 + (k - 1) * 84, 720, 76], cap,
                                  f"IncomePanel.Row{k}.Value", "$0", caption_id=f"IncomePanel.Row{k}.Caption",
                                  size=28, vsize=30))
    body = [
        panel("IncomePanel.Rows", [24, 136, 752, 12 + 8 * 84 + 4], CARD, rows, style="card"),
        panel("IncomePanel.Total", [24, 856, 752, 120], CARD, [
            label(None, [32, 34, 340, 52], "Total income", 30),
            label("GamePlay.TotalIncomeUI", [372, 28, 348, 64], "$0", 38, align="right", colour=ACCENT,
                  style="money"),
        ], style="card"),
        label(None, [32, 1000, 736, 72], "Monthly income as last worked out; it is settled at the next month.",
              24, colour=MUTED),
    ]
    return screen("IncomePanel", "Income", "GamePlay.AllPanelsOff", body)

def expenses_panel():
    captions = ["Rent", "Home running costs", "Food", "Clothes", "Health insurance", "Gym", "Social media",
                "Course", "Home mortgage", "Cameras", "Cars", "Bikes", "Boats", "Planes", "Pets",
                "Loans on assets", "Taxi business"]
    rows = []
    for k, cap in enumerate(captions, start=1):
        rows.append(caption_value(f"ExpensesPanel.Row{k}", [16, 8 + (k - 1) * 64, 720, 60], cap,
                                  f"ExpensesPanel.Row{k}.Value", "$0", cap_w=470,
                                  caption_id=f"ExpensesPanel.Row{k}.Caption", size=26, vsize=28))
    body = [
        panel("ExpensesPanel.Rows", [24, 128, 752, 8 + 17 * 64 + 4], CARD, rows, style="card"),
        panel("ExpensesPanel.Total", [24, 1264, 752, 120], CARD, [
            label(None, [32, 34, 340, 52], "Total expenses", 30),
            label("GamePlay.TotalExpenseUI", [372, 28, 348, 64], "$0", 38, align="right", colour="#f87171",
                  style="money"),
        ], style="card"),
    ]
    return screen("ExpensesPanel", "Expenses", "GamePlay.AllPanelsOff", body)

def stats_panel():
    well = [("Gym", "StatsPanel.Gym", "0 months"), ("Health insurance", "StatsPanel.Health", "0 months"),
            ("Charity", "StatsPanel.Charity", "$0"), ("Followers", "StatsPanel.Followers", "0")]
    wrows = [caption_value(None, [16, 8 + r * 56, 720, 52], c, vid, t, size=26, vsize=28)
             for r, (c, vid, t) in enumerate(well)]
    coll = [("Cameras", "StatsPanel.Cameras", "0 / 8"), ("Cars", "StatsPanel.Cars", "0 / 17"),
            ("Bikes", "StatsPanel.Bikes", "0 / 12"), ("Boats", "StatsPanel.Boats", "0 / 16"),
            ("Planes", "StatsPanel.Planes", "0 / 13"), ("Pets", "StatsPanel.Pets", "0 / 20"),
            ("Rare items", "StatsPanel.RareItems", "0 / 14")]
    crows = [caption_value(None, [16 + (i % 2) * 368, 8 + (i // 2) * 56, 352, 52], c, vid, t, cap_w=200, size=26,
                           vsize=28) for i, (c, vid, t) in enumerate(coll)]
    # One row per job; every row starts in the first place, hidden: the refresh puts the shown ones in job order.
    job_row = each(panel("StatsPanel.Jobs.Row{i}", [0, 130, 750, 75], ROW, [
        label("StatsPanel.Jobs.Row{i}.Title", [20, 14, 470, 48], "{name}", 26),
        label("StatsPanel.Jobs.Row{i}.Value", [490, 14, 240, 48], "", 28, align="right", colour=ACCENT,
              style="money"),
    ], shown=False), "Names_Jobs")
    jobs_list = lst("StatsPanel.Jobs", [25, 680, 750, 710], [
        label("StatsPanel.Jobs.Heading", [16, 8, 500, 52], "Work experience", 32, style="heading"),
        label("StatsPanel.Jobs.Total", [16, 64, 718, 52], "No work experience", 26, colour=MUTED),
        job_row,
    ], cw=750, ch=150)
    body = [
        panel("StatsPanel.Wellbeing", [24, 136, 752, 8 + 4 * 56 + 8], CARD, wrows, style="card"),
        label(None, [32, 384, 400, 40], "Collection", 28, style="heading"),
        panel("StatsPanel.Collection", [24, 428, 752, 8 + 4 * 56 + 8], CARD, crows, style="card"),
        jobs_list,
    ]
    return screen("StatsPanel", "Stats", "GamePlay.AllPanelsOff", body)

def history_panel():
    # Each row has room for two lines at full size, so that a long entry wraps instead of shrinking into the
    # next; the list scrolls.
    rows = [label(f"HistoryPanel.Row{k}", [16, k * 76, 720, 68], "", 24, shown=False) for k in range(25)]
    body = [
        label(None, [32, 112, 736, 36], "Newest first", 24, colour=MUTED),
        lst("HistoryPanel.List", [24, 160, 752, 1422 - 160 - 16], rows),
    ]
    return screen("HistoryPanel", "History", "GamePlay.AllPanelsOff", body)

# ------------------------------------------------------------------------------------------------------- hubs
def hub_card(id, y, title, text, command, icon):
    return button(id, [24, y, 752, 196], "", command, colour=CARD, children=[
        picture(None, [32, 50, 96, 96], icon),
        label(None, [152, 36, 568, 56], title, 36, style="heading"),
        label(None, [152, 104, 568, 64], text, 26, colour=MUTED),
    ])

def business_panel():
    body = [
        label(None, [32, 120, 736, 40], "Grow a following and run your own companies.", 26, colour=MUTED),
        hub_card("BusinessPanel.SocialMediaButton", 184, "Social media",
                 "Plan picture and video uploads and earn from followers.", "GamePlay.SocialMediaPanelOn",
                 "mobile-phone"),
        hub_card("BusinessPanel.TaxiCabButton", 400, "Taxi business",
                 "Buy the permit, open offices, run garages and cabs.", "GamePlay.TaxiCabPanelOn", "taxi"),
    ]
    return screen("BusinessPanel", "Business", "GamePlay.AllPanelsOff", body)

SHOP = [("Food", "FoodPanelOn", "tools-kitchen-2"), ("Clothes", "ClothesPanelOn", "shirt"),
        ("Health", "HealthPanelOn", "heartbeat"), ("Charity", "CharityPanelOn", "heart-handshake"),
        ("Cars", "CarsPanelOn", "car"), ("Bikes", "BikesPanelOn", "bike"), ("Boats", "BoatsPanelOn", "sailboat"),
        ("Planes", "PlanesPanelOn", "plane"), ("Pets", "PetsPanelOn", "paw"), ("Cameras", "CamerasPanelOn", "camera"),
        ("Rare items", "RareitemsPanelOn", "diamond"), ("Get cash", "GetCashPanelOn", "cash")]

def shop_panel():
    body = [label(None, [32, 120, 736, 40], "Everyday needs, well-being and things to own.", 26, colour=MUTED)]
    for i, (name, op, icon) in enumerate(SHOP):
        c, r = i % 2, i // 2
        bid = "ShopPanel." + op.replace("PanelOn", "") + "Button"
        rect = [24 + c * 384, 184 + r * 124, 368, 108]
        if op == "GetCashPanelOn":
            body.append(primary(bid, rect, name, "GamePlay." + op, 32, icon="tabler-" + icon + "-dark"))
        else:
            body.append(button(bid, rect, name, "GamePlay." + op, 32, colour=CARD, icon="tabler-" + icon))
    return screen("ShopPanel", "Shop", "GamePlay.AllPanelsOff", body)

# ------------------------------------------------------------------------------------------------ homes trade
def home_buy_panel():
    body = [
        button("HomeBuyedSell.b0", [32, 120, 320, 92], "Cash", "HomeBuyedSell.CashPayment", 30, colour=ACCENT),
        button("HomeBuyedSell.b1", [368, 120, 320, 92], "Mortgage", "HomeBuyedSell.MortgagePayment", 30,
               colour=TAB),
        label("HomeBuyedSell.text", [32, 224, 480, 340], "", 28),
        picture("HomeBuyPanel.Picture", [528, 300, 160, 160], ""),
        # Filled by the game each frame: what stands in the way of the trade, before it is pressed.
        label("HomeBuyPanel.Status", [32, 576, 656, 60], "", 24, colour=MUTED),
        accept_button("HomeBuyPanel.AcceptButton", [32, 648, 656, 104], "HomeBuyedSell.HomeBuySellTransaction",
                      "HomeBuyedSell.Accept", "Buy"),
    ] + swatches("HomeBuyedSell")
    return overlay("HomeBuyPanel", 300, 784, "HomeBuyPanel.Title", "", "GamePlay.HomeBuyPanelOff", body,
                   component="HomeBuyedSell")

def debt_panel(pid, ctrl, title_id, names, close_cmd, pay_cmd):
    # The shared shape of the two pay-down panels: debt, payment, a digits-only amount, four presets, pay.
    presets = [("50%", "Fifty"), ("25%", "TwentyFive"), ("Cash", "Minimum"), ("All", "Maximum")]
    body = [
        label(None, [32, 120, 300, 48], "Debt", 28, colour=MUTED),
        label(names[0], [332, 112, 356, 60], "", 36, align="right", style="money"),
        label(None, [32, 184, 300, 48], "Bank payment", 28, colour=MUTED),
        label(names[1], [332, 180, 356, 52], "", 28, align="right"),
        label(None, [32, 256, 656, 40], "Amount to pay", 26, colour=MUTED),
        field(names[2], [32, 304, 656, 96]),
    ]
    for k, (text, op) in enumerate(presets):
        body.append(button(f"{pid}.{op}Button", [32 + k * 168, 424, 152, 92], text, f"{ctrl}.{op}", 28))
    body.append(primary(f"{pid}.PayButton", [32, 528, 656, 104], "Pay", pay_cmd, 34))
    return overlay(pid, 330, 664, title_id, "", close_cmd, body, component=ctrl)

def home_mortgage_panel():
    return debt_panel("HomeMortgagePanel", "HomeMortgage", "HomeMortgagePanel.Title",
                      ["HomeMortgagePanel.Debt", "HomeMortgagePanel.Payment", "HomeMortgage.field"],
                      "GamePlay.HomeMortgagePanelOff", "HomeMortgage.PayHomeDebt")

# -------------------------------------------------------------------------------------------------- shops
FAMILIES = [
    # panel prefix, title, names, select class, row op, buy/sell class, transaction
    ("Cars", "Cars", "Names_Cars", "CarsSelect", "PurchaseCar", "CarsBuySell", "CarsBuySellTransaction"),
    ("Bikes", "Bikes", "Names_Bikes", "BikesSelect", "PurchaseBike", "BikesBuySell", "BikesBuySellTransaction"),
    ("Boats", "Boats", "Names_Boats", "BoatsSelect", "PurchaseBoat", "BoatsBuySell", "BoatsBuySellTransaction"),
    ("Planes", "Planes", "Names_Planes", "PlanesSelect", "PurchasePlane", "PlanesBuySell",
     "PlanesBuySellTransaction"),
    ("Pets", "Pets", "Names_Pets", "PetsSelect", "PurchasePet", "PetsBuySell", "PetsBuySellTransaction"),
    ("Cameras", "Cameras", "Names_Cameras", "CamerasSelect", "PurchaseCamera", "CamerasBuySell",
     "CamBuySellTransaction"),
    ("Rareitems", "Rare items", "Names_RareItems", "RareitemsSelect", "PurchaseRareitem", "RareitemsBuySell",
     "ItemBuySellTransaction"),
]

def shop_list_panel(fam):
    prefix, title, names_key, sel, op, _, _ = fam
    pid = prefix + "Panel"
    pictures = names_key.replace("Names_", "Pictures_")
    row = each(button(f"{pid}.Row{{i}}", [24, 0, 368, 100], "", f"{sel}.{op}", colour=CARD,
                      component={"class": sel, "num": "{i}"}, children=[
        picture(f"{pid}.Row{{i}}.Picture", [12, 12, 76, 76], "{" + pictures + "}"),
        label(f"{pid}.Row{{i}}.Name", [102, 10, 254, 40], "{name}", 26),
        label(f"{pid}.Row{{i}}.Price", [102, 54, 254, 38], "", 28, colour=ACCENT, style="money"),
    ]), names_key, columns=2, step=[384, 112])
    n = len(CAT[names_key])
    body = [lst(f"{pid}.List", [0, 136, 800, ((n + 1) // 2) * 112], [row])]
    return screen(pid, title, "GamePlay.ShopPanelOn", body, close_text="Back")

def shop_buy_panel(fam):
    prefix, title, _, _, _, ctrl, trans = fam
    pid = prefix + "BuyPanel"
    body = [
        picture(pid + ".Picture", [528, 200, 160, 160], ""),
        label(pid + ".Description", [32, 120, 480, 300], "", 28),
        # Filled by the game each frame: the course the item needs and the cash the player has.
        label(pid + ".Status", [32, 424, 656, 64], "", 24, colour=MUTED),
        accept_button(pid + ".TransactionButton", [32, 500, 656, 104], f"{ctrl}.{trans}", f"{ctrl}.ButtonText",
                      "Buy"),
    ]
    return overlay(pid, 360, 636, pid + ".Name", "", f"GamePlay.{prefix}BuyPanelOff", body, component=ctrl)

# ------------------------------------------------------------------------------------------------ finance
def bank_panel():
    pad = []
    keys = [1, 2, 3, 4, 5, 6, 7, 8, 9, None, 0, "del"]
    for i, k in enumerate(keys):
        c, r = i % 3, i // 3
        rect = [24 + c * 256, 452 + r * 96, 240, 92]
        if k is None:
            continue
        if k == "del":
            pad.append(button("BankPanel.KeyDelete", rect, "Del", "BankNumButtons.DeleteInputText", 30))
        else:
            pad.append(button(f"BankPanel.Key{k}", rect, str(k), "BankNumButtons.AddInputText", 36,
                              component={"class": "BankNumButtons", "num": k}))
    body = [
        panel("BankPanel.BalanceCard", [24, 136, 752, 150], CARD, [
            label(None, [32, 20, 400, 40], "Bank balance", 26, colour=MUTED),
            label("BankPanel.Balance", [32, 66, 552, 64], "$0", 46, style="money"),
            picture(None, [616, 19, 112, 112], "bank"),
        ], style="card"),
        label(None, [32, 302, 400, 40], "Amount", 26, colour=MUTED),
        panel("BankPanel.AmountBox", [24, 346, 752, 88], FIELD, [
            label("BankBalance.textField", [24, 12, 704, 64], "", 40, style="money"),
        ], style="field"),
    ] + pad + [
        primary("BankPanel.DepositButton", [24, 844, 368, 92], "Deposit", "BankBalance.DepositButton", 30),
        button("BankPanel.WithdrawButton", [408, 844, 368, 92], "Withdraw", "BankBalance.WithdrawButton", 30),
        button("BankPanel.DepositAllButton", [24, 944, 368, 92], "Deposit all", "BankBalance.DepositAllButton", 30),
        button("BankPanel.WithdrawAllButton", [408, 944, 368, 92], "Withdraw all", "BankBalance.WithdrawAllButton",
               30),
        label("BankBalance.directdeposit", [32, 1056, 736, 48], "Direct Deposit:  0%", 30, style="heading"),
        label(None, [32, 1108, 736, 40], "The share of each month's profit paid into the bank.", 24, colour=MUTED),
    ]
    for k, (text, pct) in enumerate([("Off", 0), ("10%", 10), ("25%", 25), ("50%", 50)]):
        body.append(button(f"BankPanel.DirectDeposit{pct}Button", [24 + k * 192, 1160, 176, 92], text,
                           f"BankBalance.DirectDeposit{pct}", 30))
    return screen("BankPanel", "Bank", "GamePlay.AllPanelsOff", body, component="BankBalance")

def stocks_panel():
    # Rows tall enough for a thumb on a phone; the list scrolls.
    row = each(button("StocksPanel.Row{i}", [24, 0, 752, 92], "", "StocksButtons.OpenStockDetailPanel",
                      colour=CARD, component={"class": "StocksButtons", "num": "{i}"}, children=[
        image("StocksPanel.Row{i}.Picture", [10, 24, 44, 44], CLEAR, picture="{Pictures_Stocks}"),
        label("StocksPanel.Row{i}.Name", [64, 24, 376, 44], "{name|0}", 26),
        label("StocksPanel.Row{i}.Price", [440, 24, 220, 44], "", 28, align="right", style="money"),
        image("StocksPanel.Row{i}.Arrow", [684, 30, 32, 32], ACCENT, picture="trend_arrow"),
    ]), "Stocks", step=[0, 100])
    body = [
        label(None, [32, 120, 736, 40], "Share prices this month. Choose a company to trade.", 26, colour=MUTED),
        lst("StocksPanel.List", [0, 176, 800, min(len(CAT['Stocks']) * 100, 1422 - 176 - 16)], [row]),
    ]
    return screen("StocksPanel", "Stocks", "GamePlay.AllPanelsOff", body)

def stocks_details_panel():
    chart_h = 270
    dots = [image(f"StockDetailsPanel.Dots.{k}", [20 + k * 45, 120, 12, 12], ACCENT, picture="chart_dot")
            for k in range(12)]
    lines = [image(f"StockDetailsPanel.Lines.{k}", [26 + k * 45, 124, 45, 5], ACCENT) for k in range(11)]
    scale_y = [17, 73, 129, 186, 242]
    scale = [label(f"StockDetailsPanel.Graph_Values.{k}", [0, y, 100, 28], "", 24, align="right", colour=MUTED)
             for k, y in enumerate(scale_y)]
    chart = panel("StocksDetailsPanel.Chart", [32, 148, 656, chart_h], FIELD, [
        panel("StockDetailsPanel.Graph_Values", [4, 0, 100, chart_h], CLEAR, scale),
        panel("StockDetailsPanel.Lines", [116, 0, 536, chart_h], CLEAR, lines),
        panel("StockDetailsPanel.Dots", [116, 0, 536, chart_h], CLEAR, dots),
    ])
    hold = [
        caption_value(None, [16, 434, 688, 52], "You have", "StockDetailsPanel.YouHave", "", cap_w=260),
        caption_value(None, [16, 486, 688, 52], "Invested", "StockDetailsPanel.Invested", "", cap_w=260),
        panel(None, [16, 538, 688, 52], CLEAR, [
            label("StockDetailsPanel.PLDescription", [16, 4, 244, 44], "Profit", 26, colour=MUTED),
            label("StockDetailsPanel.ProfitLoss", [260, 4, 412, 44], "", 28, align="right", style="money"),
        ]),
    ]
    presets = [("100", "Button100", "StockDetailsPanel.c0"), ("1,000", "Button1000", "StockDetailsPanel.c1"),
               ("10K", "Button10000", "StockDetailsPanel.c2"), ("100K", "Button100000", "StockDetailsPanel.c3"),
               ("1M", "ButtonMax", "StockDetailsPanel.MaxButton")]
    body = [
        label(None, [32, 96, 240, 44], "Price", 26, colour=MUTED),
        label("StockDetailsPanel.CurrentPrice", [272, 92, 416, 52], "", 32, align="right", style="money"),
        chart,
    ] + hold + [
        button("StockDetailsPanel.b0", [32, 606, 320, 80], "Buy", "StockDetailsPanel.BuyStock", 30, colour=ACCENT),
        button("StockDetailsPanel.b1", [368, 606, 320, 80], "Sell", "StockDetailsPanel.SellStock", 30, colour=TAB),
    ]
    for k, (text, op, bid) in enumerate(presets):
        body.append(button(bid, [32 + k * 134, 702, 122, 76], text, f"StockDetailsPanel.{op}", 26))
    body += [
        label("StockDetailsPanel.BuySellText", [32, 796, 300, 48], "Buying", 28, colour=MUTED),
        label("StockDetailsPanel.BuySellNum", [332, 792, 356, 52], "0", 32, align="right", style="money"),
        label("StockDetailsPanel.TextChange0", [32, 852, 300, 48], "Cash required", 28, colour=MUTED),
        label("StockDetailsPanel.TextChange1", [332, 848, 356, 52], "$0", 32, align="right", style="money"),
        accept_button("StocksDetailsPanel.TransactionButton", [32, 924, 656, 104],
                      "StockDetailsPanel.TransactionButton", "StockDetailsPanel.Accept", "Buy"),
    ] + swatches("StockDetailsPanel")
    return overlay("StocksDetailsPanel", 150, 1060, "StocksDetailsPanel.Name", "", "GamePlay.StocksDetailsPanelOff",
                   body, component="StockDetailsPanel")

def market_panel():
    values = [("Price", "MarketPanel.Price"), ("Down payment", "MarketPanel.DownPayment"),
              ("Bank loan", "MarketPanel.Loan"), ("Bank payment / month", "MarketPanel.BankPayment"),
              ("Income / month", "MarketPanel.Income"), ("Profit / month", "MarketPanel.Profit"),
              ("Annual return", "MarketPanel.AnnualReturn")]
    offer_rows = [caption_value(None, [16, 12 + r * 64, 720, 60], c, vid, "", cap_w=400)
                  for r, (c, vid) in enumerate(values)]
    offer_h = 12 + 7 * 64 + 12
    body = [
        panel("MarketPanel.Heading", [24, 136, 752, 150], CARD, [
            picture("MarketPanel.Picture", [24, 19, 112, 112], ""),
            label("MarketPanel.AssetName", [160, 20, 568, 56], "", 36, style="title"),
            label("MarketPanel.Status", [160, 86, 568, 44], "", 28, colour=ACCENT),
        ], style="card"),
        panel("MarketPanel.Offer", [24, 302, 752, offer_h], CARD, offer_rows, style="card"),
        panel("MarketPanel.Overlay", [24, 302, 752, offer_h], "#161e2bf7", [
            label("MarketPanel.Overlay.Message", [40, 48, 672, 260], "Pay $20 fees to join the auction!", 30,
                  align="center"),
        ], style="card"),
        primary("MarketPanel.PayFeesButton", [64, 302 + offer_h - 140, 672, 100], "Pay $20 fee", "Market.PayFees",
                32),
        button("MarketPanel.DownPaymentButton", [24, 302 + offer_h + 24, 368, 104], "Buy with loan",
               "Market.PayDownPayment", 30),
        primary("MarketPanel.FullPaymentButton", [408, 302 + offer_h + 24, 368, 104], "Buy with cash",
                "Market.PayFullPayment", 30),
        label(None, [32, 302 + offer_h + 152, 736, 80],
              "One asset is auctioned every few months. Join for a fee, then buy it in its auction month.", 24,
              colour=MUTED),
    ]
    return screen("MarketPanel", "Auction", "GamePlay.AllPanelsOff", body, component="Market")

def value_income_row(row_id, rect, caption, shown=None, caption_id=None, value_id=None, income_id=None,
                     component=None, command=None, caption_text=None):
    x, y, w, h = rect
    kids = [
        label(caption_id, [20, 12, w - 40, 44], caption_text if caption_text is not None else caption, 28,
              style="heading"),
        label(value_id, [20, 60, w - 40, 40], "", 26),
        label(income_id, [20, 102, w - 40, 40], "", 24, colour=ACCENT),
    ]
    if command:
        return button(row_id, rect, "", command, colour=ROW, component=component, children=kids, shown=shown)
    return panel(row_id, rect, ROW, kids, shown=shown)

def assets_panel():
    # The body as it stands for a new game; the refresh closes up the rows it shows and hides.
    y = 0
    rows = []
    def add(e, height, shown=True):
        nonlocal y
        e['rect'][1] = y
        rows.append(e)
        if shown:
            y += height + 8
    add(caption_value("AssetsPanel.Cash", [0, 0, 752, 64], "Cash", "AssetsPanel.Cash.Value", "", colour=ROW,
                      cap_w=320), 64)
    for fam in ["Cars", "Bikes", "Boats", "Planes", "Pets", "Cameras"]:
        add(panel(f"AssetsPanel.{fam}", [0, 0, 752, 64], ROW, [
            label(f"AssetsPanel.{fam}.Name", [16, 8, 400, 48], f"{fam} 0", 26, colour=MUTED),
            label(f"AssetsPanel.{fam}.Value", [416, 8, 320, 48], "", 28, align="right", style="money"),
        ], shown=False), 64, shown=False)
    add(caption_value("AssetsPanel.Taxi", [0, 0, 752, 64], "Taxi business", "AssetsPanel.Taxi.Value", "$0",
                      colour=ROW, cap_w=320), 64)
    # "{name|0}": the company's name, the first field of its record.
    share_row = each(panel("AssetsPanel.Shares.Row{i}", [0, 0, 752, 65], ROW, [
        label("AssetsPanel.Shares.Row{i}.Name", [16, 8, 440, 48], "{name|0}", 26),
        label("AssetsPanel.Shares.Row{i}.Value", [456, 8, 280, 48], "", 28, align="right", style="money"),
    ], shown=False), "Stocks")
    add(lst("AssetsPanel.Shares", [0, 0, 752, 65], [share_row], shown=False), 65, shown=False)
    add(value_income_row("AssetsPanel.Bank", [0, 0, 752, 150], "Bank", value_id="AssetsPanel.Bank.Value",
                         income_id="AssetsPanel.Bank.Income"), 150)
    add(value_income_row("AssetsPanel.RareItems", [0, 0, 752, 150], "Rare items", shown=False,
                         value_id="AssetsPanel.RareItems.Value", income_id="AssetsPanel.RareItems.Income"), 150,
        shown=False)
    home_row = each(value_income_row("AssetsPanel.Homes.Row{i}", [0, 0, 752, 160], "{name}", shown=False,
                                     caption_id="AssetsPanel.Homes.Row{i}.Name",
                                     value_id="AssetsPanel.Homes.Row{i}.Value",
                                     income_id="AssetsPanel.Homes.Row{i}.Income"), "Names_Home")
    add(lst("AssetsPanel.Homes", [0, 0, 752, 160], [home_row], shown=False), 160, shown=False)
    add(lst("AssetsPanel.Auction", [0, 0, 752, 160], [
        value_income_row("AssetsPanel.Auction.Row", [0, 0, 752, 160], "", caption_id="AssetsPanel.Auction.Row.Name",
                         value_id="AssetsPanel.Auction.Row.Value", income_id="AssetsPanel.Auction.Row.Income",
                         component={"class": "AssetsButtons", "num": 0},
                         command="AssetsButtons.OpenAssetDetailPanel"),
    ], shown=False), 160, shown=False)
    body = [
        panel("AssetsPanel.Total", [24, 128, 752, 148], CARD, [
            label(None, [32, 12, 400, 36], "Total assets", 26, colour=MUTED),
            label("AssetsPanel.Total.Value", [32, 50, 688, 48], "", 34, style="money"),
            label("AssetsPanel.Total.Income", [32, 100, 688, 40], "", 26, colour=ACCENT),
        ], style="card"),
        lst("AssetsPanel.Body", [24, 292, 752, 1110], rows),
    ]
    return screen("AssetsPanel", "Assets", "GamePlay.AllPanelsOff", body)

def liabilities_panel():
    def debt_row(row_id, prefix, command=None, component=None, shown=None, extra=None):
        kids = [
            label(prefix + ".Name", [20, 12, 480, 44], "", 28, style="heading"),
            label(prefix + ".Debt", [20, 60, 480, 40], "", 26),
            label(prefix + ".Payment", [20, 102, 480, 40], "", 24, colour=ACCENT),
        ] + (extra or [])
        if command:
            return button(row_id, [0, 0, 752, 160], "", command, colour=ROW, component=component, children=kids,
                          shown=shown)
        return panel(row_id, [0, 0, 752, 160], ROW, kids, shown=shown)
    home = debt_row("LiabilitiesPanel.Home", "LiabilitiesPanel.Home", shown=False, extra=[
        button("LiabilitiesPanel.Home.PayButton", [520, 34, 212, 92], "Pay down", "GamePlay.HomeMortgageCredit", 26)])
    loans = lst("LiabilitiesPanel.Loans", [0, 0, 752, 160], [
        debt_row("LiabilitiesPanel.Loans.Row", "LiabilitiesPanel.Loans.Row",
                 command="LiabilityButtons.OpenAssetCreditPanel",
                 component={"class": "LiabilityButtons", "num": 0})], shown=False)
    body = [
        panel("LiabilitiesPanel.Total", [24, 128, 752, 148], CARD, [
            label(None, [32, 12, 400, 36], "Total liabilities", 26, colour=MUTED),
            label("LiabilitiesPanel.Total.Debt", [32, 50, 688, 48], "", 34, style="money"),
            label("LiabilitiesPanel.Total.Payment", [32, 100, 688, 40], "", 26, colour="#f87171"),
        ], style="card"),
        lst("LiabilitiesPanel.Body", [24, 292, 752, 1110], [home, loans]),
    ]
    return screen("LiabilitiesPanel", "Liabilities", "GamePlay.AllPanelsOff", body)

def asset_details_panel():
    body = [
        button("AssetDetailsPanel.b0", [32, 120, 320, 92], "Sell", "AssetDetailsPanel.CashPayment", 30,
               colour=ACCENT),
        button("AssetDetailsPanel.b1", [368, 120, 320, 92], "Mortgage", "AssetDetailsPanel.MortgagePayment", 30,
               colour=TAB),
        label("AssetDetailsPanel.text", [32, 224, 656, 290], "", 28),
        label("AssetDetailsPanel.Status", [32, 520, 656, 56], "", 24, colour=MUTED),
        accept_button("AssetDetailsPanel.ActionButton", [32, 588, 656, 104], "AssetDetailsPanel.SellorMortgageAsset",
                      "AssetDetailsPanel.Accept", "Sell"),
    ] + swatches("AssetDetailsPanel")
    return overlay("AssetDetailsPanel", 340, 724, "AssetDetailsPanel.Name", "", "GamePlay.AssetDetailsPanelOff",
                   body, component="AssetDetailsPanel")

def liability_debt_panel():
    return debt_panel("LiabilityDebtPanel", "LiabilityDebtPanel", "LiabilityDebtPanel.Name",
                      ["LiabilityDebtPanel.Debt", "LiabilityDebtPanel.Payment", "LiabilityDebtPanel.field"],
                      "GamePlay.LiabilityDebtPanelOff", "LiabilityDebtPanel.PayAssetCredit")

# --------------------------------------------------------------------------------------------------- taxi
def taxi_panel():
    def row(y, caption, vid, text=""):
        return caption_value(None, [16, y, 720, 52], caption, vid, text, cap_w=360)
    office_rows = [row(72 + r * 52, c, vid) for r, (c, vid) in enumerate([
        ("Office price", "TaxiCab.OfficePrice"), ("Manager salary", "TaxiCab.ManagerSalary"),
        ("Bills", "TaxiCab.BillsExpenses"), ("Employee salaries", "TaxiCab.EmployeesSalary"),
        ("Other expenses", "TaxiCab.OtherExpenses")])]
    locked = panel("TaxiCab.Locked", [24, 484, 752, 448], CARD, [
        label(None, [32, 20, 688, 44], "CEO office", 30, style="heading"),
    ] + office_rows + [
        panel("TaxiCab.Office", [32, 344, 688, 92], CLEAR, [
            primary("TaxiCabPanel.OfficeButton", [0, 4, 688, 84], "Buy CEO office", "TaxiCab.PurchaseOffice", 30),
        ], shown=False),
    ], style="card")
    owned_rows = [row(16, "Garages", "TaxiCab.GarageOwned", "0 / 50"), row(68, "Cabs", "TaxiCab.CarsOwned", "0 / 250")]
    monthly = [row(176 + r * 52, c, vid) for r, (c, vid) in enumerate([
        ("Fare income", "TaxiCab.Income"), ("Office", "TaxiCab.OfficeExpenses"),
        ("Garages", "TaxiCab.GarageExpenses"), ("Driver salaries", "TaxiCab.DriverSalary"),
        ("Fuel", "TaxiCab.FuelExpenses")])]
    unlocked = panel("TaxiCab.UnLocked", [24, 252, 752, 660], CARD, owned_rows + [
        label(None, [32, 128, 688, 44], "Every month", 28, style="heading"),
    ] + monthly + [
        button("TaxiCabPanel.GaragesButton", [32, 452, 336, 92], "Garages", "TaxiCab.OpenGaragesDetails", 30),
        button("TaxiCabPanel.CabsButton", [384, 452, 336, 92], "Cabs", "TaxiCab.OpenCabsDetails", 30),
        button("TaxiCabPanel.SellButton", [32, 556, 688, 92], "Sell business", "TaxiCab.SellBusiness", 30),
    ], style="card", shown=False)
    permit = panel("TaxiCab.Permit", [24, 252, 752, 216], CARD, [
        label(None, [32, 20, 688, 44], "Taxi business permit", 30, style="heading"),
        label(None, [32, 68, 688, 40], "One permit opens every city.", 24, colour=MUTED),
        primary("TaxiCabPanel.PermitButton", [32, 116, 688, 84], "Buy permit  $500,000", "TaxiCab.PurchasePermit",
                30),
    ], style="card")
    # Office prices are in thousands of dollars.
    cities = [each(panel("TaxiCabPanel.Cities.Row{i}", [0, 0, 244, 58], ROW, [
        picture("TaxiCabPanel.Cities.Row{i}.Picture", [6, 7, 44, 44], "{Pictures_Cities}"),
        label("TaxiCabPanel.Cities.Row{i}.Name", [58, 2, 180, 26], "{name}", 24),
        label("TaxiCabPanel.Cities.Row{i}.Price", [58, 30, 180, 26], "${City_Office_Amount:N0},000", 24,
              colour=MUTED),
    ]), "Names_Cities", columns=3, step=[254, 62])]
    body = [
        panel("TaxiCabPanel.Navigator", [24, 136, 752, 100], CARD, [
            button("TaxiCabPanel.PrevButton", [8, 8, 112, 84], "\u2190", "TaxiCab.PrevOffice", 36),
            picture("TaxiCab.CityPicture", [136, 14, 72, 72], ""),
            label("TaxiCab.CityName", [216, 18, 400, 64], "", 36, align="center", style="title"),
            button("TaxiCabPanel.NextButton", [632, 8, 112, 84], "\u2192", "TaxiCab.NextOffice", 36),
        ], style="card"),
        permit, locked, unlocked,
        label(None, [32, 940, 736, 36], "CEO office prices", 26, colour=MUTED),
        panel("TaxiCabPanel.Cities", [24, 980, 752, 7 * 62], CLEAR, cities),
    ]
    return screen("TaxiCabPanel", "Taxi business", "GamePlay.BusinessPanelOn", body, component="TaxiCab",
                  close_text="Back")

def taxi_details_panel():
    body = [
        panel("TaxiCabDetails.OptionButtons", [32, 112, 656, 84], CLEAR, [
            button("TaxiCabDetails.b0", [0, 2, 320, 80], "Buy", "TaxiCabDetails.SelectBuy", 30, colour=ACCENT),
            button("TaxiCabDetails.b1", [336, 2, 320, 80], "Sell", "TaxiCabDetails.SelectSell", 30, colour=TAB),
        ]),
        label("TaxiCabDetails.text", [32, 216, 656, 420], "", 28),
        accept_button("TaxiCabDetailsPanel.ActionButton", [32, 656, 656, 104], "TaxiCabDetails.TransactionButton",
                      "TaxiCabDetails.Accept", "Buy"),
        # Bulk buying, in the buy view of garages and cabs only: the single purchase again and again.
        panel("TaxiCabDetails.BulkButtons", [32, 776, 656, 88], CLEAR, [
            button("TaxiCabDetails.BuyTenButton", [0, 0, 320, 88], "Buy 10", "TaxiCabDetails.BuyTen", 30),
            button("TaxiCabDetails.BuyMaxButton", [336, 0, 320, 88], "Buy max", "TaxiCabDetails.BuyMax", 30),
        ]),
    ] + swatches("TaxiCabDetails")
    return overlay("TaxiCabDetailsPanel", 260, 896, "TaxiCabDetailsPanel.Heading", "",
                   "GamePlay.TaxiCabDetailsPanelOff", body, component="TaxiCabDetails")

# ---------------------------------------------------------------------------------------------------- ads
def get_cash_panel():
    tiles = [("Low", "Small reward", "AdController.RewardedAdLow"),
             ("Medium", "Medium reward", "AdController.RewardedAdMedium"),
             ("High", "Large reward", "AdController.RewardedAdHigh")]
    body = [label(None, [32, 120, 736, 72], "Watch a short video for cash. Rewards follow your monthly result.", 26,
                  colour=MUTED)]
    for k, (key, title, cmd) in enumerate(tiles):
        y = 212 + k * 276
        body.append(panel(f"GetCashPanel.{key}", [24, y, 752, 256], CARD, [
            label(None, [32, 24, 688, 44], title, 30, style="heading"),
            label(f"GetCashPanel.{key}.Amount", [32, 76, 688, 64], "$0", 46, colour=ACCENT, style="money"),
            primary(f"GetCashPanel.{key}.Button", [32, 156, 688, 80], "Watch video", cmd, 30),
        ], style="card"))
    # Past the hour's cap of videos: when the next one will be ready.
    body.append(label("GetCashPanel.NextVideo", [32, 1040, 736, 84], "", 28, align="center", colour=MUTED))
    return screen("GetCashPanel", "Get cash", "GamePlay.ShopPanelOn", body, close_text="Back")

def house_ad_card():
    # The card on which the game's own ad service shows a placement; the ads module fills it.
    card = panel("HouseAdCard.Card", [40, 260, 720, 900], CARD, [
        label("HouseAdCard.Kind", [32, 32, 656, 40], "Advertisement", 24, colour=MUTED),
        label("HouseAdCard.Title", [32, 110, 656, 90], "Vantorel", 64, align="center", colour=ACCENT, style="title"),
        label("HouseAdCard.Subtitle", [32, 200, 656, 48], "Live a life, one month at a time", 28, align="center"),
        label("HouseAdCard.Tip", [56, 300, 608, 260], "", 32, align="center"),
        label("HouseAdCard.Countdown", [32, 600, 656, 50], "", 30, align="center", colour=MUTED),
        button("HouseAdCard.SkipButton", [32, 740, 300, 104], "Skip", "HouseAdCard.Skip", 32),
        primary("HouseAdCard.CloseButton", [388, 740, 300, 104], "Collect", "HouseAdCard.Close", 32),
    ], style="card")
    return panel("HouseAdCard", [0, 0, W, H], "#05080df5", [card], style="overlay", shown=False)

# ----------------------------------------------------------------------------------------------- main screen
MAIN_BUTTONS = [("Income", "IncomePanelOn", "trending-up"), ("Expenses", "ExpensesPanelOn", "receipt"),
                ("Assets", "AssetsPanelOn", "coins"), ("Liabilities", "LiabilitiesPanelOn", "credit-card"),
                ("Jobs", "JobsPanelOn", "briefcase"), ("Education", "EducationPanelOn", "school"),
                ("Home", "HomePanelOn", "home"), ("Stats", "StatsPanelOn", "chart-bar"),
                ("Bank", "BankPanelOn", "building-bank"), ("Stocks", "StocksPanelOn", "chart-line"),
                ("Auction", "MarketPanelOn", "gavel"), ("History", "HistoryPanelOn", "history"),
                ("Business", "BusinessPanelOn", "building-skyscraper"), ("Shop", "ShopPanelOn", "shopping-bag")]

def main_buttons():
    out = []
    for i, (text, op, icon) in enumerate(MAIN_BUTTONS):
        c, r = i % 2, i // 2
        rect = [24 + c * 384, 418 + r * 102, 368, 92]
        colour = "#1d3b36" if op in ("BusinessPanelOn", "ShopPanelOn") else CARD
        out.append(el('button', "MainScreen." + op.replace("PanelOn", "") + "Button", rect, text=text, fontSize=30,
                      colour=colour, command="GamePlay." + op, picture="tabler-" + icon))
    return out

# ---------------------------------------------------------------------------------------------------- output
def dump(value, indent=0):
    pad = '  ' * indent
    if isinstance(value, dict):
        if not value:
            return '{}'
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(value, list):
        if all(isinstance(v, (int, float)) for v in value):
            return '[' + ', '.join(json.dumps(v) for v in value) + ']'
        if not value:
            return '[]'
        items = [f'{pad}  {dump(v, indent + 1)}' for v in value]
        return '[\n' + ',\n'.join(items) + '\n' + pad + ']'
    return json.dumps(value, ensure_ascii=False)

def write(name, elements):
    path = os.path.join(OUT, 'content/panels', name)
    with open(path, 'w') as f:
        f.write(dump({"elements": elements}) + '\n')

write('summary.json', [income_panel(), expenses_panel(), stats_panel(), history_panel()])
write('hubs.json', [business_panel(), shop_panel()])
write('homes-trade.json', [home_buy_panel(), home_mortgage_panel()])
elems = []
for fam in FAMILIES:
    elems += [shop_list_panel(fam), shop_buy_panel(fam)]
write('possessions.json', elems)
write('finance.json', [assets_panel(), liabilities_panel(), bank_panel(), market_panel(), asset_details_panel(),
                       liability_debt_panel(), stocks_panel(), stocks_details_panel()])
write('taxi.json', [taxi_panel(), taxi_details_panel()])
write('ads.json', [get_cash_panel(), house_ad_card()])

layout = json.load(open(os.path.join(ROOT, 'content/layout.json')))
main = layout['elements'][0]
assert main['id'] == 'MainScreen'
kids = [k for k in main['children'] if not (k.get('id', '').startswith('MainScreen.') and k['id'].endswith('Button'))]
# The panel buttons sit between the status card and the wait line.
at = next(i for i, k in enumerate(kids) if k.get('id') == 'GamePlay.MoveTimerText')
main['children'] = kids[:at] + main_buttons() + kids[at:]
with open(os.path.join(OUT, 'content/layout.json'), 'w') as f:
    f.write(json.dumps(layout, indent=2, ensure_ascii=False) + '\n')
print('ok')
