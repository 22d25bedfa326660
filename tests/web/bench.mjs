// Sizes and times of the web game, each beside its reference in the same run (this machine is shared and
// noisy: the ratios are what to read):
//   - the wasm and scripts gzipped, against the goal of 1.5 MB; a first visit's bytes on the wire;
//   - page load to first frame in headless Chromium, against a blank page that fetches the same files;
//   - the resting main screen's share of the main thread (Chromium's TaskDuration), beside a blank page's;
//   - a month advance in wasm (in Chromium), against the same code built natively.
//   node tests/web/bench.mjs [--runs N] [--load]   (--load: the sizes and the first frame only)
import { existsSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { execFileSync } from "node:child_process";
import { startServer, openBrowser, site, need, timingBin } from "./harness.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 7;
const loadOnly = process.argv.includes("--load");
const months = 300;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

need(timingBin, "the native month timing");
const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
const raw = (f) => statSync(join(site, f)).size;
const built = JSON.parse(readFileSync(join(site, "files.json"), "utf8")).files;
const code = ["vantorel.wasm", "vantorel.js", "page.js", "access.js", "app.js", "atlas.js"].map((f) => built[f]);
let codeGz = 0;
for (const f of [...code, "index.html"]) {
  codeGz += gz(f);
  console.log(`size ${f}: ${kb(raw(f))}, gzipped ${kb(gz(f))}`);
}
for (const f of ["vantorel.data", "fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2"].map((f) => built[f])) {
  console.log(`size ${f}: ${kb(raw(f))}, gzipped ${kb(gz(f))}`);
}
console.log(`size wasm and scripts gzipped: ${(codeGz / 1048576).toFixed(2)} MB (goal 1.5 MB)`);
// The pictures come after the first frame: the atlas image and its script (the index rides in vantorel.data).
const art = raw("art/atlas.png") + gz(built["atlas.js"]);
console.log(`size pictures on the wire: ${kb(art)} (budget 250 KB)`);

const firstFiles = ["vantorel.js", "access.js", "app.js", "atlas.js", "page.js", "vantorel.wasm", "vantorel.data",
                    "layout.cache", "fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2"].map((f) => built[f]);
writeFileSync(join(site, "bench-blank.html"),
              readFileSync(new URL("./blank.html", import.meta.url), "utf8").replace("/*FILES*/[]", JSON.stringify(firstFiles)));
// Where the game's load went, from its marks (page.js) and the browser's resource timing of its files.
function startParts(files) {
  const m = window.vantorel.marks;
  const ends = performance.getEntriesByType("resource").filter((e) => files.some((f) => e.name.endsWith(`/${f}`)));
  return { ...m, files: Math.max(...ends.map((e) => e.responseEnd)), start: m.started - m.module };
}
const server = await startServer(site, { log: true });
const chrome = await openBrowser();
try {
  await measure();
} finally {
  await chrome.close();
  server.stop();
}

async function measure() {
  // First visits (a new context each time: empty storage and cache), on this machine's loopback and on a
  // phone's network (the 4G profile of Chromium's throttling: 9 Mbit/s down, 1.5 up, 170 ms of latency).
  const networks = [
    ["loopback", null],
    ["phone 4G", { offline: false, latency: 170, downloadThroughput: (9 * 1024 * 1024) / 8, uploadThroughput: (1.5 * 1024 * 1024) / 8 }],
  ];
  for (const [label, conditions] of networks) {
    const game = [], blank = [], parts = [];
    for (let i = 0; i < runs; ++i) {
      for (const which of ["game", "blank"]) {
        const context = await chrome.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: 390, height: 760, deviceScaleFactor: 2 });
        if (conditions) await (await page.createCDPSession()).send("Network.emulateNetworkConditions", conditions);
        if (which === "game") {
          await page.goto(`${server.url}?seed=1`);
          await page.waitForFunction("window.vantorel && window.vantorel.firstFrameMs > 0", { timeout: 60000 });
          game.push(await page.evaluate(() => window.vantorel.firstFrameMs));
          parts.push(await page.evaluate(startParts, firstFiles));
        } else {
          await page.goto(`${server.url}bench-blank.html`);
          await page.waitForFunction("window.blankLoadedMs > 0", { timeout: 60000 });
          blank.push(await page.evaluate(() => window.blankLoadedMs));
        }
        await context.close();
      }
    }
    const g = median(game), b = median(blank);
    console.log(`load to first frame (${label}): ${g.toFixed(0)} ms; blank page with the same files: ${b.toFixed(0)} ms; ratio ${(g / b).toFixed(2)} (goal 1.5)`);
    const at = (name) => {
      const xs = parts.map((p) => p[name]).filter((x) => x > 0);
      return xs.length ? median(xs).toFixed(0) : "?";
    };
    console.log(`  the game's load (${label}, medians in ms): its files in ${at("files")}, wasm compiled ${at("compiled")}, ` +
                `module ready ${at("moduleReady")}, storage read ${at("acquired")}, game started ${at("started")} ` +
                `(its start ${at("start")}), frame built ${at("frameBuilt")}, painted ${at("painted")}`);
  }
  if (loadOnly) return;

  // A first visit's bytes on the wire, the service worker's own fetches included.
  {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    server.reset();
    await page.goto(`${server.url}?seed=1`);
    await page.waitForFunction("window.vantorel && window.vantorel.firstFrameMs > 0", { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((r) => setTimeout(r, 500));
    const sent = server.sent();
    const wire = sent.reduce((n, s) => n + s.bytes, 0);
    const pictures = sent.filter((s) => s.path.startsWith("/art/")).reduce((n, s) => n + s.bytes, 0);
    console.log(`first visit on the wire: ${kb(wire - pictures)} without the pictures (goal 600 KB), ${kb(pictures)} of pictures`);
    await context.close();
  }

  // At rest: the named player's main screen, after its timers ran out, beside a blank page over the same time.
  const resting = async (url, setUp) => {
    const context = await chrome.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 760, deviceScaleFactor: 2 });
    await page.goto(url);
    await setUp(page);
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const t0 = await task(), w0 = Date.now();
    await new Promise((r) => setTimeout(r, 10000));
    const share = ((await task()) - t0) / ((Date.now() - w0) / 1000);
    await context.close();
    return share;
  };
  const restGame = await resting(`${server.url}?seed=1`, async (page) => {
    await page.waitForFunction("window.vantorel && window.vantorel.firstFrameMs > 0", { timeout: 30000 });
    for (const line of ["type PlayerNamePanel.textField Ann Lee", "call PlayerNamePanel.ChangeName"])
      await page.evaluate((l) => window.vantorel.console(l), line);
    await new Promise((r) => setTimeout(r, 12000)); // the month button's pause and the first notice run out
  });
  const restBlank = await resting(`${server.url}bench-blank.html`, async (page) => {
    await page.waitForFunction("window.blankLoadedMs > 0", { timeout: 30000 });
  });
  console.log(`resting main screen: ${(restGame * 100).toFixed(2)}% of the main thread; blank page: ${(restBlank * 100).toFixed(2)}% (goal 1%)`);

  const page = chrome.page;
  await page.goto(`${server.url}?seed=1&hold`);
  await page.waitForFunction("window.vantorel && window.vantorel.firstFrameMs > 0", { timeout: 30000 });
  await page.evaluate((m) => window.vantorel.timeMonths(m, false), 20); // warm up
  // The save goes to memory in the browser; natively to /dev/shm where there is one, so that the disk's flush
  // is not what is compared.
  const shm = existsSync("/dev/shm") ? ["/dev/shm"] : [];
  for (const save of [false, true]) {
    const wasm = [], native = [];
    for (let i = 0; i < runs; ++i) {
      wasm.push(await page.evaluate((m, s) => window.vantorel.timeMonths(m, s), months, save));
      const args = save ? [String(months), "--save", ...shm] : [String(months)];
      native.push(Number(execFileSync(timingBin, args, { encoding: "utf8" })));
    }
    if (wasm.some((t) => !(t > 0))) throw new Error("the wasm timing failed (see the page's console)");
    const w = median(wasm) / months, n = median(native) / months;
    const what = save ? "month advance and its save" : "month advance";
    console.log(`${what}: wasm ${(w * 1000).toFixed(1)} µs, native ${(n * 1000).toFixed(1)} µs; ratio ${(w / n).toFixed(2)} (goal 2)`);
  }
}
