// SPDX-License-Identifier: GPL-2.0-or-later
// Every page of the site: its manifest, which makes it an installable app,
// and the service worker that keeps the site for use without the network
// (site_worker.js). A page opened as a file has neither: browsers refuse
// both to files.
'use strict';

if (location.protocol !== 'file:') {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'ringview.webmanifest';
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('site_worker.js').catch(() => {});
  }
}
