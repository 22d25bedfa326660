// Where a first visit's time goes, for a look by hand (not a test, not a benchmark):
//   node tests/web/load-profile.mjs marks [RUNS]             the page's own marks and its files' resource timing, medians
//   node tests/web/load-profile.mjs cpu [RUNS [ROOT [DEPTH]]] sampled call tree under ROOT (a function's name; build
//                                                           the wasm with --profiling-funcs to see the core's names)
//   node tests/web/load-profile.mjs trace FILE [CATEGORIES] a Chromium trace of one load, for chrome://tracing or Perfetto
//   node tests/web/load-profile.mjs phases [RUNS]           a traced load cut into its parts: the files, the scripts,
//                                                           the wasm's compile, the runtime's start, the game's start,
//                                                           the first frame; the wasm compiled lazily in each, medians
// VANTOREL_WEB_SITE picks the site; VANTOREL_CHROMIUM_ARGS adds the browser's switches ("--js-flags=--liftoff-only").
import { readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServer, openBrowser, site } from "./harness.mjs";

const [what = "marks", a1, a2, a3] = process.argv.slice(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await startServer(site);
const chrome = await openBrowser();

async function firstVisit(before) {
  const context = await chrome.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 760, deviceScaleFactor: 2 });
  const cdp = await page.createCDPSession();
  if (before) await before(page, cdp);
  await page.goto(`${server.url}?seed=1`);
  await page.waitForFunction("window.vantorel && window.vantorel.firstFrameMs > 0", { timeout: 60000 });
  return { context, page, cdp };
}

try {
  if (what === "marks") {
    const all = {};
    for (let i = 0; i < (Number(a1) || 9); ++i) {
      const { context, page } = await firstVisit();
      const got = await page.evaluate(() => {
        const out = { ...window.vantorel.marks };
        for (const e of performance.getEntriesByType("resource")) out[`file ${e.name.replace(/^.*\//, "")}`] = e.responseEnd;
        return out;
      });
      for (const [k, v] of Object.entries(got)) (all[k] ||= []).push(v);
      await context.close();
    }
    const rows = Object.entries(all).map(([k, v]) => [k, median(v)]).sort((x, y) => x[1] - y[1]);
    for (const [k, v] of rows) console.log(`${v.toFixed(1).padStart(8)}  ${k}`);
  } else if (what === "cpu") {
    const runs = Number(a1) || 5, root = a2 || "Module._vt_start", depth = Number(a3) || 5;
    const tree = { name: root, ms: 0, kids: new Map() };
    for (let i = 0; i < runs; ++i) {
      const { context, cdp } = await firstVisit(async (page, c) => {
        await c.send("Profiler.enable");
        await c.send("Profiler.setSamplingInterval", { interval: 50 });
        await c.send("Profiler.start");
      });
      const { profile } = await cdp.send("Profiler.stop");
      const byId = new Map(profile.nodes.map((n) => [n.id, n]));
      const parent = new Map();
      for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
      profile.samples.forEach((id, s) => {
        const ms = (profile.timeDeltas[s + 1] ?? 0) / 1000;
        const chain = [];
        for (let at = id; at !== undefined; at = parent.get(at)) chain.unshift(byId.get(at).callFrame.functionName || "(anonymous)");
        const from = chain.indexOf(root);
        if (from < 0) return;
        let node = tree;
        node.ms += ms;
        for (const f of chain.slice(from + 1, from + 1 + depth)) {
          if (!node.kids.has(f)) node.kids.set(f, { name: f, ms: 0, kids: new Map() });
          node = node.kids.get(f);
          node.ms += ms;
        }
      });
      await context.close();
    }
    const show = (node, d) => {
      if (node.ms / runs < 0.3) return;
      console.log(`${"  ".repeat(d)}${(node.ms / runs).toFixed(2)} ms  ${node.name}`);
      for (const k of [...node.kids.values()].sort((x, y) => y.ms - x.ms)) show(k, d + 1);
    };
    show(tree, 0);
  } else if (what === "trace") {
    if (!a1) throw new Error("trace needs a file to write");
    const { context, page } = await firstVisit((p) =>
      p.tracing.start({ path: a1, categories: a2 ? a2.split(",") : ["devtools.timeline", "blink.user_timing", "loading", "v8", "v8.wasm", "disabled-by-default-v8.compile"] })
    );
    await page.tracing.stop();
    console.log(JSON.stringify(await page.evaluate(() => window.vantorel.marks)));
    await context.close();
  } else if (what === "phases") {
    const rows = {};
    const add = (k, v) => (rows[k] ||= []).push(v);
    for (let i = 0; i < (Number(a1) || 5); ++i) {
      const path = join(tmpdir(), `vantorel-phases-${process.pid}.json`);
      const { context, page } = await firstVisit((p) =>
        p.tracing.start({ path, categories: ["devtools.timeline", "blink.user_timing", "loading", "v8", "v8.wasm"] })
      );
      await page.tracing.stop();
      const { marks, files } = await page.evaluate(() => ({
        marks: window.vantorel.marks,
        // The files the first frame waits for (the page's icon is no part of it).
        files: Math.max(...performance.getEntriesByType("resource")
          .filter((e) => e.startTime < window.vantorel.marks.firstFrame && !/\/icons\//.test(e.name))
          .map((e) => e.responseEnd)),
      }));
      await context.close();
      const all = JSON.parse(readFileSync(path, "utf8"));
      rmSync(path);
      const events = all.traceEvents || all;
      // The page's own renderer and its main thread; its time origin is its last navigation's start.
      const own = events.find((e) => e.name === "EvaluateScript" && JSON.stringify(e.args).includes("page."));
      const main = events.filter((e) => e.pid === own.pid && e.tid === own.tid);
      const origin = Math.max(...main.filter((e) => e.name === "navigationStart").map((e) => e.ts));
      const at = (e) => (e.ts - origin) / 1000;
      const within = (name, from, to) => main.filter((e) => e.name === name && e.ph === "X" && at(e) >= from && at(e) < to);
      const ms = (list) => list.reduce((sum, e) => sum + e.dur, 0) / 1000;
      const scripts = main.filter((e) => e.name === "EvaluateScript" && e.ph === "X" && at(e) < marks.firstFrame);
      add("files in (resource timing)", files);
      add("scripts evaluated on the page's thread (ms)", ms(scripts));
      add("wasm compiled", marks.compiled);
      add("instantiated", marks.instantiated);
      add("runtime ready (constructors, file system, content package)", marks.moduleReady);
      add("storage read", marks.storageRead || marks.acquired);
      add("game start (ms)", marks.started - marks.storage);
      add("  its lazy wasm compiles (count)", within("wasm.CompileLazy", marks.storage, marks.started).length);
      add("  the time they took (ms)", ms(within("wasm.CompileLazy", marks.storage, marks.started)));
      add("first frame's build (ms)", marks.frameBuilt - marks.frameStart);
      add("  its lazy wasm compiles (count) ", within("wasm.CompileLazy", marks.frameStart, marks.frameBuilt).length);
      add("  the time they took (ms) ", ms(within("wasm.CompileLazy", marks.frameStart, marks.frameBuilt)));
      add("paint (ms)", marks.painted - marks.frameBuilt);
      add("first frame", marks.firstFrame);
    }
    for (const [k, v] of Object.entries(rows)) console.log(`${median(v).toFixed(1).padStart(8)}  ${k}`);
  } else {
    throw new Error(`no such look: ${what} (marks, cpu, trace or phases)`);
  }
} finally {
  await chrome.close();
  server.stop();
}
