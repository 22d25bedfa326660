// The web game in real headless Chromium, played as a phone player would: taps, the keyboard, the back key,
// a reload, the save file exported and imported.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, readdirSync, writeFileSync, existsSync, rmSync } from "node:fs";
import { join } from "node:path";
import {
  startServer,
  openBrowser,
  loadGame,
  tap,
  run,
  painted,
  scratchDir,
  need,
  saveToolBin,
} from "./harness.mjs";

const PHONE = { width: 390, height: 760, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
let server;

before(async () => {
  server = await startServer();
});
after(() => server?.stop());

async function waitForFile(dir, name, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (existsSync(join(dir, name)) && !readdirSync(dir).some((f) => f.endsWith(".crdownload"))) return join(dir, name);
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no ${name} was downloaded into ${dir} within ${ms} ms`);
}

test("a game is started, played, kept over a reload, exported and a damaged import refused", { timeout: 180000 }, async () => {
  need(saveToolBin, "the save tool");
  const chrome = await openBrowser();
  const downloads = scratchDir("vantorel-downloads-");
  try {
    const page = chrome.page;
    await page.setViewport(PHONE);
    await loadGame(page, `${server.url}?seed=7`);
    assert.deepEqual(chrome.errors, [], "the page loads with no error");

    // The name, typed on the keyboard the field brings up.
    await tap(page, "PlayerNamePanel.textField");
    assert.deepEqual(
      await page.evaluate(() => [document.activeElement.id, document.activeElement.inputMode]),
      ["keyboard", "text"],
      "tapping the name field brings up a text keyboard"
    );
    await page.keyboard.type("Ann Lee");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("e");
    await painted(page);
    assert.equal(await run(page, "text PlayerNamePanel.textField"), '"Ann Lee"');
    await tap(page, "PlayerNamePanel.ConfirmButton");
    assert.equal(await run(page, "get Player_Name"), '"Ann Lee"');
    assert.equal(await page.evaluate(() => document.activeElement.id), "", "the keyboard goes away");

    // A job: the list, the requirements, accept; Escape is the back key.
    await tap(page, "MainScreen.JobsButton");
    await tap(page, "JobsPanel.Job0");
    await tap(page, "JobsReqPanel.AcceptButton");
    assert.notEqual(await run(page, "get Current_Job"), "0", "the job is taken");
    for (let i = 0; i < 3 && (await run(page, "panels")) !== "[]"; ++i) {
      await page.keyboard.press("Escape");
      await painted(page, 2);
    }
    assert.equal(await run(page, "panels"), "[]", "Escape closes the panels");

    // A home; the browser's back gesture is the back key and the page stays.
    await tap(page, "MainScreen.HomeButton");
    await tap(page, "HomePanel.Home0.LiveButton");
    assert.notEqual(await run(page, "get Current_Home"), "0", "the home is taken");
    const url = page.url();
    for (let i = 0; i < 3 && (await run(page, "panels")) !== "[]"; ++i) {
      await page.evaluate(() => history.back());
      await painted(page, 3);
    }
    assert.equal(page.url(), url, "back stays on the page");
    assert.equal(await run(page, "panels"), "[]", "back closes the panels");

    // Clothes, from the shop: the last thing a month needs.
    await tap(page, "MainScreen.ShopButton");
    await tap(page, "ShopPanel.ClothesButton");
    await tap(page, "ClothesPanel.Clothes0");
    for (let i = 0; i < 4 && (await run(page, "panels")) !== "[]"; ++i) {
      await page.keyboard.press("Escape");
      await painted(page, 2);
    }

    // A month; the game saves, and the page syncs the save into the browser's storage.
    assert.equal(await run(page, "get Month"), "0");
    await run(page, "frame 1 6"); // the button waits out its pause after the last change
    await tap(page, "GamePlay.NextMonthButton");
    assert.equal(await run(page, "get Month"), "1", `a month passed (notices: ${await run(page, "notices")})`);
    const cash = await run(page, "get Cash_in_Hand");
    await painted(page, 3);
    await page.evaluate(() => window.vantorel.flush());

    // A reload resumes at that month.
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await run(page, "get Month"), "1", "the reloaded game resumes at that month");
    assert.equal(await run(page, "get Player_Name"), '"Ann Lee"');
    assert.equal(await run(page, "get Cash_in_Hand"), cash);

    // Export: a download of p_d.dat that the save tool reads as the game would.
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.click("#menu-button");
    await page.click("#export");
    const exported = await waitForFile(downloads, "p_d.dat", 15000);
    const check = spawnSync(saveToolBin, ["check", exported], { encoding: "utf8" });
    assert.equal(check.status, 0, `vantorel-save check: ${check.stdout}${check.stderr}`);
    assert.match(check.stdout, /^ok: /);
    const dump = JSON.parse(execFileSync(saveToolBin, ["dump", exported], { encoding: "utf8" }));
    assert.equal(dump.month ?? dump.Month, 1);

    // Import of a damaged file: refused with a message, and nothing changes.
    const original = readFileSync(exported);
    const damaged = Buffer.from(original.subarray(0, Math.floor(original.length / 2)));
    const damagedFile = join(downloads, "damaged.dat");
    writeFileSync(damagedFile, damaged);
    const before = await page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat")));
    await page.click("#menu-button");
    const input = await page.$("#import");
    await input.uploadFile(damagedFile);
    await page.waitForFunction(() => /Nothing was changed/.test(window.vantorel.lastMessage), { timeout: 10000 });
    assert.match(await page.$eval("#message", (m) => m.textContent), /not a saved game/);
    assert.equal(await run(page, "get Month"), "1", "the game goes on as it was");
    const afterImport = await page.evaluate(() => Array.from(window.vantorel.readFile("/persist/data/p_d.dat")));
    assert.deepEqual(afterImport, before, "the save file is untouched");

    // Import of a good file: the game starts again from it.
    await run(page, "frame 1 6");
    await tap(page, "GamePlay.NextMonthButton");
    assert.equal(await run(page, "get Month"), "2");
    await page.click("#menu-button");
    await input.uploadFile(exported);
    await page.waitForFunction(() => /was imported/.test(window.vantorel.lastMessage), { timeout: 10000 });
    assert.equal(await run(page, "get Month"), "1", "the imported save is the game now");

    assert.deepEqual(chrome.errors, [], "no error in the whole game");
  } finally {
    await chrome.close();
    rmSync(downloads, { recursive: true, force: true });
  }
});

test("a digits-only field brings up the numeric keyboard and keeps only digits", { timeout: 60000 }, async () => {
  const chrome = await openBrowser();
  try {
    const page = chrome.page;
    await page.setViewport(PHONE);
    await loadGame(page, `${server.url}?seed=3`);
    await run(page, "type PlayerNamePanel.textField Bo");
    await run(page, "call PlayerNamePanel.ChangeName");
    // The debt panel opens from a loan's row; the test shows it as that row would.
    assert.ok(await page.evaluate(() => window.vantorel.show("LiabilityDebtPanel")));
    await painted(page, 2);
    await tap(page, "LiabilityDebtPanel.field");
    assert.deepEqual(
      await page.evaluate(() => [document.activeElement.id, document.activeElement.inputMode]),
      ["keyboard", "numeric"]
    );
    await page.keyboard.type("12a3");
    await painted(page);
    assert.equal(await run(page, "text LiabilityDebtPanel.field"), '"123"');
    // Back first puts the keyboard away, then closes the panel.
    await page.keyboard.press("Escape");
    await painted(page, 2);
    assert.equal(await page.evaluate(() => document.activeElement.id), "");
    assert.notEqual(await run(page, "panels"), "[]");
    assert.deepEqual(chrome.errors, []);
  } finally {
    await chrome.close();
  }
});

test("lists scroll by drag and by wheel", { timeout: 60000 }, async () => {
  const chrome = await openBrowser();
  try {
    const page = chrome.page;
    await page.setViewport(PHONE);
    await loadGame(page, `${server.url}?seed=3`);
    await run(page, "type PlayerNamePanel.textField Bo");
    await run(page, "call PlayerNamePanel.ChangeName");
    // Work experience in every job makes the stats panel's list longer than its box.
    assert.equal(await run(page, `set Worked_Jobs [${new Array(45).fill(12).join(",")}]`), "ok");
    await run(page, "call GamePlay.StatsPanelOn");
    await run(page, "frame");
    await painted(page, 2);
    const list = await page.evaluate(() => window.vantorel.boxOf("StatsPanel.Jobs"));
    const rowY = async () => (await page.evaluate(() => window.vantorel.boxOf("StatsPanel.Jobs.Row0"))).y;
    const top = await rowY();

    // A finger drags the list up.
    const x = list.x + list.w / 2;
    await page.touchscreen.touchStart(x, list.y + list.h * 0.8);
    for (let i = 1; i <= 10; ++i) await page.touchscreen.touchMove(x, list.y + list.h * 0.8 - i * 25);
    await page.touchscreen.touchEnd();
    await painted(page, 2);
    const dragged = await rowY();
    assert.ok(dragged < top - 100, `a drag scrolls the list (row from ${top} to ${dragged})`);
    assert.equal(await run(page, "panels"), "[14]", "a drag presses nothing");

    // The wheel scrolls it back.
    await page.mouse.move(x, list.y + list.h / 2);
    await page.mouse.wheel({ deltaY: -2000 });
    await painted(page, 3);
    assert.ok((await rowY()) > dragged + 100, "the wheel scrolls the list");
    assert.deepEqual(chrome.errors, []);
  } finally {
    await chrome.close();
  }
});

test("a damaged settings file in the browser's storage does not stop the game", { timeout: 60000 }, async () => {
  const chrome = await openBrowser();
  try {
    const page = chrome.page;
    await page.setViewport(PHONE);
    await loadGame(page, `${server.url}?seed=3`);
    await page.evaluate(async () => {
      const FS = window.vantorel.module.FS;
      if (!FS.analyzePath("/persist/config").exists) FS.mkdir("/persist/config");
      FS.writeFile("/persist/config/settings.json", "{ not json");
      await window.vantorel.flush();
    });
    await page.reload({ waitUntil: "load" });
    await loadGame(page, page.url());
    assert.equal(await run(page, "shown PlayerNamePanel"), "true", "the game starts");
    assert.deepEqual(chrome.errors, []);
  } finally {
    await chrome.close();
  }
});

test("the pictures arrive after the first frame and add at most 250 KB on the wire", { timeout: 60000 }, async () => {
  const chrome = await openBrowser();
  try {
    const page = chrome.page;
    const fetched = new Map();
    page.on("response", async (r) => {
      const url = new URL(r.url());
      if (url.pathname.includes("/art/") || url.pathname.endsWith("/atlas.js")) {
        fetched.set(url.pathname, (await r.buffer().catch(() => Buffer.alloc(0))).length);
      }
    });
    await page.setViewport(PHONE);
    await loadGame(page, `${server.url}?seed=1`);
    await page.waitForFunction(() => window.vantorelAtlas.ready(), { timeout: 10000 });
    const { first, atlas } = await page.evaluate(() => ({
      first: window.vantorel.firstFrameMs,
      atlas: window.vantorelAtlas.loadedMs,
    }));
    assert.ok(atlas > first, `the atlas (${atlas} ms) came before the first frame (${first} ms)`);
    const bytes = [...fetched.values()].reduce((a, b) => a + b, 0);
    assert.ok(fetched.has("/art/atlas.png"), `fetched: ${[...fetched.keys()]}`);
    assert.ok(bytes <= 250 * 1024, `the pictures take ${bytes} bytes`);
    assert.deepEqual(chrome.errors, []);
  } finally {
    await chrome.close();
  }
});
