// Serves the built web game on this machine only, and prints the address. A file's precompressed copy
// (.br, then .gz) goes out as it is where the browser takes it; files with a content hash in their name are
// cached for good, the page, its manifest and its service worker revalidated on every load.
//   node tools/serve-web.mjs [--port N] [--dir build-web/site] [--log]   (--port 0 takes any free port)
//   --log prints one line per answer: "sent STATUS BYTES PATH" (the bytes on the wire, headers left out)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = resolve(option("--dir", "build-web/site"));
const port = Number(option("--port", "8080"));
const log = args.includes("--log");
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".ttf": "font/ttf",
  ".woff2": "font/woff2",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".data", ".cache", ".json", ".webmanifest", ".svg", ".ttf"]);
const gzipped = new Map(); // path -> { mtime, body }, for files the build did not precompress

async function fileInfo(file) {
  const info = await stat(file).catch(() => null);
  return info && info.isFile() ? info : null;
}

// The bytes to send for `file`: its .br or .gz copy where the browser takes one, otherwise gzipped here.
async function body(file, accepts) {
  const info = await fileInfo(file);
  if (!info) return null;
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!accepts.has(encoding)) continue;
    const packed = await fileInfo(file + suffix);
    if (packed && packed.mtimeMs >= info.mtimeMs) return { bytes: await readFile(file + suffix), info, encoding };
  }
  if (!accepts.has("gzip") || !compressible.has(extname(file))) return { bytes: await readFile(file), info, encoding: "" };
  const cached = gzipped.get(file);
  if (cached && cached.mtime === info.mtimeMs) return { bytes: cached.body, info, encoding: "gzip" };
  const bytes = gzipSync(await readFile(file), { level: 9 });
  gzipped.set(file, { mtime: info.mtimeMs, body: bytes });
  return { bytes, info, encoding: "gzip" };
}

const server = createServer(async (req, res) => {
  const sent = (status, bytes, path) => {
    if (log) console.log(`sent ${status} ${bytes} ${path}`);
  };
  try {
    const url = new URL(req.url, "http://localhost");
    let path = decodeURIComponent(url.pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end("forbidden\n");
      return;
    }
    const accepts = new Set((req.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]));
    const found = await body(file, accepts).catch(() => null);
    if (!found) {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
      sent(404, 10, path);
      return;
    }
    // A hashed name never changes content; anything else may change with the next build, and unchanged files
    // answer 304 so the browser keeps what it made of them.
    const hashed = /\.[0-9a-f]{10}\.[a-z0-9]+$/.test(file);
    const cacheControl = hashed ? "public, max-age=31536000, immutable" : "no-cache";
    const etag = `"${found.info.size.toString(16)}-${Math.trunc(found.info.mtimeMs).toString(16)}${found.encoding ? `-${found.encoding}` : ""}"`;
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, { etag, "cache-control": cacheControl }).end();
      sent(304, 0, path);
      return;
    }
    const headers = {
      "content-type": types[extname(file)] || "application/octet-stream",
      "content-length": found.bytes.length,
      "cache-control": cacheControl,
      vary: "accept-encoding",
      etag,
    };
    if (found.encoding) headers["content-encoding"] = found.encoding;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : found.bytes);
    sent(200, req.method === "HEAD" ? 0 : found.bytes.length, path);
  } catch (err) {
    res.writeHead(500, { "content-type": "text/plain" }).end(`${err}\n`);
  }
});
server.on("error", (err) => {
  console.error(`serve-web: ${err.message}`);
  process.exit(1);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`Vantorel on http://127.0.0.1:${server.address().port}/ (serving ${root}; Ctrl-C stops)`);
});
