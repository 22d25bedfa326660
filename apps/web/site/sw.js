// The game's service worker: keeps this version's files and answers from them first, so that after one
// visit the game starts without a network. A new version installs beside the old one and waits until the
// page, at a moment it chooses, asks it to take over; the old caches go when it does.
"use strict";

const VERSION = "VERSION"; // the build writes the content hash of this version here
const CACHE = `vantorel-${VERSION}`;
const PRECACHE = /*PRECACHE*/[];

self.addEventListener("install", (event) => {
  // Hashed names never change content: what the browser's HTTP cache holds is good, nothing goes on the wire
  // twice. The others (the page, the manifest, the pictures) are asked again, for this version's own copy.
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(PRECACHE.map((url) => new Request(url, { cache: /\.[0-9a-f]{10}\.[a-z0-9]+$/.test(url) ? "default" : "no-cache" })))
    )
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("vantorel-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every page address of the game (?seed=, ?hold) is the one page.
  const key = request.mode === "navigate" ? new URL("./", self.registration.scope).href : request;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: request.mode === "navigate" }).then((hit) => hit || fetch(request))
    )
  );
});
