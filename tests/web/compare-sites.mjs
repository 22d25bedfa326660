// Before and after in one run: each site's first frame beside its own blank page (bench.mjs's reference), the
// sites' runs interleaved. --phone: on bench.mjs's phone network.
//   node tests/web/compare-sites.mjs [--phone] RUNS SITE...
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { startServer, openBrowser } from "./harness.mjs";
const args = process.argv.slice(2).filter((a) => a !== "--phone");
const phone = process.argv.includes("--phone")
  ? { offline: false, latency: 170, downloadThroughput: (9 * 1024 * 1024) / 8, uploadThroughput: (1.5 * 1024 * 1024) / 8 }
  : null;
const runs = Number(args[0]);
const sites = args.slice(1);
const first = ["vantorel.js", "access.js", "app.js", "atlas.js", "page.js", "vantorel.wasm", "vantorel.data",
               "layout.cache", "fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2"];
for (const s of sites) {
  const built = JSON.parse(readFileSync(join(s, "files.json"), "utf8")).files;
  writeFileSync(join(s, "bench-blank.html"), readFileSync(new URL("./blank.html", import.meta.url), "utf8")
    .replace("/*FILES*/[]", JSON.stringify(first.map((f) => built[f]).filter(Boolean))));
}
const servers = await Promise.all(sites.map((s) => startServer(s)));
const chrome = await openBrowser();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const res = sites.map(() => ({ game: [], blank: [], start: [], ratio: [] }));
const load = async (url, ready, value) => {
  const context = await chrome.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 760, deviceScaleFactor: 2 });
  if (phone) await (await page.createCDPSession()).send("Network.emulateNetworkConditions", phone);
  await page.goto(url);
  await page.waitForFunction(ready, { timeout: 60000 });
  const v = await page.evaluate(value);
  await context.close();
  return v;
};
for (let i = 0; i < runs; ++i) {
  for (let k = 0; k < sites.length; ++k) {
    const g = await load(`${servers[k].url}?seed=1`, "window.vantorel && window.vantorel.firstFrameMs > 0",
                         () => [window.vantorel.firstFrameMs, window.vantorel.marks.started - window.vantorel.marks.module]);
    const b = await load(`${servers[k].url}bench-blank.html`, "window.blankLoadedMs > 0", () => window.blankLoadedMs);
    res[k].game.push(g[0]); res[k].start.push(g[1]); res[k].blank.push(b); res[k].ratio.push(g[0] / b);
  }
}
for (let k = 0; k < sites.length; ++k) {
  const r = res[k];
  console.log(`${sites[k].slice(-36).padEnd(36)} game ${median(r.game).toFixed(1)} ms, blank ${median(r.blank).toFixed(1)} ms, ` +
              `ratio of medians ${(median(r.game) / median(r.blank)).toFixed(2)}, median ratio ${median(r.ratio).toFixed(2)}, start ${median(r.start).toFixed(1)}`);
}
await chrome.close(); for (const s of servers) s.stop();
