#!/usr/bin/env python3
# Builds the picture atlas the game draws from: content/art/atlas.png, its index content/art/atlas.json (picture
# name -> rectangle in the PNG) and content/art/sources.json (where every picture comes from, under which licence).
#
# The pictures are exactly those the content names: every entry of content/pictures.json and every "picture" of
# the layout and its panels, less the marks the painters draw themselves. A name says where its art comes from:
#   "tabler-NAME"   the line icon NAME of the tabler set, drawn in the theme's text colour (buttons), or with
#                   "-dark" after it in the dark ink of the accent's buttons;
#   "mono-A-B"      a monogram of the initials of the words A, B on a colour of its own (companies);
#   anything else   the flat emoji of that name (items, homes, places).
# The sets come from the npm registry at the versions package-lock.json pins (npm ci in this folder). SVGs are
# laid out into one SVG document and rasterised once with rsvg-convert, then reduced to a palette PNG with
# pngquant: the same inputs give the same bytes.
#
# Usage: build-atlas.py [--root DIR]            writes the three files
#        build-atlas.py --index-only OUT.json   writes only the index (its rectangles follow from the names alone)
import argparse, hashlib, json, os, re, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DRAWN = {"req_met", "req_not_met", "req_locked", "trend_arrow", "chart_dot"}  # drawn by the painters, not from art

ITEM_CELL = 128  # items are drawn at up to about this many output pixels (list rows, buy cards)
ICON_CELL = 56   # button icons
GUTTER = 2       # clear pixels around each cell, so that filtering never reaches a neighbour
WIDTH = 1024
ICON_INK = "#e6edf5"
ICON_INK_DARK = "#06231b"  # on the accent's buttons: "tabler-NAME-dark"
MONO_COLOURS = ["#2f7d6d", "#3a6ea5", "#8a5a9e", "#b0603a", "#a8465a", "#5b7f2f", "#7a6a2a", "#46618f",
                "#2f7f8f", "#96503f"]

SETS = {
    "fluent-emoji-flat": {"package": "@iconify-json/fluent-emoji-flat", "licence": "LICENSE-fluent-emoji.txt"},
    "tabler": {"package": "@iconify-json/tabler", "licence": "LICENSE-tabler-icons.txt"},
}


def used_names(root):
    content = os.path.join(root, "content")
    names = set()
    pictures = json.load(open(os.path.join(content, "pictures.json")))
    for table, rows in pictures.items():
        names.update(rows)

    def walk(node):
        if isinstance(node, dict):
            p = node.get("picture")
            if isinstance(p, str) and p and "{" not in p:
                names.add(p)
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    walk(json.load(open(os.path.join(content, "layout.json"))))
    panels = os.path.join(content, "panels")
    for f in sorted(os.listdir(panels)):
        if f.endswith(".json"):
            walk(json.load(open(os.path.join(panels, f))))
    return sorted(names - DRAWN)


def source_of(name):
    if name.startswith("tabler-") and name.endswith("-dark"):
        return "tabler", name[len("tabler-"):-len("-dark")]
    if name.startswith("tabler-"):
        return "tabler", name[len("tabler-"):]
    if name.startswith("mono-"):
        return "monogram", name[len("mono-"):]
    return "fluent-emoji-flat", name


def layout(names):
    # Items first, then icons, each in rows of whole cells, in name order.
    index = {}
    x = y = 0
    row_h = 0
    for group, cell in ((False, ITEM_CELL), (True, ICON_CELL)):
        if x:
            x, y, row_h = 0, y + row_h, 0
        for n in names:
            if (source_of(n)[0] == "tabler") != group:
                continue
            step = cell + 2 * GUTTER
            if x + step > WIDTH:
                x, y, row_h = 0, y + row_h, 0
            index[n] = [x + GUTTER, y + GUTTER, cell, cell]
            x += step
            row_h = max(row_h, step)
    height = y + row_h
    return index, height


def index_json(index, height):
    lines = ",\n".join(f'    {json.dumps(n)}: [{", ".join(str(v) for v in r)}]' for n, r in index.items())
    return ('{\n  "image": "atlas.png",\n  "width": %d,\n  "height": %d,\n  "pictures": {\n%s\n  }\n}\n'
            % (WIDTH, height, lines))


def load_set(name):
    path = os.path.join(HERE, "node_modules", SETS[name]["package"], "icons.json")
    if not os.path.exists(path):
        sys.exit(f"build-atlas: {path} is missing; run `npm ci` in {HERE}")
    return json.load(open(path))


def prefix_ids(body, prefix):
    # Every picture sits in one document: ids (gradients, clips) must not meet another picture's.
    ids = set(re.findall(r'id="([^"]+)"', body))
    for i in sorted(ids, key=len, reverse=True):
        body = body.replace(f'id="{i}"', f'id="{prefix}{i}"')
        body = body.replace(f"url(#{i})", f"url(#{prefix}{i})")
        body = body.replace(f'href="#{i}"', f'href="#{prefix}{i}"')
    return body


def monogram_svg(slug, cell):
    words = [w for w in slug.split("-") if w]
    letters = "".join(w[0] for w in words[:2]).upper()
    colour = MONO_COLOURS[int(hashlib.sha256(slug.encode()).hexdigest(), 16) % len(MONO_COLOURS)]
    r = cell * 0.22
    return (f'<rect x="2" y="2" width="{cell - 4}" height="{cell - 4}" rx="{r}" fill="{colour}"/>'
            f'<text x="{cell / 2}" y="{cell * 0.64}" text-anchor="middle" font-family="DejaVu Sans" '
            f'font-weight="bold" font-size="{cell * 0.42}" fill="#ffffff">{letters}</text>')


def build_svg(index, height, sets):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{WIDTH}" height="{height}" viewBox="0 0 {WIDTH} {height}">']
    for k, (name, (x, y, w, h)) in enumerate(index.items()):
        kind, icon = source_of(name)
        if kind == "monogram":
            parts.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                         f'{monogram_svg(icon, w)}</svg>')
            continue
        data = sets[kind]
        if icon not in data["icons"]:
            sys.exit(f"build-atlas: {name}: the {kind} set has no picture {icon!r}")
        entry = data["icons"][icon]
        vw = entry.get("width", data.get("width", 16))
        vh = entry.get("height", data.get("height", 16))
        body = prefix_ids(entry["body"], f"p{k}-")
        ink = ICON_INK_DARK if name.endswith("-dark") else ICON_INK
        colour = f' color="{ink}"' if kind == "tabler" else ""
        pad = 4 if kind == "tabler" else 0
        parts.append(f'<svg x="{x + pad}" y="{y + pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" '
                     f'viewBox="0 0 {vw} {vh}"{colour}>{body}</svg>')
    parts.append("</svg>\n")
    return "".join(parts)


def sources_json(index, sets):
    out = {}
    for name in index:
        kind, icon = source_of(name)
        if kind == "monogram":
            out[name] = {"made": "a monogram drawn by tools/atlas/build-atlas.py in DejaVu Sans Bold",
                         "licence": "LICENSE-dejavu-fonts.txt"}
        else:
            info = sets[kind]
            out[name] = {"set": SETS[kind]["package"], "version": info["version"], "picture": icon,
                         "licence": SETS[kind]["licence"]}
    return json.dumps(out, indent=2) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(HERE, "..", ".."))
    ap.add_argument("--index-only")
    args = ap.parse_args()
    names = used_names(args.root)
    index, height = layout(names)
    if args.index_only:
        open(args.index_only, "w").write(index_json(index, height))
        return
    sets = {}
    for k in SETS:
        sets[k] = load_set(k)
        sets[k]["version"] = json.load(open(os.path.join(HERE, "node_modules", SETS[k]["package"],
                                                         "package.json")))["version"]
    art = os.path.join(args.root, "content", "art")
    os.makedirs(art, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "atlas.svg")
        open(svg, "w").write(build_svg(index, height, sets))
        full = os.path.join(tmp, "atlas-rgba.png")
        subprocess.run(["rsvg-convert", "--background-color=none", "-o", full, svg], check=True)
        # 256 colours hold these flat pictures well; a fixed speed keeps the output the same run to run.
        subprocess.run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", "80-100", "--output",
                        os.path.join(art, "atlas.png"), "256", full], check=True)
    open(os.path.join(art, "atlas.json"), "w").write(index_json(index, height))
    open(os.path.join(art, "sources.json"), "w").write(sources_json(index, sets))
    print(f"atlas: {len(index)} pictures, {WIDTH} x {height}, "
          f"{os.path.getsize(os.path.join(art, 'atlas.png'))} bytes")


if __name__ == "__main__":
    main()
