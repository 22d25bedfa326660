// What the browser tests share: the built files, the local server, headless Chromium with a fresh profile,
// and taps on the game's elements by id.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const buildDir = resolve(root, process.env.VANTOREL_BUILD_DIR || "build");
export const site = resolve(root, process.env.VANTOREL_WEB_SITE || "build-web/site");
export const desktopBin = join(buildDir, "apps/desktop/vantorel");
export const saveToolBin = join(buildDir, "apps/save-tool/vantorel-save");
export const timingBin = join(buildDir, "apps/web/vantorel-month-timing");

export function need(file, what) {
  if (!existsSync(file)) throw new Error(`${what} is missing: ${file} (build it first: tools/test.sh, tools/build-web.sh)`);
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set CHROMIUM)");
}

export function scratchDir(prefix) {
  return mkdtempSync(join(tmpdir(), prefix));
}

// The server of tools/serve-web.mjs on a free port; resolves to { url, stop }.
export function startServer(dir = site, { log = false } = {}) {
  need(join(dir, "files.json"), "the web build");
  return new Promise((resolvePromise, reject) => {
    const child = spawn(process.execPath, [join(root, "tools/serve-web.mjs"), "--port", "0", "--dir", dir, ...(log ? ["--log"] : [])], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    // The server goes when the test process goes, however that ends.
    const stop = () => child.kill();
    process.once("exit", stop);
    let out = "";
    // With `log`, the bytes of every answer: sent() gives them, reset() forgets them.
    let sent = [];
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`the web server did not start within 10 s: ${out}`));
    }, 10000);
    let resolved = false;
    let partial = "";
    child.stdout.on("data", (chunk) => {
      if (resolved) {
        partial += chunk;
        const lines = partial.split("\n");
        partial = lines.pop();
        for (const line of lines) {
          const m = line.match(/^sent (\d+) (\d+) (.*)$/);
          if (m) sent.push({ status: Number(m[1]), bytes: Number(m[2]), path: m[3] });
        }
        return;
      }
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) {
        resolved = true;
        partial = out.slice(out.indexOf(m[0])).split("\n").slice(1).join("\n");
        clearTimeout(timer);
        resolvePromise({ url: m[0], stop, sent: () => sent, reset: () => (sent = []) });
      }
    });
    child.stderr.on("data", (chunk) => (out += chunk));
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`the web server ended (${code}): ${out}`));
    });
  });
}

// Chromium with a new, empty profile: nothing in its storage. `errors` gathers every console error, page
// error and failed request.
export async function openBrowser() {
  const profile = scratchDir("vantorel-chromium-");
  const args = [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Extra switches for a look at the browser's own choices (VANTOREL_CHROMIUM_ARGS="--js-flags=..."), never in a test.
  if (process.env.VANTOREL_CHROMIUM_ARGS) args.push(...process.env.VANTOREL_CHROMIUM_ARGS.split(" ").filter(Boolean));
  // Chromium will not start as root inside its sandbox.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    protocolTimeout: 60000,
  });
  const errors = [];
  const watch = (page) => {
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(`console: ${m.text()}`);
    });
    page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
    page.on("requestfailed", (r) => errors.push(`request: ${r.url()} ${r.failure()?.errorText}`));
    page.on("response", (r) => {
      if (r.status() >= 400) errors.push(`response: ${r.status()} ${r.url()}`);
    });
  };
  const page = await browser.newPage();
  watch(page);
  return {
    browser,
    page,
    errors,
    profile,
    async newPage() {
      const p = await browser.newPage();
      watch(p);
      return p;
    },
    async close() {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Loads the game and waits for its first painted frame.
export async function loadGame(page, url) {
  await page.goto(url, { waitUntil: "load", timeout: 30000 });
  await page
    .waitForFunction("window.vantorel && (window.vantorel.firstFrameMs > 0 || window.vantorel.error)", {
      timeout: 30000,
    })
    .catch(() => {
      throw new Error("the game painted no frame within 30 s");
    });
  const error = await page.evaluate(() => window.vantorel.error);
  if (error) throw new Error(`the game did not start: ${error}`);
}

// Waits until the page has built `count` more frames (asked for at once: a resting page makes none).
export async function painted(page, count = 1) {
  await page.evaluate((n) => window.vantorel.framesDone(n), count + 1);
}

export async function run(page, line) {
  return page.evaluate((l) => window.vantorel.console(l), line);
}

// A finger's tap on the middle of the element with this id, as drawn now.
export async function tap(page, id) {
  const box = await page.evaluate((i) => window.vantorel.boxOf(i), id);
  if (!(box.w > 0 && box.h > 0)) throw new Error(`${id} is not on the screen`);
  await page.touchscreen.tap(box.x + box.w / 2, box.y + box.h / 2);
  await painted(page, 2);
}
