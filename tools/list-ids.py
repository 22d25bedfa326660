#!/usr/bin/env python3
"""Lists the element ids of the layout for console users (`text ID`, `shown ID`, `press ID`, `type ID TEXT`).

Usage: tools/list-ids.py [--content DIR] [--panel INDEX_OR_ID] [PATTERN]

Prints one line per element with an id, in draw order and indented by depth: the id, its kind, and for buttons
the command they run and the component they carry. Panels of the panel table show their index. PATTERN keeps the
ids that contain it (case-insensitive); --panel keeps one panel of the table with everything in it.
"""

import argparse
import json
import os
import re
import sys

ROW_INDEX = "{i}"
PLACEHOLDER = re.compile(r"\{([A-Za-z0-9_|:]+)\}")


def load_elements(content):
    layout_path = os.path.join(content, "layout.json")
    with open(layout_path, encoding="utf-8") as f:
        layout = json.load(f)
    elements = []
    for entry in layout.get("elements", []):
        if "include" in entry:
            with open(os.path.join(content, entry["include"]), encoding="utf-8") as f:
                elements.extend(json.load(f).get("elements", []))
        else:
            elements.append(entry)
    tables = {}
    files = layout.get("tables", [])
    for name in [files] if isinstance(files, str) else files:
        with open(os.path.join(content, name), encoding="utf-8") as f:
            tables.update({k: [str(x) for x in v] for k, v in json.load(f).items() if isinstance(v, list)})
    return layout.get("panels", []), elements, tables


class Row:
    """The row an element is made for: its number and the table entries it draws on."""

    def __init__(self, index, entries, tables):
        self.index, self.entries, self.tables = index, entries, tables

    def value(self, token):
        key, fmt = (token.split(":", 1) + [""])[:2]
        key, field = (key.split("|", 1) + [None])[:2]
        if key == "i":
            value = str(self.index)
        else:
            value = (self.entries if key == "name" else self.tables[key])[self.index]
        if field is not None:
            value = value.split("|")[int(field)]
        if fmt == "N0":
            value = f"{int(value):,}"
        return value


def substitute(value, row):
    if row is None or not isinstance(value, str):
        return value
    return PLACEHOLDER.sub(lambda m: row.value(m.group(1)), value)


def walk(element, depth, row, out, tables):
    """Yields (depth, id, kind, command, component) in draw order, expanding repeated rows as the loader does."""
    each = element.get("each")
    if each is not None and row is None:
        entries = tables[each["table"]] if "table" in each else None
        count = len(entries) if entries is not None else int(each["count"])
        for i in range(count):
            walk(element, depth, Row(i, entries, tables), out, tables)
        return
    ident = substitute(element.get("id", ""), row)
    component = element.get("component")
    if isinstance(component, dict):
        num = component.get("num", 0)
        num = row.index if num == ROW_INDEX else num
        component = f'{component.get("class")} {num}'
    out.append((depth, ident, element.get("kind", "?"), element.get("command", ""), component or ""))
    children = element.get("children", [])
    repeat = element.get("repeat")
    if repeat and children:
        for i in range(int(repeat)):
            walk(children[0], depth + 1, Row(i, None, tables), out, tables)
        return
    for child in children:
        walk(child, depth + 1, row, out, tables)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.join(here, "..", "content"), help="the content folder")
    parser.add_argument("--panel", help="one panel of the table, by index (0-42) or id")
    parser.add_argument("pattern", nargs="?", default="", help="keep ids containing this text")
    args = parser.parse_args()

    try:
        table, elements, tables = load_elements(args.content)
    except (OSError, ValueError) as e:
        sys.exit(f"list-ids: cannot read the layout: {e}")
    index_of = {panel_id: i for i, panel_id in enumerate(table)}

    roots = elements
    if args.panel is not None:
        wanted = table[int(args.panel)] if args.panel.isdigit() and int(args.panel) < len(table) else args.panel
        found = []

        def find(e):
            if e.get("id") == wanted:
                found.append(e)
            for c in e.get("children", []):
                find(c)

        for e in elements:
            find(e)
        if not found:
            sys.exit(f"list-ids: no panel {args.panel}")
        roots = found

    rows = []
    for e in roots:
        walk(e, 0, None, rows, tables)
    pattern = args.pattern.lower()
    for depth, ident, kind, command, component in rows:
        if not ident or pattern not in ident.lower():
            continue
        line = "  " * depth + ident + f"  [{kind}"
        if ident in index_of:
            line += f", panel {index_of[ident]}"
        line += "]"
        if command:
            line += f"  -> {command}"
        if component:
            line += f"  ({component})"
        print(line)


if __name__ == "__main__":
    main()
