// SPDX-License-Identifier: GPL-2.0-or-later
// The page around ringview or ringdrift: the canvas and its scaling, the
// keyboard, the URL parameters, and the buttons (Save PNG and Record are
// ring_export.js's). The program (PROGRAM.js) calls into Module.ringPage;
// see core/web/web_page.h.
'use strict';

(() => {
  const program = document.currentScript.dataset.program;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const linkField = document.getElementById('link');

  // The URL parameters, as the headless options of the same names.
  const parameters = new URLSearchParams(location.search);
  const twoDigits = (n) => String(n).padStart(2, '0');
  const localClock = () => {
    const d = new Date();
    return `${twoDigits(d.getHours())}:${twoDigits(d.getMinutes())}:${twoDigits(d.getSeconds())}.` +
           twoDigits(Math.floor(d.getMilliseconds() / 10));
  };
  const clock = parameters.has('clock') ? parameters.get('clock') : localClock();
  const args = ['--display=headless', `--clock=${clock}`];
  if (parameters.has('keys')) {
    args.push(`--keys=${parameters.get('keys')}`);
  }
  if (parameters.has('adapter')) {
    args.push(`--adapter=${parameters.get('adapter')}`);
  }

  // Keys typed on the canvas: characters as typed, the control and extended
  // keys as the PC keyboard gives them (256 + scan code for extended keys).
  const controlKeys = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
  const extendedKeys = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73, PageDown: 81,
    Insert: 82, Delete: 83, F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F11: 133, F12: 134,
  };
  const typed = [];
  let keyArrived = null;  // resolves the wait for a key
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return;  // the browser's shortcuts
    }
    let code = -1;
    if (event.key.length === 1 && event.key >= ' ' && event.key <= '~') {
      code = event.key.charCodeAt(0);
    } else if (event.key in controlKeys) {
      code = controlKeys[event.key];
    } else if (event.key in extendedKeys) {
      code = 256 + extendedKeys[event.key];
    } else {
      return;
    }
    event.preventDefault();
    typed.push(code);
    if (keyArrived) {
      keyArrived();
    }
  });

  // The canvas at the 4:3 shape, as large as fits, in whole device pixels
  // per emulated pixel across when that fits.
  const layOut = () => {
    const ratio = window.devicePixelRatio || 1;
    const room = stage.getBoundingClientRect();
    let width = Math.min(room.width, room.height * 4 / 3);
    const factor = Math.floor(width * ratio / canvas.width);
    if (factor >= 1) {
      width = factor * canvas.width / ratio;
    }
    canvas.style.width = `${width}px`;
    canvas.style.height = `${width * 3 / 4}px`;
  };
  window.addEventListener('resize', layOut);
  document.addEventListener('fullscreenchange', layOut);

  const toggleFullscreen = () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      stage.requestFullscreen().catch(() => {});
    }
    canvas.focus();
  };
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  canvas.addEventListener('dblclick', toggleFullscreen);

  const showMessage = (text) => {
    message.textContent = text;
    message.hidden = false;
  };

  // "Copy link": the start clock and every key so far, as a link.
  document.getElementById('copy-link').addEventListener('click', () => {
    const keys = Module.UTF8ToString(Module._ring_session_keys());
    const link = new URL(location.pathname, location.href);
    link.searchParams.set('clock', clock);
    if (parameters.has('adapter')) {
      link.searchParams.set('adapter', parameters.get('adapter'));
    }
    link.searchParams.set('keys', keys);
    linkField.value = link.href;
    linkField.hidden = false;
    linkField.select();
    if (navigator.clipboard) {
      navigator.clipboard.writeText(link.href).catch(() => {});
    }
    canvas.focus();
  });

  document.getElementById('restart').addEventListener('click', () => location.reload());

  // A macrotask that the browser does not delay the way it does timeouts;
  // while the page is hidden, drawing waits until it is shown again (a
  // ringdrift in a background tab would draw on for nobody).
  const channel = new MessageChannel();
  const resumes = [];
  channel.port1.onmessage = () => resumes.shift()();
  const shown = () => new Promise((resolve) => {
    const onChange = () => {
      if (!document.hidden) {
        document.removeEventListener('visibilitychange', onChange);
        resolve();
      }
    };
    document.addEventListener('visibilitychange', onChange);
  });

  window.Module = {
    arguments: args,
    onAbort(what) {
      showMessage(`${program} could not run: ${what}`);
    },
    ringPage: {
      resizeCanvas(width, height) {
        canvas.width = width;
        canvas.height = height;
        layOut();
      },
      showFrame(rgba, width, height) {
        context.putImageData(new ImageData(rgba, width, height), 0, 0);
      },
      nextTypedKey() {
        return typed.length > 0 ? typed.shift() : -1;
      },
      waitForKey(milliseconds) {
        if (typed.length > 0) {
          return Promise.resolve();
        }
        return new Promise((resolve) => {
          let timer = null;
          keyArrived = () => {
            clearTimeout(timer);
            keyArrived = null;
            resolve();
          };
          if (milliseconds >= 0) {
            timer = setTimeout(keyArrived, milliseconds);
          }
        });
      },
      yieldToBrowser() {
        if (document.hidden) {
          return shown();
        }
        return new Promise((resolve) => {
          resumes.push(resolve);
          channel.port2.postMessage(0);
        });
      },
      showMessage,
      scriptPlayed() {
        canvas.dataset.played = 'yes';
        window.dispatchEvent(new Event('ringscriptplayed'));
      },
      programEnded(status) {
        const ended = document.getElementById('ended');
        document.getElementById('ended-text').textContent =
            status === 0 ? `${program} has ended.` : `${program} could not run (status ${status}).`;
        ended.hidden = false;
        canvas.dataset.ended = String(status);
        window.dispatchEvent(new Event('ringprogramended'));
        document.getElementById('restart').focus();
      },
    },
  };

  layOut();
  canvas.focus();
  if (location.protocol === 'file:') {
    // Browsers load WebAssembly only over HTTP(S).
    showMessage(`${program} needs a web server: for instance python3 -m http.server -d build-web, ` +
                `then http://127.0.0.1:8000/${program}.html`);
    return;
  }
  const script = document.createElement('script');
  script.src = `${program}.js`;
  document.body.appendChild(script);
})();
