// Keeps the page's files once it has been opened, so that it starts without a network: each is
// fetched anew while the network is there, the cache keeping the last copy, and taken from the
// cache when the network is not.
'use strict';
const cacheName = 'qg58-@PROJECT_VERSION@';
const files = [
  'qg58.html', 'qg58.js', 'qg58.wasm', 'qg58.webmanifest', 'qg58-32.png', 'qg58-192.png',
  'qg58-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== cacheName)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
                        .then((response) => {
                          if (response.ok) {
                            const copy = response.clone();
                            caches.open(cacheName).then((cache) => cache.put(event.request, copy));
                          }
                          return response;
                        })
                        .catch(() => caches.match(event.request, {ignoreSearch: true})
                                         .then((cached) => cached || Response.error())));
});
