// Turns the copied web build into the versioned, installable site: font subsets (WOFF2) of the glyphs the game
// uses, the app's icons, content-hashed file names, the manifest, the service worker with its file list, and
// precompressed .br/.gz copies the server hands out as they are.
// The layout cache of the first start comes from the wasm build's vantorel-layout-cache-node.
//   node tools/make-web-site.mjs SITE_DIR [WASM_BUILD_DIR]
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const site = resolve(process.argv[2] || "build-web/site");
const wasmBuild = resolve(process.argv[3] || join(site, "../wasm"));
const BACKGROUND = "#04070b";
const fail = (text) => {
  console.error(`make-web-site: ${text}`);
  process.exit(1);
};

// ---- fonts: DejaVu Sans cut down to what the game can show ----
// Every character of the content and the code's own texts, and the Latin letters a player's name may hold;
// anything else the browser draws from a fallback font, measured with it too.
function glyphs() {
  const chars = new Set();
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (/\.(json|cpp|h|def)$/.test(entry.name)) for (const ch of readFileSync(path, "utf8")) chars.add(ch);
    }
  };
  for (const dir of ["content", "src", "apps/common"]) walk(join(root, dir));
  for (let c = 0x20; c <= 0x7e; ++c) chars.add(String.fromCodePoint(c));
  for (let c = 0xa0; c <= 0x17f; ++c) chars.add(String.fromCodePoint(c));
  for (const c of "‐‑–—‘’‚“”„•…‰′″€−√∞≈≠≤≥▲▼◀▶✓✔✕✖") chars.add(c);
  // The page's own (its menu's button): a glyph missing here sends the page's first layout to the system's fonts.
  chars.add("\u22ee");
  return [...chars].filter((ch) => ch.codePointAt(0) >= 0x20).join("");
}
function subsetFonts() {
  const scratch = mkdtempSync(join(tmpdir(), "vantorel-fonts-"));
  const text = join(scratch, "glyphs.txt");
  writeFileSync(text, glyphs());
  const out = {};
  for (const [name, file] of [["regular", "DejaVuSans.ttf"], ["bold", "DejaVuSans-Bold.ttf"]]) {
    const target = join(site, "fonts", file.replace(/\.ttf$/, ".woff2"));
    try {
      execFileSync("pyftsubset", [
        `/usr/share/fonts/truetype/dejavu/${file}`,
        `--text-file=${text}`,
        "--flavor=woff2",
        "--layout-features=*",
        "--name-IDs=*",
        `--output-file=${target}`,
      ]);
    } catch (err) {
      fail(`pyftsubset failed on ${file} (Debian's fonttools and python3-brotli): ${err.message}`);
    }
    out[name] = target;
  }
  rmSync(scratch, { recursive: true, force: true });
  return out;
}

// ---- icons: 192 and 512 pixels, plain and maskable (the art inside the safe circle, on the background) ----
function icons() {
  const svg = readFileSync(join(root, "data/icons/vantorel.svg"), "utf8");
  const inner = svg.replace(/^[\s\S]*?<svg[^>]*>/, "").replace(/<\/svg>\s*$/, "");
  const maskable =
    `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">` +
    `<rect width="512" height="512" fill="${BACKGROUND}"/>` +
    `<svg x="64" y="64" width="384" height="384" viewBox="0 0 512 512">${inner}</svg></svg>`;
  const scratch = mkdtempSync(join(tmpdir(), "vantorel-icons-"));
  writeFileSync(join(scratch, "maskable.svg"), maskable);
  const made = [];
  for (const [source, kind] of [[join(root, "data/icons/vantorel.svg"), "any"], [join(scratch, "maskable.svg"), "maskable"]]) {
    for (const px of [192, 512]) {
      const file = join(site, "icons", `${kind === "any" ? "icon" : "maskable"}-${px}.png`);
      try {
        execFileSync("rsvg-convert", ["-w", String(px), "-h", String(px), "-o", file, source]);
      } catch (err) {
        fail(`rsvg-convert failed (Debian's librsvg2-bin): ${err.message}`);
      }
      made.push({ file, px, purpose: kind });
    }
  }
  rmSync(scratch, { recursive: true, force: true });
  return made;
}

// ---- content hashes ----
const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 10);
function hashName(file) {
  const name = file.replace(/(\.[a-z0-9]+)$/, `.${hashOf(readFileSync(file))}$1`);
  renameSync(file, name);
  return name;
}
const url = (file) => relative(site, file).split("\\").join("/");

// ---- the layout as the game's cache holds it, built by the game's own code in wasm ----
function layoutCache() {
  let hex;
  try {
    hex = execFileSync(process.execPath, ["--no-experimental-fetch", join(wasmBuild, "vantorel-layout-cache-node.js")], {
      encoding: "utf8",
      maxBuffer: 1 << 28,
    }).trim();
  } catch (err) {
    fail(`the layout cache could not be made: ${err.message}`);
  }
  writeFileSync(join(site, "layout.cache"), Buffer.from(hex, "hex"));
}

execFileSync("mkdir", ["-p", join(site, "fonts"), join(site, "icons")]);
layoutCache();
const fonts = subsetFonts();
const iconFiles = icons();

// The scripts the page's head runs before anything else: written into the page itself (see below).
const inlined = ["storage.js", "boot.js"];
const files = {}; // plain name -> hashed name, as the page asks for them
const sizes = {}; // hashed name -> bytes
const hashed = [
  "vantorel.js",
  "vantorel.wasm",
  "vantorel.data",
  "layout.cache",
  ...readdirSync(site).filter((f) => f.endsWith(".js") && !["vantorel.js", "sw.js", ...inlined].includes(f)),
  url(fonts.regular),
  url(fonts.bold),
  ...iconFiles.map((i) => url(i.file)),
];
for (const plain of hashed) {
  const name = url(hashName(join(site, plain)));
  files[plain] = name;
  sizes[name] = statSync(join(site, name)).size;
}

// The manifest: not hashed (its address is the app's), revalidated like the page.
const manifest = {
  id: "./",
  name: "Vantorel",
  short_name: "Vantorel",
  description: "Live a life one month at a time: jobs, courses, a home, a bank, shares and a taxi business.",
  start_url: "./",
  scope: "./",
  display: "standalone",
  orientation: "portrait",
  theme_color: BACKGROUND,
  background_color: BACKGROUND,
  icons: iconFiles.map((i) => ({ src: files[url(i.file)], sizes: `${i.px}x${i.px}`, type: "image/png", purpose: i.purpose })),
};
writeFileSync(join(site, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// The page: hashed names in, and the list the page's loader reads.
let html = readFileSync(join(site, "index.html"), "utf8");
for (const [plain, name] of Object.entries(files)) html = html.split(`"${plain}"`).join(`"${name}"`).split(`(${plain})`).join(`(${name})`);
html = html.replace("/*FILES*/{}", JSON.stringify({ files, sizes }));
if (html.includes("/*FILES*/")) fail("index.html has no /*FILES*/{} for the file list");
// The downloads' starter and the storage it asks go into the page itself (after the names above: it asks by
// plain name), so that they start as the page's head is read, with no script file to wait for first.
for (const script of inlined) {
  const tag = `<script src="${script}"></script>`;
  if (!html.includes(tag)) fail(`index.html has no ${tag}`);
  const text = readFileSync(join(site, script), "utf8");
  if (text.includes("</script")) fail(`${script} cannot go into the page: it holds "</script"`);
  html = html.replace(tag, () => `<script>\n${text}</script>`);
  rmSync(join(site, script));
}
writeFileSync(join(site, "index.html"), html);

// The service worker: this version's name and every file it keeps.
// The pictures keep their plain name (the page asks for art/atlas.png once the first frame is up).
const pictures = ["art/atlas.png"].filter((f) => { try { return statSync(join(site, f)).isFile(); } catch { return false; } });
const precache = ["./", "manifest.webmanifest", ...Object.values(files), ...pictures];
const version = hashOf(Buffer.from(html + JSON.stringify(precache)));
let sw = readFileSync(join(site, "sw.js"), "utf8");
sw = sw.replace('"VERSION"', JSON.stringify(version)).replace("/*PRECACHE*/[]", JSON.stringify(precache));
writeFileSync(join(site, "sw.js"), sw);
writeFileSync(join(site, "files.json"), JSON.stringify({ version, files, sizes, precache }, null, 2) + "\n");

// Precompressed copies where they are smaller; pictures and WOFF2 are compressed already.
let wire = 0;
for (const file of [...Object.values(files), "index.html", "sw.js", "manifest.webmanifest", "files.json"]) {
  if (/\.(png|woff2)$/.test(file)) continue;
  const path = join(site, file);
  const bytes = readFileSync(path);
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  const gz = gzipSync(bytes, { level: 9 });
  if (br.length < bytes.length) writeFileSync(`${path}.br`, br);
  if (gz.length < bytes.length) writeFileSync(`${path}.gz`, gz);
  wire += Math.min(bytes.length, br.length);
}
console.log(`web site: version ${version}, ${Object.keys(files).length} hashed files, code and content ${(wire / 1024).toFixed(0)} KB brotli`);
