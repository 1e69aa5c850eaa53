// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: keeps the page's files on the first visit, so
// that it starts without the network, and answers from them. Each build has
// a cache of its own (the version is a digest of its files); a new one
// replaces the old once it holds every file.
'use strict';

const cacheName = 'tambrix-@version@';
const files = ['./', @files@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tambrix-') && name !== cacheName)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page's own files from the cache (?seed=N and the like leave the file
// the same); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(request)));
});
