// Keeps the page's files once it has been opened, so that it starts without a network. The
// worker is its build's: it holds that build's files in a cache of their own, named by their
// hash, all fetched anew from the server when it is installed, and serves them from there. A
// build with other contents comes with another worker, which the browser installs beside this
// one and which takes over once no page of this one is open (the app's next start), with its own
// files, and deletes the other caches: a page that is open keeps its own build's files, so no
// page has files of two builds.
'use strict';
const cacheName = '@CACHE@';
const files = @FILES@;
const scope = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
                      .then((cache) => cache.addAll(files.map((file) => new Request(
                                file, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== cacheName)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// A file of the page, whatever the query of its address (the program's arguments), comes from
// this build's cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  const name = new URL(request.url).pathname.slice(new URL(scope).pathname.length);
  if (!files.includes(name)) return;
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(name))
                        .then((cached) => cached || fetch(request)));
});
