// The service worker: the build kept in a cache named by its version, so that the game starts
// without a network after one visit. tools/web/finish_build.py writes the version and the file
// list in. A new build's worker fills a cache of its own beside the old one and waits; the page
// hands it over at the next start (web/loader.js), and only then is the old cache deleted, so a
// running game never meets files of two builds.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'dressup-' + VERSION;
const base = new URL('./', self.location).pathname;

self.addEventListener('install', (event) => {
  // Revalidated with the server (the browser's own cache usually holds them from this visit).
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('dressup-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(base)) return;
  let file = url.pathname.slice(base.length);
  // The page under any address of its (?scene=..., ?script=...) is the one index.html.
  if (file === '') file = 'index.html';
  if (FILES.indexOf(file) < 0) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(file)).then((hit) => hit || fetch(request)));
});
