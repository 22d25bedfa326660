// The web game as a phone app: installed and started offline, its saves kept whatever happens to the tab or
// the storage, one tab at a time, at rest when nothing moves, light to load, and reachable by a screen reader
// and the keyboard. Imports are judged by the game's own load.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { PNG } from "pngjs";
import { startServer, openBrowser, loadGame, run, painted, scratchDir, site } from "./harness.mjs";

const PHONE = { width: 390, height: 760, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
let server;

before(async () => {
  server = await startServer(site, { log: true });
});
after(() => server?.stop());

// A named player with what a month needs; `months` months played by console lines (no real time passes).
async function newPlayer(page, months = 0) {
  for (const line of [
    "type PlayerNamePanel.textField Ann Lee",
    "call PlayerNamePanel.ChangeName",
    "set Current_Job 1",
    "set Current_Home 1",
    "set Current_Clothes 1",
  ]) {
    assert.equal(await run(page, line), "ok", line);
  }
  await playMonths(page, months);
}
async function playMonths(page, months) {
  for (let i = 0; i < months; ++i) {
    await run(page, "frame 1 6"); // the button's pause after the last month
    assert.equal(await run(page, "call GamePlay.MoveToNextMonth"), "ok");
    await run(page, "frame");
  }
}
const month = async (page) => Number(await run(page, "get Month"));
const storedMonth = async (page) => {
  await page.evaluate(() => window.vantorel.flush());
  return month(page);
};
async function withBrowser(body) {
  const chrome = await openBrowser();
  try {
    await chrome.page.setViewport(PHONE);
    await body(chrome);
  } finally {
    await chrome.close();
  }
}
// The service worker has taken this page: it is what answers its requests.
async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
}

test("installable by Chromium's own check, and started offline at the saved month", { timeout: 120000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=5`);
    await controlled(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "no installability error");
    const { url: manifestUrl, errors } = await cdp.send("Page.getAppManifest");
    assert.match(manifestUrl, /manifest\.webmanifest$/);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    for (const [size, purpose] of [["192x192", "any"], ["512x512", "any"], ["192x192", "maskable"], ["512x512", "maskable"]]) {
      assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose === purpose), `a ${purpose} icon of ${size}`);
    }

    await newPlayer(page, 2);
    assert.equal(await storedMonth(page), 2);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 2, "the game starts offline, at the saved month");
    assert.equal(await run(page, "get Player_Name"), '"Ann Lee"');
    await page.setOfflineMode(false);
    assert.deepEqual(chrome.errors.filter((e) => !/ERR_INTERNET_DISCONNECTED/.test(e)), []);
  });
});

test("a new version waits, says so, and takes over only when the player taps", { timeout: 120000 }, async () => {
  // A copy of the site, so that its service worker can change under the page.
  const dir = scratchDir("vantorel-site-");
  const copy = await (async () => {
    const { cpSync } = await import("node:fs");
    cpSync(site, dir, { recursive: true });
    return startServer(dir);
  })();
  try {
    await withBrowser(async (chrome) => {
      const page = chrome.page;
      await loadGame(page, `${copy.url}?seed=5`);
      await controlled(page);
      await newPlayer(page, 1);
      const oldVersion = await page.evaluate(() => caches.keys());
      // The next build: the service worker's version moves.
      const sw = readFileSync(join(dir, "sw.js"), "utf8").replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1next"');
      writeFileSync(join(dir, "sw.js"), sw);
      rmSync(join(dir, "sw.js.br"), { force: true });
      rmSync(join(dir, "sw.js.gz"), { force: true });
      await page.evaluate(() => window.vantorel.app.registration.update());
      await page.waitForFunction(() => !document.getElementById("update").hidden, { timeout: 20000 });
      assert.match(await page.$eval("#update", (e) => e.textContent), /new version/);
      await playMonths(page, 1);
      assert.equal(await month(page), 2, "the page plays on while the new version waits");
      await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.click("#update-now")]);
      await loadGame(page, page.url());
      assert.equal(await month(page), 2, "the reloaded game is at the month it was left at");
      const caches = await page.evaluate(() => caches.keys());
      assert.equal(caches.length, 1, `one cache left: ${caches}`);
      assert.notDeepEqual(caches, oldVersion, "the old version's cache is gone");
    });
  } finally {
    copy.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("changes made quickly one after another are all kept over a reload", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=9`);
    await newPlayer(page);
    // Two months within a few milliseconds: the same file size, the same second.
    await playMonths(page, 2);
    await page.evaluate(() => window.vantorel.flush());
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 2, "both months are kept");
    // And once more, hidden straight after the change: the page stores on visibilitychange/pagehide too.
    await playMonths(page, 1);
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 3, "the month made just before the reload is kept");
    // A run of saves, each replacing the last in memory: what the storage holds is, byte for byte, the last one
    // the game wrote, and nothing that only a write in progress makes.
    await playMonths(page, 5);
    await page.evaluate(() => window.vantorel.flush());
    const { stored, memory, keys } = await page.evaluate(async () => {
      const r = indexedDB.open("vantorel");
      const db = await new Promise((resolve) => (r.onsuccess = () => resolve(r.result)));
      const ask = (q) => new Promise((resolve) => (q.onsuccess = () => resolve(q.result)));
      const files = db.transaction("files").objectStore("files");
      const [value, keys] = await Promise.all([ask(files.get("/persist/data/p_d.dat")), ask(files.getAllKeys())]);
      db.close();
      return { stored: Array.from(value.bytes), memory: Array.from(window.vantorel.readFile("/persist/data/p_d.dat")), keys };
    });
    assert.ok(memory.length > 1000, `a save of ${memory.length} bytes`);
    assert.deepEqual(stored, memory, "the stored save is the one in memory");
    assert.ok(!keys.some((k) => /\.tmp/.test(k)), `no temporary stored: ${keys}`);
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 8, "the last of the run is what the reload starts from");
    // A change that writes the save and nothing else (a new name) is stored too.
    for (const line of ["type PlayerNamePanel.textField Bo Day", "call PlayerNamePanel.ChangeName", "frame"])
      await run(page, line);
    await page.evaluate(() => window.vantorel.flush());
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await run(page, "get Player_Name"), '"Bo Day"', "the save written alone is kept");
    assert.deepEqual(chrome.errors, []);
  });
});

test("one tab plays at a time: the other offers to take over, the first saves and stops", { timeout: 90000 }, async () => {
  await withBrowser(async (chrome) => {
    const first = chrome.page;
    await loadGame(first, `${server.url}?seed=4`);
    await newPlayer(first, 1);
    await first.evaluate(() => window.vantorel.flush());

    const second = await chrome.newPage();
    await second.setViewport(PHONE);
    await second.goto(`${server.url}?seed=4`, { waitUntil: "load" });
    await second.waitForFunction(() => !document.getElementById("elsewhere").hidden, { timeout: 20000 });
    assert.match(await second.$eval("#elsewhere", (e) => e.textContent), /open in another tab/);
    assert.equal(await second.evaluate(() => window.vantorel.firstFrameMs), 0, "the second tab does not start the game");

    // The first plays on, then the second takes over: the first saves what it had and stops.
    await first.bringToFront();
    await playMonths(first, 1);
    await second.bringToFront();
    await second.click("#take-over");
    await second.waitForFunction(() => window.vantorel.firstFrameMs > 0 || window.vantorel.error, { timeout: 30000 });
    assert.equal(await month(second), 2, "the second tab has the first tab's last month");
    await first.waitForFunction(() => window.vantorel.stopped, { timeout: 10000 });
    assert.match(await first.$eval("#elsewhere", (e) => e.textContent), /another tab/);

    // The stopped tab writes nothing, whatever is done in it.
    const stores = await first.evaluate(() => window.vantorel.storage().stores);
    await first.evaluate(() => window.vantorel.console("set Cash_in_Hand 1"));
    await first.evaluate(() => window.vantorel.flush());
    assert.equal(await first.evaluate(() => window.vantorel.storage().stores), stores, "no store from the stopped tab");
    await playMonths(second, 1);
    await second.evaluate(() => window.vantorel.flush());
    await second.reload({ waitUntil: "load" });
    await loadGame(second, second.url());
    assert.equal(await month(second), 3);
    assert.notEqual(await run(second, "get Cash_in_Hand"), "1", "the stopped tab's change never reached the storage");
    assert.deepEqual(chrome.errors, []);
  });
});

test("without IndexedDB the game starts, plays, says lastingly it is not kept, and exports", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
    });
    await loadGame(page, `${server.url}?seed=2`);
    await newPlayer(page, 1);
    assert.equal(await month(page), 1, "the game plays");
    const banner = await page.$eval("#no-storage", (e) => (e.hidden ? "" : e.textContent));
    assert.match(banner, /will not be kept in this browser/);
    await new Promise((r) => setTimeout(r, 7000));
    assert.equal(await page.$eval("#no-storage", (e) => e.hidden), false, "the word stays");
    const downloads = scratchDir("vantorel-downloads-");
    try {
      const cdp = await page.createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      await page.click("#menu-button");
      await page.click("#export");
      await page.waitForFunction(() => /exported/.test(window.vantorel.lastMessage), { timeout: 10000 });
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
    assert.deepEqual(chrome.errors, []);
  });
});

test("the database deleted during play: the game is stored again", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=6`);
    await newPlayer(page, 2);
    await page.evaluate(() => window.vantorel.flush());
    await page.evaluate(
      () =>
        new Promise((resolve, reject) => {
          const r = indexedDB.deleteDatabase("vantorel");
          r.onsuccess = resolve;
          r.onerror = () => reject(r.error);
          r.onblocked = () => reject(new Error("the game's connection blocked the deletion"));
        })
    );
    await page.waitForFunction(() => /stored again/.test(window.vantorel.lastMessage), { timeout: 10000 });
    await page.evaluate(() => window.vantorel.flush());
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 2, "not found at month 0");
    assert.deepEqual(chrome.errors, []);
  });
});

test("storage that is small (a private window) is told", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    const cdp = await page.createCDPSession();
    await page.goto(`${server.url}blank-for-quota`, { waitUntil: "load" }).catch(() => {});
    await cdp.send("Storage.overrideQuotaForOrigin", { origin: server.url.replace(/\/$/, ""), quotaSize: 50 * 1024 * 1024 });
    await loadGame(page, `${server.url}?seed=6`);
    assert.doesNotMatch(await page.evaluate(() => window.vantorel.lastMessage), /lost/, "nothing is said before a name");
    await newPlayer(page);
    await page.waitForFunction(() => /may be lost/.test(window.vantorel.lastMessage), { timeout: 10000 });
    // Told over the header, the screen's width, its words whole, covering none of the buttons.
    await page.setViewport(PHONE);
    await painted(page, 2);
    const placed = await page.evaluate(() => {
      const m = document.getElementById("message");
      const r = m.getBoundingClientRect();
      const ids = ["GamePlay.NextMonthButton", "MainScreen.JobsButton", "MainScreen.EducationButton", "MainScreen.ShopButton"];
      const covered = ids.filter((id) => {
        const b = window.vantorel.boxOf(id);
        return b.w > 0 && r.left < b.x + b.w && b.x < r.right && r.top < b.y + b.h && b.y < r.bottom;
      });
      return { hidden: m.hidden, width: r.width, screen: innerWidth, whole: m.scrollHeight <= m.clientHeight + 1, covered };
    });
    assert.equal(placed.hidden, false, JSON.stringify(placed));
    assert.ok(placed.width > placed.screen * 0.8, JSON.stringify(placed));
    assert.ok(placed.whole, JSON.stringify(placed));
    assert.deepEqual(placed.covered, [], JSON.stringify(placed));
  });
});

test("at rest the page builds no frames and keeps the main thread idle", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=3`);
    // The name panel rests too, its countdown ticking once a second.
    await new Promise((r) => setTimeout(r, 1000));
    const named0 = await page.evaluate(() => window.vantorel.frames);
    await new Promise((r) => setTimeout(r, 3000));
    const nameFrames = (await page.evaluate(() => window.vantorel.frames)) - named0;
    assert.ok(nameFrames <= 8, `the name panel rests (${nameFrames} frames in 3 s)`);
    await newPlayer(page);
    await painted(page, 2);
    // The month button's pause and the notices run out; then the main screen rests.
    await new Promise((r) => setTimeout(r, 6000));
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const frames0 = await page.evaluate(() => window.vantorel.frames);
    const t0 = await task();
    const wall0 = Date.now();
    await new Promise((r) => setTimeout(r, 5000));
    const busy = (await task()) - t0;
    const wall = (Date.now() - wall0) / 1000;
    const frames = (await page.evaluate(() => window.vantorel.frames)) - frames0;
    const share = busy / wall;
    console.log(`resting main screen: ${(share * 100).toFixed(2)}% busy, ${frames} frames in ${wall.toFixed(1)} s`);
    assert.ok(share <= 0.01, `at most 1% busy (was ${(share * 100).toFixed(2)}%)`);
    assert.ok(frames <= 2 * wall + 2, `few frames at rest (${frames})`);
    // Input wakes it at once.
    const before = await page.evaluate(() => window.vantorel.frames);
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction((n) => window.vantorel.frames > n, { timeout: 2000 }, before);
  });
});

test("a first visit moves at most 600 KB on the wire, fonts at most 150 KB", { timeout: 60000 }, async () => {
  const files = JSON.parse(readFileSync(join(site, "files.json"), "utf8"));
  const fonts = Object.entries(files.files).filter(([plain]) => plain.endsWith(".woff2"));
  const fontBytes = fonts.reduce((n, [, name]) => n + readFileSync(join(site, name)).length, 0);
  assert.ok(fontBytes <= 150 * 1024, `fonts ${fontBytes} bytes`);
  await withBrowser(async (chrome) => {
    server.reset();
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=1`);
    await controlled(page); // the service worker's own copies are counted too
    await new Promise((r) => setTimeout(r, 500));
    // The pictures have a budget of their own (the pictures' test), loaded after the first frame.
    const sent = server.sent().filter((s) => !s.path.startsWith("/art/"));
    const total = sent.reduce((n, s) => n + s.bytes, 0);
    const listing = sent.map((s) => `${s.status} ${s.bytes} ${s.path}`).join("\n");
    console.log(`first visit: ${(total / 1024).toFixed(0)} KB on the wire in ${sent.length} answers`);
    assert.ok(total <= 600 * 1024, `at most 600 KB (was ${total}):\n${listing}`);
    assert.ok(!sent.some((s) => s.status === 200 && /\.wasm$/.test(s.path) && s.bytes > 400 * 1024), "the wasm goes compressed");
    // The service worker keeps its own copy of the page under its own address ("./", not "./?seed=1"): the page
    // is the one file that goes twice; every other is taken from the HTTP cache.
    const twice = sent.filter((s, i) => s.status === 200 && sent.findIndex((t) => t.path === s.path && t.status === 200) !== i);
    assert.deepEqual(twice.map((s) => s.path).filter((p) => p !== "/index.html"), [], "nothing else is fetched twice");
  });
});

test("a first visit asks for its files from the page's head, each once, and starts from the build's layout", { timeout: 60000 }, async () => {
  const { files } = JSON.parse(readFileSync(join(site, "files.json"), "utf8"));
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=1`);
    const got = await page.evaluate(() => ({
      fromBuild: window.vantorel.layoutFromBuild,
      marks: window.vantorel.marks,
      asked: performance.getEntriesByType("resource").map((e) => ({ path: new URL(e.name).pathname, at: e.startTime })),
      layout: Array.from(window.vantorel.readFile("/cache/vantorel/layout.cache")),
    }));
    for (const f of ["vantorel.wasm", "vantorel.data", "layout.cache", "fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2"]) {
      const asked = got.asked.filter((a) => a.path === `/${files[f]}`);
      // Twice would be the head's fetch not matching its preload: the file on the wire again.
      assert.equal(asked.length, 1, `${f}: ${JSON.stringify(got.asked)}`);
      assert.ok(asked[0].at < got.marks.pageScript, `${f} asked for at ${asked[0].at} ms, after the page's scripts ran`);
    }
    assert.ok(!got.asked.some((a) => a.path.includes("storage")), "storage.js rides in the page");
    // The game read the layout the build made: the page handed it over, and the game kept it as it came.
    assert.ok(got.fromBuild, "the page had no layout from the build to hand over");
    assert.deepEqual(Buffer.from(got.layout), readFileSync(join(site, files["layout.cache"])));
    assert.deepEqual(chrome.errors, []);
  });
});

test("the loading screen is up from the page's first paint and goes with the first frame", { timeout: 90000 }, async () => {
  // Whether the loading screen was up at the page's first paint, and when it was put away.
  const watch = () => {
    window.loadingSeen = [];
    document.addEventListener("DOMContentLoaded", () => {
      window.loadingAtFirstPaint = !document.getElementById("loading").hidden;
    });
    new MutationObserver((changes) => {
      for (const c of changes) {
        if (c.target.id === "loading") window.loadingSeen.push({ shown: !c.target.hidden, at: performance.now() });
      }
    }).observe(document, { attributes: true, attributeFilter: ["hidden"], subtree: true });
  };
  const visit = async (chrome, conditions) => {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    if (conditions) await (await page.createCDPSession()).send("Network.emulateNetworkConditions", conditions);
    await page.evaluateOnNewDocument(watch);
    await loadGame(page, `${server.url}?seed=1`);
    const got = await page.evaluate(() => ({
      atFirstPaint: window.loadingAtFirstPaint,
      seen: window.loadingSeen,
      first: window.vantorel.firstFrameMs,
      hiddenNow: document.getElementById("loading").hidden,
    }));
    await context.close();
    return got;
  };
  await withBrowser(async (chrome) => {
    // A phone's network and this machine's loopback: up from the start, put away once, when the game is drawn.
    for (const conditions of [{ offline: false, latency: 170, downloadThroughput: (9 * 1024 * 1024) / 8, uploadThroughput: (1.5 * 1024 * 1024) / 8 }, null]) {
      const got = await visit(chrome, conditions);
      assert.equal(got.atFirstPaint, true, JSON.stringify(got));
      assert.ok(got.hiddenNow, JSON.stringify(got));
      const away = got.seen.filter((s) => !s.shown);
      assert.equal(away.length, 1, JSON.stringify(got));
      assert.ok(Math.abs(away[0].at - got.first) < 50, JSON.stringify(got));
    }
    assert.deepEqual(chrome.errors, []);
  });
});

test("a screen reader finds the shown screen's buttons, and the keyboard presses them", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=3`);
    const names = async () => {
      const tree = await page.accessibility.snapshot({ interestingOnly: true });
      const out = [];
      const walk = (n) => {
        if (n.role === "button" && n.name) out.push(n.name);
        for (const c of n.children || []) walk(c);
      };
      walk(tree);
      return out;
    };
    const first = await names();
    assert.ok(first.includes("Start"), `the name panel's Start button: ${first}`);
    assert.ok(!first.includes("Jobs"), "the main screen under the name panel is not reached");
    await newPlayer(page);
    await painted(page, 2);
    const main = await names();
    for (const name of ["Jobs", "Education", "Home", "Shop", "Next Month"]) assert.ok(main.includes(name), `${name} in ${main}`);

    // Tab to Jobs; Enter opens it; Escape is back.
    let found = false;
    for (let i = 0; i < 40 && !found; ++i) {
      await page.keyboard.press("Tab");
      found = (await page.evaluate(() => document.activeElement.textContent)) === "Jobs";
    }
    assert.ok(found, "Tab reaches Jobs");
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.equal(ring, "solid", "the focused button shows a ring");
    await page.keyboard.press("Enter");
    await painted(page, 2);
    assert.equal(await run(page, "shown JobsPanel"), "true", "Enter pressed Jobs");
    // Into the list: its rows are reached, and the arrows move among them.
    let row = "";
    for (let i = 0; i < 40 && !row; ++i) {
      await page.keyboard.press("Tab");
      row = await page.evaluate(() => document.activeElement.dataset.list || "");
    }
    assert.ok(row, "Tab reaches a row of the jobs list");
    const at = await page.evaluate(() => document.activeElement.dataset.id);
    await page.keyboard.press("ArrowDown");
    const next = await page.evaluate(() => [document.activeElement.dataset.id, document.activeElement.dataset.list]);
    assert.notEqual(next[0], at, "ArrowDown moves");
    assert.equal(next[1], row, "within the list");
    await page.keyboard.press(" ");
    await painted(page, 2);
    assert.notEqual(await run(page, "panels"), "[14]", "Space pressed the row");
    for (let i = 0; i < 4 && (await run(page, "panels")) !== "[]"; ++i) {
      await page.keyboard.press("Escape");
      await painted(page, 2);
    }
    assert.equal(await run(page, "panels"), "[]", "Escape is back");
    // A notice is read out.
    await run(page, "call GamePlay.MoveToNextMonth");
    await painted(page, 2);
    await playMonths(page, 0);
    assert.ok((await page.$eval("#live", (e) => e.textContent)).length > 0, "the notice is in the live region");
    assert.deepEqual(chrome.errors, []);
  });
});

test("back on the main screen asks once, then leaves the page", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await page.goto(`${server.url}files.json`);
    await loadGame(page, `${server.url}?seed=3`);
    await newPlayer(page);
    await run(page, "call GamePlay.JobsPanelOn");
    await painted(page, 2);
    await page.evaluate(() => history.back());
    await painted(page, 3);
    assert.equal(await run(page, "panels"), "[]", "back closes the panel first");
    assert.match(page.url(), /seed=3/);
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => /Press back again to leave/.test(window.vantorel.lastMessage), { timeout: 5000 });
    assert.match(page.url(), /seed=3/, "the first back on the main screen stays");
    await page.evaluate(() => history.back());
    for (let i = 0; i < 100 && !/files\.json$/.test(page.url()); ++i) await new Promise((r) => setTimeout(r, 100));
    assert.match(page.url(), /files\.json$/, "the second leaves");
  });
});

test("imports are judged by the game's own load before anything is written", { timeout: 90000 }, async () => {
  const dir = scratchDir("vantorel-imports-");
  try {
    await withBrowser(async (chrome) => {
      const page = chrome.page;
      await loadGame(page, `${server.url}?seed=8`);
      await newPlayer(page, 1);
      await page.evaluate(() => window.vantorel.flush());
      const good = Buffer.from(await page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat"))));
      // A save the load repairs: twelve cabs in two garages (five a garage at most).
      for (const line of ["set Cash_in_Hand 100000000", "set Taxi_Cab_Permit true", "set Taxi_Cab_Office_Owned 4 true", "set Taxi_Cab_Cars 4 12", "set Taxi_Cab_Garages 4 2"])
        assert.equal(await run(page, line), "ok", line);
      await playMonths(page, 1);
      assert.equal(await month(page), 2);
      const repairable = Buffer.from(await page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat"))));
      await playMonths(page, 1);
      await page.evaluate(() => window.vantorel.flush());
      const current = await page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat")));
      const currentMonth = await month(page);

      const huge = Buffer.concat([good, Buffer.alloc(16 * 1024 * 1024 + 1 - good.length, 0)]);
      const cases = [
        { name: "huge.dat", bytes: huge, refused: /more than 16777216 bytes/ },
        { name: "half.dat", bytes: good.subarray(0, Math.floor(good.length / 2)), refused: /not a saved game/ },
        { name: "empty.dat", bytes: Buffer.alloc(0), refused: /not a saved game/ },
      ];
      for (const c of cases) {
        writeFileSync(join(dir, c.name), c.bytes);
        await page.evaluate(() => (window.vantorel.lastMessage = ""));
        await page.click("#menu-button");
        await (await page.$("#import")).uploadFile(join(dir, c.name));
        await page.waitForFunction(() => window.vantorel.lastMessage !== "", { timeout: 20000 });
        const said = await page.evaluate(() => window.vantorel.lastMessage);
        assert.match(said, /Nothing was changed\.$/, `${c.name}: ${said}`);
        assert.match(said, c.refused, `${c.name}: ${said}`);
        assert.equal(await month(page), currentMonth, `${c.name}: the game goes on`);
        await page.evaluate(() => window.vantorel.flush());
        assert.deepEqual(await page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat"))), current, `${c.name}: the save is untouched`);
      }

      writeFileSync(join(dir, "cabs.dat"), repairable);
      await page.click("#menu-button");
      await (await page.$("#import")).uploadFile(join(dir, "cabs.dat"));
      await page.waitForFunction(() => /was imported/.test(window.vantorel.lastMessage), { timeout: 20000 });
      const said = await page.evaluate(() => window.vantorel.lastMessage);
      assert.match(said, /Put right on loading: .*Taxi_Cab_Cars/, said);
      assert.equal(await run(page, "get Taxi_Cab_Cars 4"), "10", "the load's repair is the game now");
      assert.deepEqual(chrome.errors, []);
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("a game the page's earlier version kept in emscripten's database is taken over", { timeout: 60000 }, async () => {
  let save;
  await withBrowser(async (chrome) => {
    await loadGame(chrome.page, `${server.url}?seed=6`);
    await newPlayer(chrome.page, 3);
    save = await chrome.page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat")));
  });
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await page.goto(`${server.url}files.json`);
    // As the earlier page's IDBFS left it: the mount point's database, one record per path.
    await page.evaluate(
      (bytes) =>
        new Promise((resolve, reject) => {
          const r = indexedDB.open("/persist", 21);
          r.onupgradeneeded = () => r.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
          r.onsuccess = () => {
            const tx = r.result.transaction("FILE_DATA", "readwrite");
            const store = tx.objectStore("FILE_DATA");
            store.put({ timestamp: new Date(), mode: 16877 }, "/persist/data");
            store.put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes) }, "/persist/data/p_d.dat");
            tx.oncomplete = () => (r.result.close(), resolve());
            tx.onerror = () => reject(tx.error);
          };
          r.onerror = () => reject(r.error);
        }),
      save
    );
    await loadGame(page, `${server.url}?seed=6`);
    assert.equal(await month(page), 3, "the earlier game goes on");
    assert.equal(await run(page, "get Player_Name"), '"Ann Lee"');
    await page.evaluate(() => window.vantorel.flush());
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 3, "and is kept in the new storage");
    // files.json, opened to reach the origin, has no icon: its 404 is not the game's.
    assert.deepEqual(chrome.errors.filter((e) => !/favicon|status of 404/.test(e)), []);
  });
});

test("with prefers-reduced-motion a notice shows at once, in place, without its slide", { timeout: 60000 }, async () => {
  // On a held clock a notice has had no time yet: it is still invisible at the start of its slide, unless the
  // player asked for less motion. Counted: the pixels of the notice's place that change when it is given.
  const noticeChange = async (reduced) => {
    let changed = 0;
    await withBrowser(async (chrome) => {
      const page = chrome.page;
      await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: reduced ? "reduce" : "no-preference" }]);
      await loadGame(page, `${server.url}?seed=3&hold`);
      for (const line of ["type PlayerNamePanel.textField Ann Lee", "call PlayerNamePanel.ChangeName", "frame 1 12"])
        assert.equal(await run(page, line), "ok");
      const shot = async () => {
        await painted(page, 2);
        const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
        return PNG.sync.read(Buffer.from(url.split(",")[1], "base64"));
      };
      const before = await shot();
      await run(page, "call GamePlay.MoveToNextMonth"); // no job yet: refused with a notice
      const after = await shot();
      const box = await page.evaluate(() => window.vantorel.boxOf("GamePlay.anim"));
      assert.ok(box.w > 0, "the notice is on the screen");
      const dpr = after.width / (await page.evaluate(() => document.getElementById("screen").clientWidth));
      for (let y = Math.floor(box.y * dpr); y < (box.y + box.h) * dpr; ++y) {
        for (let x = Math.floor(box.x * dpr); x < (box.x + box.w) * dpr; ++x) {
          const i = (y * after.width + x) * 4;
          const d = Math.abs(after.data[i] - before.data[i]) + Math.abs(after.data[i + 1] - before.data[i + 1]) +
                    Math.abs(after.data[i + 2] - before.data[i + 2]);
          if (d > 60) ++changed;
        }
      }
      assert.equal(await page.evaluate(() => document.getElementById("live").textContent), "Find a job to earn money!", "read out either way");
    });
    return changed;
  };
  const still = await noticeChange(true);
  const moving = await noticeChange(false);
  assert.ok(still > 500, `the notice is drawn at once (${still} pixels changed)`);
  assert.ok(moving < still / 10, `without the wish it has not begun to show (${moving} against ${still})`);
});

test("the side files and the undo ring are kept over a reload like the save", { timeout: 60000 }, async () => {
  await withBrowser(async (chrome) => {
    const page = chrome.page;
    await loadGame(page, `${server.url}?seed=12`);
    await newPlayer(page, 3);
    await page.evaluate(() => window.vantorel.flush());
    const kept = await page.evaluate(async () => {
      const r = indexedDB.open("vantorel");
      const db = await new Promise((resolve) => (r.onsuccess = () => resolve(r.result)));
      const keys = await new Promise((resolve) => {
        const q = db.transaction("files").objectStore("files").getAllKeys();
        q.onsuccess = () => resolve(q.result);
      });
      db.close();
      return keys;
    });
    assert.ok(kept.includes("/persist/data/p_d.dat"), `stored: ${kept}`);
    assert.ok(kept.some((k) => k.startsWith("/persist/data/undo/")), `the undo ring is stored: ${kept}`);
    assert.ok(!kept.some((k) => /\.tmp|\.lock$/.test(k)), `no temporary or lock: ${kept}`);
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 3);
    assert.equal(await run(page, "undo"), "ok", "the ring came back with the save");
    assert.equal(await month(page), 2);
    await page.evaluate(() => window.vantorel.flush());
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await month(page), 2, "the undone month is what is kept");
    assert.deepEqual(chrome.errors, []);
  });
});
