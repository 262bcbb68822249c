// Keeps the site's files so that a page once visited opens with the
// network off. scripts/build-web.sh writes the build's version (a hash of
// its files) and the list of its files in place of the two marks below, so
// every build is a new worker with a cache of its own.
//
// One build at a time, never a mix: a worker installs only when every file
// of its build is in its cache, serves only from that cache, and deletes
// the other builds' caches once it is the active one. Until then the old
// worker serves the old build whole. A page opened while the server has a
// newer build than the cache is, for that page alone, loaded whole from
// the network (see navigate): the new build is used at the very next
// visit, and from then on the new worker serves it offline. The kept
// folder lives in IndexedDB, which a worker never opens.
'use strict';

const build = '@ORBI_BUILD@';
const files = [/* @ORBI_FILES@ */];
const prefix = 'orbilane-site-';
const cacheName = prefix + build;
// How long a page waits for the network to say which build it has before
// it opens from the cache (a shaky network must not hold the page up).
const askMs = 3000;
// Pages whose document came from the network because the server had
// another build: their files come from the network too.
const fromNetwork = new Set();

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // All or nothing. The browser's HTTP cache may still hold an older
    // build's file: each is asked of the server again, which answers "not
    // modified" for what the page itself has just loaded.
    return cache.addAll(files.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith(prefix) && n !== cacheName; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The site's file a request asks for ('' for the folder itself), or null
// when it is none of this build's.
function siteFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return files.includes(name) ? name : null;
}

function buildOf(html) {
  const found = /<meta name="orbi-build" content="([0-9a-f]+)">/.exec(html);
  return found ? found[1] : null;
}

function withinAsk(promise) {
  return new Promise(function (ok, fail) {
    const timer = setTimeout(function () { fail(new Error('no answer')); }, askMs);
    promise.then(function (r) { clearTimeout(timer); ok(r); }, function (e) { clearTimeout(timer); fail(e); });
  });
}

async function navigate(event, name) {
  const cached = await caches.match(name, { cacheName: cacheName });
  if (!cached) return fetch(event.request);
  let online;
  try {
    online = await withinAsk(fetch(event.request, { cache: 'no-store' }));
  } catch (e) {
    return cached;
  }
  if (!online.ok) return cached;
  const theirs = buildOf(await online.clone().text());
  if (theirs === null || theirs === build) return cached;
  if (event.resultingClientId) fromNetwork.add(event.resultingClientId);
  return online;
}

async function file(event, name) {
  if (fromNetwork.has(event.clientId)) return fetch(event.request, { cache: 'no-store' });
  const cached = await caches.match(name, { cacheName: cacheName });
  return cached || fetch(event.request);
}

self.addEventListener('fetch', function (event) {
  const name = siteFile(event.request);
  if (name === null) return;
  event.respondWith(event.request.mode === 'navigate' ? navigate(event, name) : file(event, name));
});
