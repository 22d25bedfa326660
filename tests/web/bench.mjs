// Sizes and times of the web game, each beside its reference in the same run (this machine is shared and
// noisy: the ratios are what to read):
//   - the wasm and scripts gzipped, against the goal of 1.5 MB;
//   - page load to first frame in headless Chromium, against a blank page that fetches the same files;
//   - a month advance in wasm (in Chromium), against the same code built natively.
//   node tests/web/bench.mjs [--runs N]
import { copyFileSync, existsSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { execFileSync } from "node:child_process";
import { startServer, openBrowser, site, need, timingBin } from "./harness.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 7;
const months = 300;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

need(timingBin, "the native month timing");
const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
const raw = (f) => statSync(join(site, f)).size;
const code = ["vantorel.wasm", "vantorel.js", "page.js", "index.html"];
let codeGz = 0;
for (const f of code) {
  codeGz += gz(f);
  console.log(`size ${f}: ${kb(raw(f))}, gzipped ${kb(gz(f))}`);
}
for (const f of ["vantorel.data", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"]) {
  console.log(`size ${f}: ${kb(raw(f))}, gzipped ${kb(gz(f))}`);
}
console.log(`size wasm and scripts gzipped: ${(codeGz / 1048576).toFixed(2)} MB (goal 1.5 MB)`);
// The pictures come after the first frame: the atlas image and its script (the index rides in vantorel.data).
const art = raw("art/atlas.png") + gz("atlas.js");
console.log(`size pictures on the wire: ${kb(art)} (budget 250 KB)`);

copyFileSync(new URL("./blank.html", import.meta.url), join(site, "bench-blank.html"));
const server = await startServer();
const chrome = await openBrowser();
try {
  const game = [], blank = [];
  for (let i = 0; i < runs; ++i) {
    for (const which of ["game", "blank"]) {
      // A new context each time: empty storage and cache, as a first visit.
      const context = await chrome.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 390, height: 760, deviceScaleFactor: 2 });
      if (which === "game") {
        await page.goto(`${server.url}?seed=1`);
        await page.waitForFunction("window.vantorel && window.vantorel.firstFrameMs > 0", { timeout: 30000 });
        game.push(await page.evaluate(() => window.vantorel.firstFrameMs));
      } else {
        await page.goto(`${server.url}bench-blank.html`);
        await page.waitForFunction("window.blankLoadedMs > 0", { timeout: 30000 });
        blank.push(await page.evaluate(() => window.blankLoadedMs));
      }
      await context.close();
    }
  }
  const g = median(game), b = median(blank);
  console.log(`load to first frame: ${g.toFixed(0)} ms; blank page with the same files: ${b.toFixed(0)} ms; ratio ${(g / b).toFixed(2)} (goal 1.5)`);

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
} finally {
  await chrome.close();
  server.stop();
}
