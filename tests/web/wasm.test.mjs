// The core built to WebAssembly behaves as the native build does, and stays small enough for a phone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { root, site, need, scratchDir, buildDir } from "./harness.mjs";

const wasmBuild = join(root, process.env.VANTOREL_WEB_BUILD_DIR || "build-web", "wasm");

test("the regression ledger replays byte for byte in wasm", { timeout: 120000 }, () => {
  const consoleJs = join(wasmBuild, "vantorel-console-node.js");
  need(consoleJs, "the wasm console");
  const dir = scratchDir("vantorel-ledger-");
  try {
    const r = spawnSync(
      process.execPath,
      ["--no-experimental-fetch", consoleJs, "--seed", "7", "--data-dir", join(dir, "d"), "--config-dir", join(dir, "c"),
       "--content", join(root, "content")],
      { input: readFileSync(join(root, "tests/data/ledger/script.txt")), encoding: "utf8", maxBuffer: 1 << 26, timeout: 100000 }
    );
    assert.equal(r.status, 0, r.stderr);
    const got = r.stdout.split("\n");
    const want = readFileSync(join(root, "tests/data/ledger/expected.txt"), "utf8").split("\n");
    const first = want.findIndex((line, i) => got[i] !== line);
    assert.equal(first, -1, `line ${first + 1}: wasm printed ${JSON.stringify(got[first])}, native ${JSON.stringify(want[first])}`);
    assert.equal(got.length, want.length);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("numbers are written and read in wasm exactly as natively", { timeout: 120000 }, () => {
  const wasmJs = join(wasmBuild, "charconv-parity-node.js");
  const nativeBin = join(buildDir, "apps/web/charconv-parity");
  need(wasmJs, "the wasm charconv check");
  need(nativeBin, "the native charconv check");
  const options = { encoding: "utf8", maxBuffer: 1 << 27, timeout: 100000 };
  const wasm = spawnSync(process.execPath, ["--no-experimental-fetch", wasmJs], options);
  const native = spawnSync(nativeBin, [], options);
  assert.equal(wasm.status, 0, wasm.stderr);
  assert.equal(native.status, 0, native.stderr);
  const got = wasm.stdout.split("\n");
  const want = native.stdout.split("\n");
  assert.ok(want.length > 100000, `${want.length} lines`);
  const first = want.findIndex((line, i) => got[i] !== line);
  assert.equal(first, -1, `line ${first + 1}: wasm ${JSON.stringify(got[first])}, native ${JSON.stringify(want[first])}`);
});

test("a write in the page's memory leaves the new bytes or, failing, the old file, and never a temporary", { timeout: 60000 }, () => {
  const checkJs = join(wasmBuild, "memfs-files-check-node.js");
  need(checkJs, "the wasm file-layer check");
  const r = spawnSync(process.execPath, ["--no-experimental-fetch", checkJs], { encoding: "utf8", timeout: 50000 });
  assert.equal(r.status, 0, r.stdout + r.stderr);
  assert.match(r.stdout, /^\d+ passed, 0 failed$/m);
});

test("the wasm and the scripts take at most 1.5 MB gzipped", () => {
  need(join(site, "files.json"), "the web build");
  // The built names carry content hashes: files.json maps the plain names to them.
  const { files } = JSON.parse(readFileSync(join(site, "files.json"), "utf8"));
  let total = gzipSync(readFileSync(join(site, "index.html")), { level: 9 }).length;
  for (const f of ["vantorel.wasm", "vantorel.js", "page.js", "access.js", "app.js"]) {
    total += gzipSync(readFileSync(join(site, files[f])), { level: 9 }).length;
  }
  assert.ok(total <= 1.5 * 1024 * 1024, `${total} bytes`);
});
