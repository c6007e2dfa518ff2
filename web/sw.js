// The page's service worker: it keeps every file of one build of the game in a cache named after that
// build and answers the page from it, so the game starts and plays with no network after one visit.
//
// One build at a time, never a mix: scripts/web.sh writes the build's name and each file's SHA-256
// below. A new build (a changed sw.js) is fetched whole and checked file by file before it is cached;
// a file that does not match (the server changed it meanwhile) fails the install, and the old build
// goes on. The new build takes over when no page of the old one is open, or when a page asks it to
// before the game loads (index.html); the caches of older builds are then deleted.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;  // [{ "url": "reefbite.wasm", "sha256": "…", "type": "application/wasm" }, ...]
const CACHE = 'reefbite-' + BUILD;
const INDEX = 'index.html';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(file) {
  // "no-cache": the server is asked whether its file changed; a file the page has just loaded comes from
  // the HTTP cache (304), so the first visit downloads each file once.
  const response = await fetch(new Request(file.url, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${file.url}: the server answered ${response.status}`);
  const body = await response.arrayBuffer();
  const sum = hex(await crypto.subtle.digest('SHA-256', body));
  if (sum !== file.sha256) throw new Error(`${file.url}: not the file of build ${BUILD} (a newer build on the server?)`);
  return new Response(body, { headers: { 'Content-Type': file.type } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchChecked));  // every file, or none
    await caches.delete(CACHE);  // what an install that failed half-way left
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file.url, responses[i])));
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('reefbite-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  // The page itself at any address of the folder (with ?verbose, say), and each file of the build.
  const key = request.mode === 'navigate' || name === '' ? INDEX : FILES.some((f) => f.url === name) ? name : null;
  if (!key) return;  // not the game's: the network as usual
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
