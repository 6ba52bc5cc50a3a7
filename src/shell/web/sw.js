// menu3d's service worker: the site from a cache, so that the demo opens
// without the network once it has been opened with it.
//
// The cache is named by the build's version. A build with another version
// serves another sw.js (its bytes differ in the name), which the browser
// installs beside this one; it fills its own cache, takes over at once and
// deletes the caches of every other version. Until then each file comes
// from the cache, with the address's query (?sharp) ignored.
'use strict';
const kCache = 'menu3d-@PROJECT_VERSION@';
const kSite = ['menu3d.html', 'menu3d.js', 'menu3d.wasm', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-192.png', 'icon-maskable-512.png', 'favicon.ico'];

self.addEventListener('install', event => {
  // The network, never the HTTP cache: a new version must not be filled
  // with the files of the one before.
  event.waitUntil(caches.open(kCache)
    .then(cache => cache.addAll(kSite.map(file => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(key => key.startsWith('menu3d-') && key !== kCache)
      .map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin)
    return;
  event.respondWith(caches.open(kCache)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(found => found || fetch(event.request)));
});
