// The offline copy of the game: every file of one build cached under that build's version when the
// page is first opened, served from there afterwards; a new build (a new version here) fills a
// cache of its own and the old one is dropped once the new one is ready. Pages ask which build it
// is (its serial orders builds) to know when to move to it.
'use strict';
const VERSION = '@VERSION@';
const SERIAL = @SERIAL@;
const FILES = @FILES_JSON@;
const CACHE = `bottle-range-${VERSION}`;
const PAGE = new URL('./', self.location).href;
const NAVIGATION_WAIT_MS = 4000;  // a phone on a dead network is not left staring at a blank page

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('bottle-range-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page itself: the network's copy when it answers soon (a new build shows at once), else the
// copy installed with this version, which names exactly the files this cache holds.
async function page(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('slow network')), NAVIGATION_WAIT_MS)),
    ]);
    if (response.ok) return response;
    return (await cache.match(PAGE)) || response;
  } catch (error) {
    const cached = await cache.match(PAGE);
    if (cached) return cached;
    throw error;
  }
}

// Versioned files never change under one address: ours when we have it, else the network's.
async function file(request) {
  const cached = await caches.match(request);
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'build' && event.ports[0]) event.ports[0].postMessage({ version: VERSION, serial: SERIAL });
});
