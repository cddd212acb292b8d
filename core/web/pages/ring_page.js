// SPDX-License-Identifier: GPL-2.0-or-later
// The page around ringview or ringdrift: the picture and its room, the
// keyboard, the URL parameters, the messages and the buttons. The program
// (PROGRAM.js) calls into Module.ringPage; see core/web/web_page.h. The keys
// on screen are ring_keys_panel.js's; Save PNG and Record ring_export.js's;
// the screen kept awake ring_awake.js's.
'use strict';

(() => {
  const program = document.currentScript.dataset.program;
  const canvas = document.getElementById('screen');  // the exact pixels
  const context = canvas.getContext('2d', {alpha: false});
  const picture = document.getElementById('picture');  // what the user sees
  const pictureContext = picture.getContext('2d', {alpha: false});
  const stage = document.getElementById('stage');
  const linkField = document.getElementById('link');
  const controlStatus = document.getElementById('control-status');
  const wholePixels = document.getElementById('whole-pixels');

  // The URL parameters, as the headless options of the same names, and the
  // page's own: scaling=integer for whole-pixel blocks.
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
  wholePixels.checked = parameters.get('scaling') === 'integer';

  // Messages, and after an error or the end the two ways to start again.
  const notice = document.getElementById('notice');
  const message = document.getElementById('message');
  const endedText = document.getElementById('ended-text');
  const said = document.getElementById('said');
  const showMessage = (text) => {
    message.textContent = text;
    message.hidden = false;
    notice.hidden = false;
  };
  document.getElementById('restart').addEventListener('click', () => location.reload());
  document.getElementById('start-fresh').addEventListener('click', () => {
    location.href = new URL(location.pathname, location.href).href;
  });

  // The keys typed or tapped, as page numbers (core/web/page_keys.h), for
  // the program to take; the program's own translation decides what a key is.
  const typed = [];
  let wake = null;  // ends the program's wait for a key
  const wakeUp = () => {
    if (wake) {
      wake();
    }
  };
  let ready = false;  // the program's functions can be called
  const askProgram = (text, ask) => {
    if (!ready || !/^[\x20-\x7e]+$/.test(text) || text.length > Module._ring_key_name_size()) {
      return -1;
    }
    const buffer = Module._ring_key_name();
    for (let i = 0; i < text.length; ++i) {
      Module.HEAPU8[buffer + i] = text.charCodeAt(i);
    }
    return ask(text.length);
  };
  const deliver = (number) => {
    if (number < 0) {
      return false;
    }
    typed.push(number);
    wakeUp();
    return true;
  };
  const typeScriptKey = (scriptText) => deliver(askProgram(scriptText, (n) => Module._ring_on_screen_key(n)));
  const modifiersOf = (event) =>
    (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
  const typePageKey = (name, modifiers) => deliver(askProgram(name, (n) => Module._ring_page_key(n, modifiers)));
  const onKeyDown = (event) => {
    if (typePageKey(event.key, modifiersOf(event))) {
      event.preventDefault();
    }
  };
  picture.addEventListener('keydown', onKeyDown);

  const panel = window.ringKeysPanel(program, document.getElementById('keys'), picture, typeScriptKey,
                                     (c) => typePageKey(c, 0));
  // In the zoom entry's field the characters come as input; Enter and
  // Backspace as keys (Tab still leaves the field).
  panel.field.addEventListener('keydown', (event) => {
    if ((event.key === 'Enter' || event.key === 'Backspace') && typePageKey(event.key, modifiersOf(event))) {
      event.preventDefault();
    }
  });

  // The focus: shown on the picture, given back by a click on the stage.
  picture.addEventListener('focus', () => picture.classList.add('focused'));
  picture.addEventListener('blur', () => picture.classList.remove('focused'));
  stage.addEventListener('click', (event) => {
    if (!notice.contains(event.target)) {
      picture.focus({preventScroll: true});
    }
  });

  // The room for the picture in device pixels; the program scales the
  // picture into it (sharp, or whole pixels) and the page places it on
  // whole device pixels in the middle of the stage. Engines lay boxes out in
  // fractions of a pixel (Firefox in 60ths of a CSS pixel), so a box of a
  // whole size can measure a hair less: that hair is not a pixel short.
  let room = {width: 0, height: 0, wholePixels: wholePixels.checked};
  const wholeDevicePixels = (length, ratio) => Math.floor(length * ratio + 1 / 16);
  const layOut = () => {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    room = {width: wholeDevicePixels(box.width, ratio), height: wholeDevicePixels(box.height, ratio),
            wholePixels: wholePixels.checked};
    placePicture();
    wakeUp();
  };
  let pictureShown = false;  // till then the page's style keeps the picture's box
  const placePicture = () => {
    if (!pictureShown) {
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const width = picture.width / ratio;
    const height = picture.height / ratio;
    picture.style.width = `${width}px`;
    picture.style.height = `${height}px`;
    // Offsets that put the corner on a device pixel.
    const left = Math.round((box.left + (box.width - width) / 2) * ratio) / ratio - box.left;
    const top = Math.round((box.top + (box.height - height) / 2) * ratio) / ratio - box.top;
    picture.style.left = `${left}px`;
    picture.style.top = `${top}px`;
    picture.style.margin = '0';
  };
  new ResizeObserver(layOut).observe(stage);
  window.addEventListener('resize', layOut);
  wholePixels.addEventListener('change', () => {
    layOut();
    picture.focus();
  });

  // Full screen, by the prefixed calls where only they exist (Safari on an
  // iPad). An iPhone has neither for a page: there the button says how to
  // get the page a screen of its own.
  const root = document.documentElement;
  const fullscreenButton = document.getElementById('fullscreen');
  const enterFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  const exitFullscreen = document.exitFullscreen || document.webkitExitFullscreen;
  const toggleFullscreen = () => {
    if (!enterFullscreen) {
      controlStatus.textContent = 'This browser shows no page on the full screen: choose Add to Home Screen ' +
                                  '(in the Share menu), which opens it in a window of its own.';
    } else if (document.fullscreenElement || document.webkitFullscreenElement) {
      exitFullscreen.call(document);
    } else {
      Promise.resolve(enterFullscreen.call(root)).catch(() => {});
    }
    picture.focus();
  };
  if (!enterFullscreen) {
    fullscreenButton.textContent = 'Full screen: Add to Home Screen';
  }
  fullscreenButton.addEventListener('click', toggleFullscreen);
  picture.addEventListener('dblclick', toggleFullscreen);

  // "Copy link": the start clock and every key so far, as a link.
  document.getElementById('copy-link').addEventListener('click', () => {
    const keys = Module.UTF8ToString(Module._ring_session_keys());
    const link = new URL(location.pathname, location.href);
    link.searchParams.set('clock', clock);
    if (parameters.has('adapter')) {
      link.searchParams.set('adapter', parameters.get('adapter'));
    }
    if (wholePixels.checked) {
      link.searchParams.set('scaling', 'integer');
    }
    link.searchParams.set('keys', keys);
    linkField.value = link.href;
    linkField.hidden = false;
    controlStatus.textContent = '';
    // Where the clipboard is missing (plain HTTP off localhost) or refuses,
    // the link is left selected in its field to be copied by hand.
    const byHand = (why) => {
      controlStatus.textContent = `${why}: copy the selected link.`;
      linkField.focus();
      linkField.select();
    };
    if (!navigator.clipboard) {
      byHand('This page has no clipboard');
      return;
    }
    picture.focus();
    navigator.clipboard.writeText(link.href).then(() => {
      controlStatus.textContent = 'Link copied';
    }, () => byHand('The browser refused the clipboard'));
  });

  // A macrotask that the browser does not delay the way it does timeouts;
  // while the page is hidden, the program waits until it is shown again (a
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

  const ended = (status, how = status === 0 ? 'has ended' : 'could not start with this link') => {
    endedText.textContent = `${program} ${how}.`;
    endedText.hidden = false;
    document.getElementById('notice-buttons').hidden = false;
    notice.hidden = false;
    document.getElementById('keys').inert = true;  // nothing takes them any more
    window.ringKeepAwake(false);
    canvas.dataset.ended = String(status);
    document.getElementById('restart').focus();
    window.dispatchEvent(new Event('ringprogramended'));
  };

  window.Module = {
    arguments: args,
    onRuntimeInitialized() {
      ready = true;
    },
    onAbort(what) {
      showMessage(`${program} stopped: ${what}`);
      ended(1, 'has stopped');
    },
    ringPage: {
      resizeCanvas(width, height) {
        canvas.width = width;
        canvas.height = height;
      },
      showFrame(rgba, width, height) {
        context.putImageData(new ImageData(rgba, width, height), 0, 0);
      },
      room() {
        return room;
      },
      showPicture(rgba, width, height) {
        if (!pictureShown || picture.width !== width || picture.height !== height) {
          picture.width = width;
          picture.height = height;
          pictureShown = true;
          picture.classList.add('shown');
          placePicture();
        }
        pictureContext.putImageData(new ImageData(rgba, width, height), 0, 0);
      },
      nextTypedKey() {
        return typed.length > 0 ? typed.shift() : -1;
      },
      keyWaiting() {
        return typed.length > 0;
      },
      waitForKey(milliseconds) {
        if (typed.length > 0) {
          return Promise.resolve();
        }
        if (document.hidden) {
          return shown();  // no closing wait runs out unseen
        }
        return new Promise((resolve) => {
          let timer = null;
          wake = () => {
            clearTimeout(timer);
            document.removeEventListener('visibilitychange', onHidden);
            wake = null;
            resolve();
          };
          const onHidden = () => {
            if (document.hidden) {
              clearTimeout(timer);
            } else {
              wake();
            }
          };
          document.addEventListener('visibilitychange', onHidden);
          if (milliseconds >= 0) {
            timer = setTimeout(wake, milliseconds);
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
      screenTextWritten(text) {
        if (said.textContent !== text) {
          said.textContent = text;
        }
      },
      pictureCaption(caption) {
        picture.setAttribute('aria-label', `${program}: ${caption}`);
      },
      numberEntry(reading) {
        panel.numberEntry(reading);
        picture.dataset.entry = reading ? 'open' : '';
      },
      runningByItself(running) {
        window.ringKeepAwake(running);
      },
      scriptPlayed() {
        canvas.dataset.played = 'yes';
        window.dispatchEvent(new Event('ringscriptplayed'));
      },
      programEnded(status) {
        ended(status);
      },
    },
  };

  layOut();
  picture.focus();
  if (location.protocol === 'file:') {
    // Browsers load WebAssembly only over HTTP(S).
    showMessage(`${program} needs a web server: for instance python3 -m http.server -d build-web/site, ` +
                `then http://127.0.0.1:8000/${program}.html`);
    return;
  }
  // The programs' pixels take WebAssembly's vector instructions: a module
  // of one function holding one (a v128.const, dropped) tells whether the
  // browser has them, before the program would fail to compile.
  const vectorModule = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00, 0x03, 0x02, 0x01, 0x00,
    0x0a, 0x17, 0x01, 0x15, 0x00, 0xfd, 0x0c, ...new Array(16).fill(0), 0x1a, 0x0b]);
  if (!WebAssembly.validate(vectorModule)) {
    showMessage(`${program} needs a browser whose WebAssembly has vector instructions: ` +
                'Chrome or Edge 91, Firefox 89, Safari 16.4 or later.');
    return;
  }
  for (const [name, value] of parameters) {
    if (value.includes('\0')) {
      // The program's options cannot carry a NUL, so the page says it.
      showMessage(`The parameter ${name} of this link holds a NUL character ` +
                  `(at position ${value.indexOf('\0') + 1}), which no parameter can hold.`);
      ended(2);
      return;
    }
  }
  // The program is fetched once the page has been painted, so that its
  // download does not hold back the page's first frame. (A page opened
  // hidden paints no frame: its program starts once it is shown, as it
  // would wait for that anyway.)
  const script = document.createElement('script');
  script.src = `${program}.js`;
  requestAnimationFrame(() => setTimeout(() => document.body.appendChild(script)));
})();
