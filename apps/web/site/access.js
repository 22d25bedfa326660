//# allFunctionsCalledOnLoad
// The shown screen as a screen reader and a keyboard reach it: each button, field and label the core says a
// tap could reach, as a real element over where it is drawn, in screen order. Tab and Shift-Tab move among
// them with a visible ring, the arrows move within a list, Enter and Space press. Notices are read out.
"use strict";

(() => {
  const parts = (window.vantorelParts = window.vantorelParts || {});

  parts.createAccess = function createAccess({ layer, live, press, reveal }) {
    const nodes = new Map(); // id -> element
    let lastJson = "";
    let lastNotice = -1;

    function make(item) {
      let node;
      if (item.role === "label") {
        node = document.createElement("div");
      } else {
        node = document.createElement("button");
        node.type = "button";
        node.addEventListener("click", (e) => {
          e.preventDefault();
          if (node.getAttribute("aria-disabled") === "true") return;
          press(node.dataset.id);
        });
        node.addEventListener("focus", () => {
          if (node.dataset.clipped === "true") reveal(node.dataset.id);
        });
      }
      node.dataset.id = item.id;
      return node;
    }

    // Takes the core's JSON of the shown screen; changes the DOM only where it changed.
    function update(json) {
      if (json === lastJson) return;
      lastJson = json;
      let screen;
      try {
        screen = JSON.parse(json);
      } catch {
        return;
      }
      const focusedId = document.activeElement && layer.contains(document.activeElement) ? document.activeElement.dataset.id : null;
      const seen = new Set();
      let at = layer.firstElementChild;
      for (const item of screen.elements) {
        seen.add(item.id);
        let node = nodes.get(item.id);
        const kind = item.role === "label" ? "DIV" : "BUTTON";
        if (node && node.tagName !== kind) {
          node.remove();
          node = null;
        }
        if (!node) {
          node = make(item);
          nodes.set(item.id, node);
        }
        if (item.role === "label") {
          if (node.textContent !== item.name) node.textContent = item.name;
        } else {
          const name = item.role === "field" ? `${item.name}${item.value ? `: ${item.value}` : ""}` : item.name;
          if (node.textContent !== name) node.textContent = name;
          node.setAttribute("aria-disabled", item.disabled ? "true" : "false");
          if (item.role === "field") node.setAttribute("aria-roledescription", "text field");
        }
        node.dataset.list = item.list || "";
        node.dataset.clipped = item.clipped ? "true" : "false";
        node.style.left = `${item.x}px`;
        node.style.top = `${item.y}px`;
        node.style.width = `${Math.max(1, item.w)}px`;
        node.style.height = `${Math.max(1, item.h)}px`;
        // Screen order: move a node only when it is out of place (moving the focused one would lose it).
        if (node !== at) layer.insertBefore(node, at);
        else at = at.nextElementSibling;
      }
      for (const [id, node] of nodes) {
        if (seen.has(id)) continue;
        node.remove();
        nodes.delete(id);
      }
      if (focusedId && nodes.has(focusedId) && document.activeElement !== nodes.get(focusedId)) {
        nodes.get(focusedId).focus({ preventScroll: true });
      }
      if (screen.noticeCount !== lastNotice) {
        const first = lastNotice < 0;
        lastNotice = screen.noticeCount;
        if (!first && screen.notice) live.textContent = screen.notice;
      }
    }

    // The arrows move within the focused element's list (or among all, outside one).
    function onKey(e) {
      if (!["ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight", "Home", "End"].includes(e.key)) return false;
      const current = document.activeElement;
      if (!current || !layer.contains(current) || current.tagName !== "BUTTON") return false;
      const list = current.dataset.list;
      const group = [...layer.querySelectorAll("button")].filter((b) => !list || b.dataset.list === list);
      let i = group.indexOf(current);
      if (e.key === "Home") i = 0;
      else if (e.key === "End") i = group.length - 1;
      else i += e.key === "ArrowDown" || e.key === "ArrowRight" ? 1 : -1;
      if (i < 0 || i >= group.length) return true;
      group[i].focus();
      return true;
    }

    return { update, onKey, node: (id) => nodes.get(id) };
  };
})();
