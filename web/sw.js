// The offline copy of the site. web/make_site.py fills in the build's version and the page's
// own files. Each build keeps its files in a cache of its own. The page fills it: it puts
// every file it fetches there as the file arrives, and the rest once the game has started, so
// nothing is downloaded twice. A later build's worker starts its cache with the files it shares
// with the caches already here (the game's files are named by their content, so an unchanged
// file keeps its name) and the page's own files, waits for the next start, and then removes
// the older caches.
'use strict';
var VERSION = '@VERSION@';
var SHELL = @SHELL@;
var CACHE = 'gloamreach-' + VERSION;

function contentNamed(site) {
  var urls = [site.game.js.url, site.game.wasm.url];
  Object.keys(site.assets).forEach(function (path) { urls.push(site.assets[path].url); });
  return urls;
}

// What the older caches hold of this build's files is copied, not downloaded again.
function carryOver(cache, urls) {
  return caches.keys().then(function (names) {
    var older = names.filter(function (name) { return name.indexOf('gloamreach-') === 0 && name !== CACHE; });
    return Promise.all(urls.map(function (url) {
      return older.reduce(function (found, name) {
        return found.then(function (hit) {
          return hit || caches.open(name).then(function (c) { return c.match(url); });
        });
      }, Promise.resolve(undefined)).then(function (hit) {
        return hit ? cache.put(url, hit) : undefined;
      });
    }));
  });
}

self.addEventListener('install', function (event) {
  // The very first build takes over at once and leaves the filling to the page.
  if (!self.registration.active) {
    event.waitUntil(self.skipWaiting());
    return;
  }
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SHELL.map(function (file) { return new Request(file, { cache: 'no-cache' }); }))
      .then(function () { return cache.match('site.json'); })
      .then(function (answer) { return answer.json(); })
      .then(function (site) { return carryOver(cache, contentNamed(site)); });
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
});

// The page waits for the new worker to take over: it does so first, and clears the older
// caches after.
self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim().then(function () { return caches.keys(); }).then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('gloamreach-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page's own fill asks the network past the copy.
  if (request.headers.get('X-Gloamreach-Fill')) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page itself is one entry whatever its query (?seed=7).
    var key = request.mode === 'navigate' ? './' : request;
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      // A page of the build before, still open while this worker takes over, finds its files
      // in that build's cache until it is opened again.
      return hit || (key === request ? caches.match(request) : undefined);
    }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
