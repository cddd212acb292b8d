// SPDX-License-Identifier: GPL-2.0-or-later
// Every page of the site: its manifest, which makes it an installable app,
// and the service worker that keeps the site for use without the network
// (site_worker.js). A page opened as a file has neither: browsers refuse
// both to files.
//
// A new build waits in the worker until the user takes it: the page offers
// it with a button (in #update-status, which screen readers announce) and
// never reloads by itself, since a recording or a zoom being typed would be
// lost. The page asks for a new build on its own when it comes back to the
// foreground, when the network returns, and every hour while it is shown, as
// well as on each navigation as browsers do; a page left open for weeks
// learns of a new build that way.
'use strict';

(() => {
  if (location.protocol === 'file:') {
    return;
  }
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'ringview.webmanifest';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) {
    return;
  }
  // The offer stands for the newest build waiting at the press (a later
  // build may have replaced the one first offered).
  const offer = (registration) => {
    const status = document.getElementById('update-status');
    if (!status || document.getElementById('update')) {
      return;
    }
    const button = document.createElement('button');
    button.id = 'update';
    button.type = 'button';
    button.textContent = 'A new version is ready: reload';
    button.addEventListener('click', () => {
      button.disabled = true;
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), {once: true});
      registration.waiting.postMessage('take over');
    });
    status.append(button);
  };
  // A worker that is installed while another controls the page is a new build.
  const watch = (registration) => {
    if (registration.waiting && navigator.serviceWorker.controller) {
      offer(registration);
    }
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      installing.addEventListener('statechange', () => {
        if (installing.state === 'installed' && navigator.serviceWorker.controller) {
          offer(registration);
        }
      });
    });
    const check = () => registration.update().catch(() => {});
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) {
        check();
      }
    });
    window.addEventListener('online', check);
    setInterval(() => {
      if (!document.hidden) {
        check();
      }
    }, 60 * 60 * 1000);
  };
  navigator.serviceWorker.register('site_worker.js').then(watch, () => {});
})();
