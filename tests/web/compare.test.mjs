// The same screens drawn by the desktop's headless renderer (Dear ImGui, software) and by Chromium's canvas,
// both from the one draw list, compared pixel by pixel. The two rasterise glyphs and smooth edges differently,
// so a pixel may differ where text or a curved edge passes; anything else is a fault.
//
// Tolerance: a pixel "differs" when some channel is off by more than 64 (of 255). A differing pixel is put down
// to anti-aliasing when the other picture has a colour within 64 of it no more than one pixel away (edges and
// glyphs smoothed a little differently, or a glyph's ink a pixel over). At most 0.3% of the pixels may differ
// beyond that, and the mean difference over all channels must stay under 4. A screen against a different
// screen fails both by far (checked below, so the tolerance is known to catch a wrong picture).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { PNG } from "pngjs";
import { startServer, openBrowser, loadGame, run, painted, scratchDir, need, desktopBin, root } from "./harness.mjs";

const STRONG = 64;
const MAX_UNEXPLAINED_SHARE = 0.003;
const MAX_MEAN = 4;
const out = join(root, process.env.VANTOREL_WEB_BUILD_DIR || "build-web", "compare");

const NAME = ["type PlayerNamePanel.textField Ann Lee", "call PlayerNamePanel.ChangeName", "frame 0.1 210"];
const SCREENS = {
  main: NAME,
  income: [...NAME, "call GamePlay.IncomePanelOn", "frame 0.1 40"],
  jobs: [...NAME, "call GamePlay.JobsPanelOn", "frame 0.1 40"],
  bank: [...NAME, "call GamePlay.BankPanelOn", "frame 0.1 40"],
  // A shop list: the pictures of the atlas, drawn by both painters.
  cars: [...NAME, "call GamePlay.CarsPanelOn", "frame 0.1 40"],
  // The ad service's own showings draw through the scene like any panel.
  "house-ad": screenshotScript("house-ad.txt"),
};

function screenshotScript(name) {
  return readFileSync(join(root, "apps/desktop/screenshots", name), "utf8")
    .split("\n")
    .filter((line) => line.trim() && !line.startsWith("#"));
}

let server;
before(async () => {
  need(desktopBin, "the desktop game");
  server = await startServer();
  mkdirSync(out, { recursive: true });
});
after(() => server?.stop());

function desktopShot(name, lines) {
  const dir = scratchDir("vantorel-compare-");
  try {
    const script = join(dir, "script.txt");
    writeFileSync(script, lines.join("\n") + "\n");
    const file = join(out, `${name}-desktop.png`);
    const r = spawnSync(
      desktopBin,
      ["--headless", "--script", script, "--screenshot", file, "--seed", "1", "--data-dir", join(dir, "d"), "--config-dir", join(dir, "c")],
      { encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "dummy" }, timeout: 60000 }
    );
    assert.equal(r.status, 0, `the desktop screenshot failed: ${r.stderr}`);
    return PNG.sync.read(readFileSync(file));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function webShot(name, lines) {
  const chrome = await openBrowser();
  try {
    const page = chrome.page;
    await page.setViewport({ width: 800, height: 1522, deviceScaleFactor: 1 });
    // ?hold: only the console lines move the game's clock, as in the desktop's headless run.
    await loadGame(page, `${server.url}?seed=1&hold`);
    for (const line of lines) assert.equal(await run(page, line), "ok", line);
    // The pictures follow the first frame; every screen waits for them, as the desktop's screenshot has them.
    await page.waitForFunction(() => window.vantorelAtlas && window.vantorelAtlas.ready(), { timeout: 10000 });
    await painted(page, 3);
    const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
    const bytes = Buffer.from(url.slice(url.indexOf(",") + 1), "base64");
    writeFileSync(join(out, `${name}-web.png`), bytes);
    assert.deepEqual(chrome.errors, []);
    return PNG.sync.read(bytes);
  } finally {
    await chrome.close();
  }
}

function near(a, b, x, y) {
  const i = (y * a.width + x) * 4;
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
      const j = (ny * b.width + nx) * 4;
      if (Math.max(Math.abs(a.data[i] - b.data[j]), Math.abs(a.data[i + 1] - b.data[j + 1]), Math.abs(a.data[i + 2] - b.data[j + 2])) <= STRONG)
        return true;
    }
  }
  return false;
}

// Shares of pixels that differ and that differ beyond anti-aliasing, the mean difference, and a picture of
// where (grey: differs, red: beyond anti-aliasing).
function difference(a, b) {
  assert.equal(a.width, b.width, "widths");
  assert.equal(a.height, b.height, "heights");
  const diff = new PNG({ width: a.width, height: a.height });
  let strong = 0, unexplained = 0, sum = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      let d = 0;
      for (let c = 0; c < 3; ++c) {
        const e = Math.abs(a.data[i + c] - b.data[i + c]);
        sum += e;
        d = Math.max(d, e);
      }
      let beyond = false;
      if (d > STRONG) {
        strong++;
        beyond = !near(a, b, x, y) || !near(b, a, x, y);
        if (beyond) unexplained++;
      }
      diff.data[i] = beyond ? 255 : Math.min(255, d * 2);
      diff.data[i + 1] = diff.data[i + 2] = beyond ? 0 : Math.min(255, d * 2);
      diff.data[i + 3] = 255;
    }
  }
  const pixels = a.width * a.height;
  return { strongShare: strong / pixels, unexplainedShare: unexplained / pixels, mean: sum / (pixels * 3), diff };
}

const shots = {};
for (const [name, lines] of Object.entries(SCREENS)) {
  test(`the ${name} screen looks the same on the desktop and in Chromium`, { timeout: 120000 }, async () => {
    const desktop = desktopShot(name, lines);
    const web = await webShot(name, lines);
    shots[name] = desktop;
    const d = difference(desktop, web);
    writeFileSync(join(out, `${name}-diff.png`), PNG.sync.write(d.diff));
    const figures =
      `${(d.strongShare * 100).toFixed(2)}% of pixels differ by more than ${STRONG}, ` +
      `${(d.unexplainedShare * 100).toFixed(3)}% beyond anti-aliasing, mean difference ${d.mean.toFixed(2)}`;
    console.log(`${name}: ${figures}`);
    assert.ok(d.unexplainedShare <= MAX_UNEXPLAINED_SHARE && d.mean <= MAX_MEAN, `${name}: ${figures} (see ${out})`);
  });
}

test("the tolerance catches a different screen", () => {
  assert.ok(shots.main && shots.income, "the screens above were drawn");
  const d = difference(shots.main, shots.income);
  assert.ok(
    d.unexplainedShare > MAX_UNEXPLAINED_SHARE * 3 && d.mean > MAX_MEAN,
    `main against income: ${d.unexplainedShare} beyond anti-aliasing, mean ${d.mean}`
  );
});
