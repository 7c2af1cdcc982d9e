// The page's service worker: after one visit the game starts and plays with
// no network. It keeps every file of the page (build.js lists them) in a
// cache named after the build's version, filled whole before the worker
// takes over: a new build's worker fills a cache of its own and waits until
// no tab runs the old build, then the old cache goes. A tab never gets files
// of two builds. Requests outside the list (none of the game's) go to the
// network as they are.
importScripts('build.js');

var kCache = 'vindrel-' + vindrelBuild.version;
var kPageFiles = ['./', 'build.js'].concat(
    Object.keys(vindrelBuild.files).filter(function (name) {
      return name !== 'index.html' && name !== 'service-worker.js';
    }));

self.addEventListener('install', function (event) {
  // 'no-cache': the browser asks the server whether its copy is the file as
  // it is now, and takes it from its own cache where it is (the page has just
  // loaded them all), so the first visit sends no file twice.
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kPageFiles.map(function (name) {
      return new Request(name, {cache: 'no-cache'});
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('vindrel-') === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var navigation = request.mode === 'navigate';
  var path = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  if (navigation ? path !== '' && path !== 'index.html' : kPageFiles.indexOf(path) < 0) return;
  var asked = navigation ? new Request('./') : request;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(asked, {ignoreSearch: true});
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
