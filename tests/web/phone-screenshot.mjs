// Writes docs/web-phone.png: the game in a phone-sized headless Chromium, a job, a home and clothes taken by
// taps and a month played.
//   node tests/web/phone-screenshot.mjs [OUT.png]
import { join } from "node:path";
import { startServer, openBrowser, loadGame, tap, run, painted, root } from "./harness.mjs";

const out = process.argv[2] || join(root, "docs/web-phone.png");
const server = await startServer();
const chrome = await openBrowser();
try {
  const page = chrome.page;
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await loadGame(page, `${server.url}?seed=1`);
  await tap(page, "PlayerNamePanel.textField");
  await page.keyboard.type("Ann Lee");
  await tap(page, "PlayerNamePanel.ConfirmButton");
  for (const id of ["MainScreen.JobsButton", "JobsPanel.Job0", "JobsReqPanel.AcceptButton"]) await tap(page, id);
  await run(page, "call GamePlay.AllPanelsOff");
  for (const id of ["MainScreen.HomeButton", "HomePanel.Home0.LiveButton"]) await tap(page, id);
  await run(page, "call GamePlay.AllPanelsOff");
  for (const id of ["MainScreen.ShopButton", "ShopPanel.ClothesButton", "ClothesPanel.Clothes0"]) await tap(page, id);
  await run(page, "call GamePlay.AllPanelsOff");
  await run(page, "frame 1 6");
  await tap(page, "GamePlay.NextMonthButton");
  await run(page, "frame 0.1 60"); // the month's notice has run out
  await page.waitForFunction(() => window.vantorelAtlas.ready(), { timeout: 10000 }); // the icons
  // The page's own one-time messages (storage) have gone, as a player sees the screen a few seconds on.
  await page.waitForFunction(() => document.getElementById("message").hidden, { timeout: 20000 });
  await painted(page, 3);
  await page.screenshot({ path: out });
  console.log(`${out}: month ${await run(page, "get Month")}`);
} finally {
  await chrome.close();
  server.stop();
}
