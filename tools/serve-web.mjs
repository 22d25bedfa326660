// Serves the built web game on this machine only, gzipped where the browser takes it, and prints the address.
//   node tools/serve-web.mjs [--port N] [--dir build-web/site]      (--port 0 takes any free port)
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
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".ttf": "font/ttf",
  ".png": "image/png",
  ".json": "application/json",
};
const gzipped = new Map(); // path -> { mtime, body }

async function body(file, gzip) {
  const info = await stat(file);
  if (!info.isFile()) return null;
  if (!gzip) return { bytes: await readFile(file), info };
  const cached = gzipped.get(file);
  if (cached && cached.mtime === info.mtimeMs) return { bytes: cached.body, info };
  const bytes = gzipSync(await readFile(file), { level: 9 });
  gzipped.set(file, { mtime: info.mtimeMs, body: bytes });
  return { bytes, info };
}

const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, "http://localhost");
    let path = decodeURIComponent(url.pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end("forbidden\n");
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    const found = await body(file, gzip).catch(() => null);
    if (!found) {
      res.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
      return;
    }
    // Revalidated on every load, so a new build shows at once; unchanged files answer 304 and the browser keeps
    // what it made of them (its compiled wasm among it).
    const etag = `"${found.info.size.toString(16)}-${Math.trunc(found.info.mtimeMs).toString(16)}${gzip ? "-gz" : ""}"`;
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, { etag, "cache-control": "no-cache" }).end();
      return;
    }
    const headers = {
      "content-type": types[extname(file)] || "application/octet-stream",
      "content-length": found.bytes.length,
      "cache-control": "no-cache",
      etag,
    };
    if (gzip) headers["content-encoding"] = "gzip";
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : found.bytes);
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
