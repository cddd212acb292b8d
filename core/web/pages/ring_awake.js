// SPDX-License-Identifier: GPL-2.0-or-later
// The screen kept awake while the program goes on by itself (ringdrift's
// drift, ringview's auto-zoom) and its page is shown: a screen wake lock,
// which the browser lets go when the page is hidden and the page takes
// again when it is shown. Where the browser has no wake lock, or refuses
// it, the screen may sleep and nothing else changes.
'use strict';

window.ringKeepAwake = (() => {
  let wanted = false;
  let asking = false;
  let held = null;
  const letGo = () => {
    if (held) {
      const lock = held;
      held = null;
      lock.release().catch(() => {});
    }
  };
  const take = () => {
    if (!wanted || asking || held || document.hidden || !navigator.wakeLock) {
      return;
    }
    asking = true;
    navigator.wakeLock.request('screen').then((lock) => {
      asking = false;
      held = lock;
      lock.addEventListener('release', () => {
        if (held === lock) {
          held = null;
        }
      });
      if (!wanted) {
        letGo();
      }
    }, () => {
      asking = false;
    });
  };
  document.addEventListener('visibilitychange', take);
  // Whether the screen is to be kept awake from now on.
  return (awake) => {
    wanted = awake;
    if (awake) {
      take();
    } else {
      letGo();
    }
  };
})();
