// The offline copy of the site. scripts/web fills in the build's version and its files: each
// build keeps its files in a cache of its own, fills it completely before it takes over, and
// removes the caches of older builds when it does.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'gloamreach-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () {
    // The very first build takes over at once; a later one waits for the next start.
    return self.registration.active ? undefined : self.skipWaiting();
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('gloamreach-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself is one entry whatever its query (?seed=7).
    var key = request.mode === 'navigate' ? './' : request;
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
