//# allFunctionsCalledOnLoad
// The web page of the game: loads the wasm core and its content with a progress bar, starts it on the files
// kept in the browser (storage.js), feeds it the page's input, and paints the draw list it builds onto a
// Canvas 2D, only when something changed. The game's rules, its layout, the hit test and the text fitting are
// all in the core; this file only paints and forwards. Its first line has Chromium compile all of it as it
// downloads, off the page's thread: nearly every function here runs before the first frame.
"use strict";

(() => {
  const parts = window.vantorelParts;
  const build = window.vantorelBuild || {};
  // The versioned name of a built file (content-hashed by the build), or the plain name in a bare build.
  const fileUrl = (name) => (build.files && build.files[name]) || name;
  const FONT = window.vantorelLoads.font; // the page's own (its @font-face), loaded by boot.js
  // DejaVu Sans: units per em, ascender and descender of its horizontal header. The desktop's font size is the
  // ascender-to-descender height; the canvas's is the em.
  const UNITS_PER_EM = 2048, ASCENT = 1901, DESCENT = -483;
  const EM_PER_SIZE = UNITS_PER_EM / (ASCENT - DESCENT);
  const OP = { Rect: 0, Outline: 1, Circle: 2, Polyline: 3, Triangle: 4, Text: 5, Clip: 6, Image: 7 };
  const CORNER = { TopLeft: 1, TopRight: 2, BottomLeft: 4, BottomRight: 8 };

  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d", { alpha: false });
  const keyboard = document.getElementById("keyboard");
  const menu = document.getElementById("menu");
  const menuButton = document.getElementById("menu-button");
  const message = document.getElementById("message");
  const loading = document.getElementById("loading");
  const noStorage = document.getElementById("no-storage");
  const elsewhere = document.getElementById("elsewhere");
  const decoder = new TextDecoder();

  // What a test or a curious player can look at: window.vantorel.
  const state = {
    ready: null, // resolves when the first frame has been painted
    firstFrameMs: 0, // since the page's time origin
    frames: 0,
    paints: 0,
    lastMessage: "",
    lasting: "", // what the page says for good: the game is not kept, or plays in another tab
    error: "",
    layoutFromBuild: false, // the game started from the layout the build cached
    stopped: false, // another tab has the game: this one neither plays nor writes
  };
  window.vantorel = state;

  let M = null; // the wasm module
  let lastDigest = -1;
  let lastTime = 0;
  let sizeKey = "";
  let storage = null;
  let access = null;

  // ---- the game is one tab's at a time; the storage holds its files (both asked for by boot.js) ----
  let tabs = null;
  function stoppedHere(stolen) {
    state.stopped = true;
    if (storage) storage.stop();
    clearTimeout(timer);
    cancelAnimationFrame(raf);
    showElsewhere(
      stolen
        ? "The game was taken over by another tab, and is played there now."
        : "The game was saved here and is played in another tab now."
    );
  }
  function showElsewhere(text) {
    state.lasting = text;
    document.getElementById("elsewhere-text").textContent = text;
    elsewhere.hidden = false;
    loading.hidden = true;
    document.getElementById("take-over").focus();
  }
  // Play here: a stopped tab starts again from what the other tab stored.
  document.getElementById("take-over").addEventListener("click", () => {
    if (state.stopped) {
      sessionStorage.setItem("vantorel-take-over", "1");
      location.reload();
      return;
    }
    takeOver.resolve();
  });
  const takeOver = {};
  takeOver.promise = new Promise((resolve) => (takeOver.resolve = resolve));

  // Once the game is this tab's, the storage is read at once, beside the downloads.
  async function acquire() {
    const early = window.vantorelLoads.storage;
    ({ tabs, storage } = early);
    Object.assign(early.calls, { save: saveAndStore, stopped: stoppedHere, tell: showMessage, lasting: showLasting });
    // Lost before this script ran (after it has run: stoppedHere needs all of it).
    if ("stoppedBefore" in early.calls) queueMicrotask(() => stoppedHere(early.calls.stoppedBefore));
    if (!early.tried) {
      sessionStorage.removeItem("vantorel-take-over");
      return tabs.takeOver().then(() => storage.read());
    }
    if (await early.tried) return storage.read();
    showElsewhere("The game is open in another tab.");
    await takeOver.promise;
    elsewhere.hidden = true;
    state.lasting = "";
    loading.hidden = false;
    await tabs.takeOver();
    return storage.read();
  }
  const acquired = acquire();

  // ---- text widths as the desktop measures them: whole-pixel advances at a whole size, then scaled ----
  const measureCanvas = document.createElement("canvas").getContext("2d");
  measureCanvas.fontKerning = "none";
  const advances = new Map();
  function fontAt(bold, emPx) {
    return `${bold ? 700 : 400} ${emPx}px ${FONT}`;
  }
  function loadedSize(fontPx) {
    return Math.min(400, Math.max(6, Math.round(Math.min(1000, Math.max(1, fontPx)))));
  }
  function advance(ch, size, bold) {
    const key = (bold ? "b" : "r") + size + ch;
    let a = advances.get(key);
    if (a === undefined) {
      measureCanvas.font = fontAt(bold, size * EM_PER_SIZE);
      a = Math.round(measureCanvas.measureText(ch).width);
      if (advances.size > 50000) advances.clear();
      advances.set(key, a);
    }
    return a;
  }
  function measure(text, px, bold, fontPx) {
    const size = loadedSize(fontPx);
    let w = 0;
    for (const ch of text) w += advance(ch, size, bold);
    return w * (px / size);
  }

  // ---- painting ----
  function colour(f, i) {
    return `rgba(${Math.round(f[i] * 255)},${Math.round(f[i + 1] * 255)},${Math.round(f[i + 2] * 255)},${f[i + 3]})`;
  }
  function roundedPath(x0, y0, x1, y1, r, corners) {
    const radii = [
      corners & CORNER.TopLeft ? r : 0,
      corners & CORNER.TopRight ? r : 0,
      corners & CORNER.BottomRight ? r : 0,
      corners & CORNER.BottomLeft ? r : 0,
    ];
    ctx.beginPath();
    ctx.roundRect(x0, y0, x1 - x0, y1 - y0, radii);
  }
  function paint() {
    const per = M._vt_floats_per_command();
    const n = M._vt_float_count();
    const f = new Float32Array(M.HEAPF32.buffer, M._vt_floats(), n);
    const texts = new Uint8Array(M.HEAPU8.buffer, M._vt_texts(), M._vt_text_size());
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = colour(f, 2);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.save(); // the clip's level
    ctx.textBaseline = "alphabetic";
    ctx.fontKerning = "none";
    for (let i = 6; i + per <= n; i += per) {
      const op = f[i];
      const x0 = f[i + 1], y0 = f[i + 2], x1 = f[i + 3], y1 = f[i + 4];
      switch (op) {
        case OP.Rect: {
          ctx.fillStyle = colour(f, i + 5);
          const radius = f[i + 9], rotation = f[i + 12];
          if (rotation !== 0) {
            ctx.save();
            ctx.translate((x0 + x1) / 2, (y0 + y1) / 2);
            ctx.rotate((-rotation * Math.PI) / 180);
            ctx.fillRect(-(x1 - x0) / 2, -(y1 - y0) / 2, x1 - x0, y1 - y0);
            ctx.restore();
          } else if (radius > 0) {
            roundedPath(x0, y0, x1, y1, radius, f[i + 10]);
            ctx.fill();
          } else {
            ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
          }
          break;
        }
        case OP.Outline: {
          // As the desktop strokes it: through the centres of the edge pixels.
          ctx.strokeStyle = colour(f, i + 5);
          ctx.lineWidth = f[i + 11];
          const r = Math.max(0, Math.min(f[i + 9], (x1 - x0 - 1) / 2, (y1 - y0 - 1) / 2));
          roundedPath(x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5, r, 15);
          ctx.stroke();
          break;
        }
        case OP.Circle:
          ctx.fillStyle = colour(f, i + 5);
          ctx.beginPath();
          ctx.arc((x0 + x1) / 2, (y0 + y1) / 2, f[i + 9], 0, 2 * Math.PI);
          ctx.fill();
          break;
        case OP.Polyline:
        case OP.Triangle: {
          const count = f[i + 18];
          ctx.beginPath();
          for (let p = 0; p < count; ++p) {
            const px = f[i + 19 + 2 * p], py = f[i + 20 + 2 * p];
            if (p === 0) ctx.moveTo(px, py);
            else ctx.lineTo(px, py);
          }
          if (op === OP.Triangle) {
            ctx.closePath();
            ctx.fillStyle = colour(f, i + 5);
            ctx.fill();
          } else {
            ctx.strokeStyle = colour(f, i + 5);
            ctx.lineWidth = f[i + 11];
            ctx.lineJoin = "miter";
            ctx.lineCap = "butt";
            ctx.stroke();
          }
          break;
        }
        case OP.Text: {
          const px = f[i + 13], size = loadedSize(f[i + 14]), bold = f[i + 15] !== 0;
          const text = decoder.decode(texts.subarray(f[i + 16], f[i + 16] + f[i + 17]));
          // The desktop puts the baseline a whole pixel below the ascender at the loaded size.
          const baseline = Math.floor((ASCENT * size) / (ASCENT - DESCENT) + 1) * (px / size);
          ctx.font = fontAt(bold, px * EM_PER_SIZE);
          ctx.fillStyle = colour(f, i + 5);
          // Glyph by glyph, each at the whole-pixel advance the width was measured with: no drift against
          // the measured width, and no ligatures the desktop would not draw either.
          const scale = px / size;
          let x = x0;
          for (const ch of text) {
            ctx.fillText(ch, x, y0 + baseline);
            x += advance(ch, size, bold) * scale;
          }
          break;
        }
        case OP.Clip: {
          // Whole pixels, as a scissor rectangle.
          ctx.restore();
          ctx.save();
          ctx.beginPath();
          ctx.rect(Math.trunc(x0), Math.trunc(y0), Math.trunc(x1 - x0), Math.trunc(y1 - y0));
          ctx.clip();
          break;
        }
        case OP.Image:
          // Until the atlas is in, the picture's tile stands alone.
          if (window.vantorelAtlas) {
            window.vantorelAtlas.draw(ctx, f[i + 19], f[i + 20], f[i + 21], f[i + 22], x0, y0, x1, y1, f[i + 8]);
          }
          break;
        default:
          break;
      }
    }
    ctx.restore();
    ctx.restore();
    state.paints++;
  }

  // ---- the frame loop: a frame when the core asks for one, or when input came; none at rest ----
  let timer = 0, raf = 0, due = Infinity;
  const frameWaiters = [];
  function wake(seconds = 0) {
    if (!M || state.stopped || !started) return;
    const at = performance.now() + seconds * 1000;
    if (at >= due) return;
    clearTimeout(timer);
    cancelAnimationFrame(raf);
    due = at;
    if (seconds <= 0) raf = requestAnimationFrame(frame);
    else if (Number.isFinite(seconds)) timer = setTimeout(() => frame(performance.now()), seconds * 1000);
  }
  state.wake = wake;
  function cssSize() {
    return { w: Math.max(1, canvas.clientWidth), h: Math.max(1, canvas.clientHeight), dpr: window.devicePixelRatio || 1 };
  }
  function frame(now) {
    due = Infinity;
    timer = raf = 0;
    if (state.stopped) return;
    // ?hold stops the game's clock: only console lines move it (the tests' still pictures).
    const seconds = hold ? 0 : lastTime ? Math.max(0, (now - lastTime) / 1000) : 1 / 60;
    lastTime = now;
    const { w, h, dpr } = cssSize();
    const key = `${w}x${h}@${dpr}`;
    if (key !== sizeKey) {
      sizeKey = key;
      canvas.width = Math.round(w * dpr);
      canvas.height = Math.round(h * dpr);
      lastDigest = -1;
    }
    if (!state.firstFrameMs) mark("frameStart");
    const digest = M._vt_frame(w, h, canvas.width / w, seconds);
    if (!state.firstFrameMs) mark("frameBuilt");
    state.frames++;
    if (digest !== lastDigest) {
      paint();
      if (!state.firstFrameMs) mark("painted");
      lastDigest = digest;
      access.update(M.UTF8ToString(M._vt_access()));
      if (!state.firstFrameMs) {
        state.firstFrameMs = performance.now();
        state.marks.firstFrame = state.firstFrameMs;
        loading.hidden = true;
        state.resolveReady();
        // The pictures come once the first frame is up; their arrival repaints.
        if (window.vantorelAtlas) window.vantorelAtlas.load("art/atlas.png", () => { lastDigest = -1; wake(0); });
      }
    }
    followFocus();
    keep();
    while (frameWaiters.length && frameWaiters[0].at <= state.frames) frameWaiters.shift().resolve();
    wake(frameWaiters.length ? 0 : M._vt_next_frame_in());
  }
  // Resolves after `count` more frames, made at once (the tests' way to see the effect of an input).
  state.framesDone = (count = 1) =>
    new Promise((resolve) => {
      frameWaiters.push({ at: state.frames + count, resolve });
      frameWaiters.sort((x, y) => x.at - y.at);
      wake(0);
    });

  // ---- saves: the game writes into memory; the storage takes a copy of every change of content ----
  let named = false;
  let storesSeen = -1;
  function keep() {
    if (!storage || state.stopped) return;
    storage.store().then(() => {
      // Asked after a store, not every frame: a console line makes the core draw again.
      if (named || !storage.available || storage.stores === storesSeen) return;
      storesSeen = storage.stores;
      // Once the player has a name there is a game worth asking the browser to keep.
      const name = consoleLine("get Player_Name", false);
      if (name && name !== '""' && !name.startsWith("error")) {
        named = true;
        storage.askToKeep();
      }
    });
  }
  // Resolves once everything the game wrote so far is in the storage.
  state.flush = async () => {
    if (!storage) return;
    await storage.flush();
  };
  async function saveAndStore() {
    if (!M || state.stopped) return;
    if (!M._vt_finish()) showMessage("The game could not be saved.", true);
    await state.flush();
  }

  // A phone may end a hidden page without a word: a save still pending is made, and stored, when it hides.
  document.addEventListener("visibilitychange", () => {
    if (!M) return;
    if (document.visibilityState === "hidden") saveAndStore();
    else {
      lastTime = 0; // the time away is not game time
      wake(0);
    }
  });
  // Leaving (or going into the back-forward cache): the last save is stored and the game let go, so that a
  // tab opened next can play. A page brought back from that cache starts again from what is stored.
  window.addEventListener("pagehide", () => {
    if (!M || state.stopped) return;
    saveAndStore();
    state.stopped = true;
    if (storage) storage.stop();
    if (tabs) tabs.release();
  });
  window.addEventListener("pageshow", (e) => {
    if (e.persisted) location.reload();
  });
  window.addEventListener("resize", () => wake(0));
  if (window.visualViewport) window.visualViewport.addEventListener("resize", () => wake(0));

  // ---- pointer: touch, mouse and pen alike, one pointer at a time ----
  let activePointer = null;
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }
  canvas.addEventListener("pointerdown", (e) => {
    if (!M || activePointer !== null) return;
    if (e.pointerType === "mouse" && e.button !== 0) return;
    activePointer = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    hideMenu();
    M._vt_pointer(0, ...at(e), e.timeStamp / 1000);
    wake(0);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (!M || (activePointer !== null && e.pointerId !== activePointer)) return;
    if (activePointer === null && e.pointerType !== "mouse") return;
    M._vt_pointer(1, ...at(e), e.timeStamp / 1000);
    wake(0);
  });
  canvas.addEventListener("pointerup", (e) => {
    if (!M || e.pointerId !== activePointer) return;
    activePointer = null;
    M._vt_pointer(2, ...at(e), e.timeStamp / 1000);
    // A finger that lifts hovers over nothing.
    if (e.pointerType !== "mouse") M._vt_pointer(3, 0, 0, e.timeStamp / 1000);
    // A phone shows its keyboard only for a focus made inside the tap itself.
    followFocus();
    wake(0);
    e.preventDefault();
  });
  canvas.addEventListener("pointercancel", (e) => {
    if (!M || e.pointerId !== activePointer) return;
    activePointer = null;
    M._vt_pointer(3, 0, 0, e.timeStamp / 1000);
    wake(0);
  });
  canvas.addEventListener(
    "wheel",
    (e) => {
      if (!M) return;
      const unit = e.deltaMode === 1 ? 1 / 3 : e.deltaMode === 2 ? 3 : 1 / 100; // lines, pages, pixels to notches
      M._vt_wheel(...at(e), e.deltaX * unit, -e.deltaY * unit);
      wake(0);
      e.preventDefault();
    },
    { passive: false }
  );
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- typing: the hidden field takes the keyboard's input and hands it to the game's focused field ----
  let focusedKind = 0;
  function followFocus() {
    const kind = M._vt_focus();
    if (kind === focusedKind && (kind === 0 || document.activeElement === keyboard)) return;
    focusedKind = kind;
    if (kind === 0) {
      if (document.activeElement === keyboard) keyboard.blur();
      keyboard.style.top = "-100px";
      return;
    }
    const box = new Float32Array(M.HEAPF32.buffer, M._vt_focus_box(), 4);
    keyboard.inputMode = kind === 2 ? "numeric" : "text";
    keyboard.pattern = kind === 2 ? "[0-9]*" : ".*";
    keyboard.style.left = `${box[0]}px`;
    keyboard.style.top = `${box[1]}px`;
    keyboard.style.width = `${Math.max(1, box[2])}px`;
    keyboard.style.height = `${Math.max(1, box[3])}px`;
    keyboard.value = "";
    keyboard.focus({ preventScroll: true });
  }
  function typeText(text) {
    if (!text) return;
    const bytes = M.lengthBytesUTF8(text) + 1;
    const p = M._malloc(bytes);
    M.stringToUTF8(text, p, bytes);
    M._vt_type(p);
    M._free(p);
    wake(0);
  }
  keyboard.addEventListener("beforeinput", (e) => {
    if (e.inputType === "deleteContentBackward") {
      e.preventDefault();
      M._vt_backspace();
      wake(0);
    } else if (e.inputType === "insertLineBreak") {
      e.preventDefault();
      stopTyping();
    }
  });
  keyboard.addEventListener("input", (e) => {
    if (e.isComposing) return;
    typeText(keyboard.value);
    keyboard.value = "";
  });
  keyboard.addEventListener("compositionend", () => {
    typeText(keyboard.value);
    keyboard.value = "";
  });
  keyboard.addEventListener("keydown", (e) => {
    if (e.key === "Backspace") {
      e.preventDefault();
      M._vt_backspace();
      wake(0);
    } else if (e.key === "Enter") {
      e.preventDefault();
      stopTyping();
    }
  });
  keyboard.addEventListener("blur", () => {
    // The keyboard was put away (a tap elsewhere, the phone's own button): the game's field lets go too.
    if (M && M._vt_focus() !== 0 && activePointer === null) M._vt_blur();
    focusedKind = 0;
    wake(0);
  });
  function stopTyping() {
    M._vt_blur();
    keyboard.blur();
    focusedKind = 0;
    wake(0);
  }

  // ---- the back key: Escape, and the browser's back gesture; back on the main screen leaves the page ----
  window.addEventListener("keydown", (e) => {
    if (!M || state.stopped) return;
    if (access && access.onKey(e)) {
      e.preventDefault();
      return;
    }
    if (e.key !== "Escape" || e.repeat) return;
    e.preventDefault();
    if (!menu.hidden) {
      hideMenu();
      return;
    }
    M._vt_back();
    if (M._vt_focus() === 0) keyboard.blur();
    wake(0);
  });
  function guardHistory() {
    history.pushState({ vantorel: true }, "");
  }
  let leaveAskedAt = -Infinity;
  window.addEventListener("popstate", () => {
    if (!M || state.stopped) return;
    const onMain = M._vt_focus() === 0 && menu.hidden && consoleLine("panels", false) === "[]";
    if (onMain) {
      // Once more within a few seconds and the page goes back for real.
      if (performance.now() - leaveAskedAt < 4000) {
        history.back();
        return;
      }
      leaveAskedAt = performance.now();
      showMessage("Press back again to leave.", false, 4000);
      guardHistory();
      return;
    }
    hideMenu();
    M._vt_back();
    guardHistory();
    wake(0);
  });

  // ---- the save file: export and import ----
  function showMessage(text, refused, ms = 6000) {
    state.lastMessage = text;
    message.textContent = text;
    message.classList.toggle("refused", !!refused);
    message.hidden = false;
    clearTimeout(showMessage.timer);
    showMessage.timer = setTimeout(() => (message.hidden = true), ms);
  }
  // Said for good: stays on the screen as long as it is true.
  function showLasting(text) {
    state.lasting = text;
    noStorage.textContent = text;
    noStorage.hidden = false;
  }
  function hideMenu() {
    menu.hidden = true;
  }
  menuButton.addEventListener("click", () => (menu.hidden = !menu.hidden));
  document.getElementById("export").addEventListener("click", async () => {
    hideMenu();
    const path = M.UTF8ToString(M._vt_save_path());
    let bytes;
    try {
      bytes = M.FS.readFile(path);
    } catch (err) {
      showMessage("There is no saved game to export yet.", true);
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = "p_d.dat";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    showMessage("The save was exported as p_d.dat.", false);
  });
  // The game keeps the last three months; the console's undo takes the game back one, on screen and on disk.
  document.getElementById("undo").addEventListener("click", async () => {
    hideMenu();
    if (!window.confirm("Undo last month?\nThe game goes back to before the last Next Month.")) return;
    const reply = state.console("undo");
    if (reply !== "ok") {
      showMessage(`Cannot undo: ${reply.replace(/^error: /, "")}.`, true);
      return;
    }
    await state.flush();
    showMessage("The last month was undone.", false);
  });
  document.getElementById("import").addEventListener("change", async (e) => {
    hideMenu();
    const file = e.target.files && e.target.files[0];
    e.target.value = "";
    if (!file) return;
    // Only what the load would read: a file beyond its limit is judged by that first byte too many.
    const limit = M._vt_save_limit();
    const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
    const scratch = "/tmp/import.dat";
    M.FS.writeFile(scratch, bytes);
    const judged = JSON.parse(withStrings([scratch, file.name], (p, n) => M.UTF8ToString(M._vt_import(p, n))));
    M.FS.unlink(scratch);
    if (judged.refused) {
      showMessage(judged.why, true, 12000);
      return;
    }
    lastDigest = -1;
    await state.flush();
    wake(0);
    if (judged.repairs.length) {
      showMessage(`The save ${file.name} was imported. Put right on loading: ${judged.repairs.join("; ")}.`, false, 15000);
    } else {
      showMessage(`The save ${file.name} was imported.`, false);
    }
  });

  // ---- start: the downloads boot.js began, the lock, the storage, the game, then the fonts ----
  function fail(text) {
    state.error = text;
    loading.hidden = true;
    showMessage(text, true, 3600000);
    console.error(text);
  }
  state.ready = new Promise((resolve) => (state.resolveReady = resolve));
  const query = new URLSearchParams(location.search);
  const seed = query.has("seed") ? Number(query.get("seed")) : -1;
  const hold = query.has("hold");
  let started = false;
  // The downloads boot.js started in the page's head.
  const loads = window.vantorelLoads;
  // Where the start-up's time goes, in ms since the page's time origin: the downloads' and the page's own.
  state.marks = loads.marks;
  const mark = (name) => (state.marks[name] = performance.now());

  const progress = loads.progress;
  let steps = 0;
  const bar = loading.querySelector(".fill");
  const what = loading.querySelector(".what");
  function showProgress(text) {
    const share = 0.55 * progress.wasm + 0.2 * progress.data + 0.05 * Math.min(5, steps);
    const percent = Math.max(4, Math.min(100, Math.round(share * 100)));
    bar.style.width = `${percent}%`;
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) what.textContent = text;
  }
  progress.changed = () => showProgress();
  showProgress();
  const step = (text) => (value) => {
    steps++;
    showProgress(text);
    return value;
  };

  const { compiled, content, layoutCache, fonts } = loads;
  const module = content.then((data) =>
    createVantorel({
      vtMeasure: measure,
      locateFile: (path) => fileUrl(path),
      getPreloadedPackage: () => data,
      instantiateWasm(imports, receive) {
        compiled
          .then((m) => WebAssembly.instantiate(m, imports).then((instance) => (mark("instantiated"), receive(instance, m))))
          .catch((err) => fail(`The game cannot start: ${err}`));
        return {};
      },
    })
  );

  access = parts.createAccess({
    layer: document.getElementById("access"),
    live: document.getElementById("live"),
    press(id) {
      if (!M || state.stopped) return;
      withStrings([id], (p) => M._vt_press(p));
      followFocus();
      wake(0);
    },
    reveal(id) {
      if (!M) return;
      withStrings([id], (p) => M._vt_reveal(p));
      wake(0);
    },
  });
  const app = parts.createApp({
    bar: document.getElementById("update"),
    button: document.getElementById("update-now"),
    beforeReload: saveAndStore,
  });
  state.app = app;

  mark("pageScript");
  Promise.all([module.then((m) => (mark("moduleReady"), m)).then(step("Starting\u2026")), acquired.then((f) => (mark("acquired"), f))])
    .then(async ([m]) => {
      mark("module");
      if (state.stopped) return;
      M = m;
      state.module = m;
      await storage.open(m);
      mark("storage");
      if (!storage.available) {
        showLasting(`This game will not be kept in this browser: ${storage.unavailable}. It plays, but is gone when the page closes; export the save from the \u22ee menu to keep it.`);
      }
      const reduced = window.matchMedia("(prefers-reduced-motion: reduce)");
      M._vt_reduced_motion(reduced.matches ? 1 : 0);
      reduced.addEventListener("change", () => (M._vt_reduced_motion(reduced.matches ? 1 : 0), wake(0)));
      const cache = await layoutCache;
      if (cache) {
        M.FS.mkdirTree("/cache/vantorel");
        M.FS.writeFile("/cache/vantorel/layout.cache", new Uint8Array(cache));
        state.layoutFromBuild = true;
      }
      // The game loads its content and save while the fonts may still be on their way.
      const error = M.UTF8ToString(M._vt_start(Number.isFinite(seed) ? seed : -1));
      mark("started");
      if (error) {
        fail(error);
        return;
      }
      const problems = M.UTF8ToString(M._vt_start_problems()).trim();
      if (problems) showMessage(problems, true);
      await fonts;
      started = true;
      // The first frame at once, not at the next animation frame: the browser shows it with its next one.
      frame(performance.now());
      guardHistory();
      await state.ready;
      keep();
      app.register();
    })
    .catch((err) => fail(`The game cannot start: ${err}`));

  // Runs `use` with each string as a C string in the module's memory.
  function withStrings(strings, use) {
    const pointers = strings.map((s) => {
      const n = M.lengthBytesUTF8(s) + 1;
      const p = M._malloc(n);
      M.stringToUTF8(s, p, n);
      return p;
    });
    try {
      return use(...pointers);
    } finally {
      pointers.forEach((p) => M._free(p));
    }
  }
  function consoleLine(line, changes = true) {
    const reply = withStrings([line], (p) => M.UTF8ToString(M._vt_console(p)));
    if (changes) {
      lastDigest = -1;
      wake(0);
    }
    return reply;
  }

  // For tests and tools: one console line into the running game; what it changed is stored.
  state.console = (line) => {
    const reply = consoleLine(line);
    keep();
    return reply;
  };
  state.boxOf = (id) => {
    const box = withStrings([id], (p) => Array.from(new Float32Array(M.HEAPF32.buffer, M._vt_box_of(p), 4)));
    return { x: box[0], y: box[1], w: box[2], h: box[3] };
  };
  state.show = (id) => {
    const found = withStrings([id], (p) => M._vt_show(p));
    lastDigest = -1;
    wake(0);
    return found === 1;
  };
  state.timeMonths = (months, save) => M._vt_time_months(months, save ? 1 : 0);
  state.readFile = (path) => M.FS.readFile(path);
  state.storage = () => storage;
})();
