// menu3d's service worker: the site from a cache, so that the demo opens
// without the network once it has been opened with it.
//
// Each deployment of the site keeps its own cache, named by the worker's
// scope (caches belong to the whole origin, which other copies of the site
// may share) and by a hash of the site's files made when it was built (so
// any change reaches returning visitors: another build serves another
// sw.js, which the browser installs beside this one). A new worker fills
// its cache, takes over at once and deletes its own scope's older caches,
// never another's. Each file comes from the cache, with the address's
// query (?sharp) ignored; one missing from it is fetched and kept.
'use strict';
const kBuild = '@MENU3D_SITE_HASH@';
const kSite = [@MENU3D_SITE_FILES@];
const kScope = self.registration.scope;
const kPrefix = `menu3d ${kScope} `;
const kCache = kPrefix + kBuild;

self.addEventListener('install', event => {
  // Every file asked of the server again, which answers "not modified" for
  // those the page has just loaded (they come from the browser's HTTP
  // cache, not downloaded twice) and sends any that changed.
  event.waitUntil(caches.open(kCache)
    .then(cache => cache.addAll(kSite.map(file => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(key => key.startsWith(kPrefix) && key !== kCache)
      .map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The cache's key for an address of the site: the file without the query;
// the folder itself is its index.html.
function Key(url) {
  const file = url.origin + url.pathname;
  return file === kScope ? kScope + 'index.html' : file;
}

self.addEventListener('fetch', event => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || !url.href.startsWith(kScope))
    return;
  const key = Key(url);
  event.respondWith(caches.open(kCache).then(cache => cache.match(key).then(found => found ||
    fetch(event.request).then(response => {
      // Kept while the page already reads it; the worker lives until then.
      if (response.ok && response.type === 'basic')
        event.waitUntil(cache.put(key, response.clone()));
      return response;
    }))));
});
