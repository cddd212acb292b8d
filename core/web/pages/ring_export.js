// SPDX-License-Identifier: GPL-2.0-or-later
// "Save PNG" and "Record": the program's own PNG writer and GIF recorder
// (the same as the window's and the headless runs') write into the module's
// file system, and the page hands each file to the browser as a download.
// Both give the screen the 4:3 shape the user sees, in whole-pixel blocks
// (320x200 as 1600x1200); "exact pixels" saves the emulated screen as it is.
'use strict';

(() => {
  const program = document.currentScript.dataset.program;
  const picture = document.getElementById('picture');
  const recordButton = document.getElementById('record');
  const exact = document.getElementById('png-exact');

  const running = () => window.Module && typeof Module._ring_save_png === 'function';
  // The text that `use` answers given `path` in the program's memory. (The
  // program's functions are called straight, not through ccall, which takes
  // every call for an asynchronous one while the program waits.)
  const withPath = (path, use) => {
    const pointer = Module.allocateUTF8(path);
    try {
      return Module.UTF8ToString(use(pointer));
    } finally {
      Module._free(pointer);
    }
  };
  const report = (text) => Module.ringPage.showMessage(text);
  // PROGRAM-YYYYMMDD-HHMMSS, as the window names its shots.
  const stamp = () => {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${program}-${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-` +
           `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  };
  // Hands the file at `path` to the browser and drops it from memory.
  const download = (path, type) => {
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(new Blob([Module.FS.readFile(path)], {type}));
    anchor.download = path.slice(path.lastIndexOf('/') + 1);
    anchor.click();
    Module.FS.unlink(path);
    setTimeout(() => URL.revokeObjectURL(anchor.href), 1000);
  };

  document.getElementById('save-png').addEventListener('click', () => {
    if (running()) {
      const path = `/${stamp()}.png`;
      const error = withPath(path, (p) => Module._ring_save_png(p, exact.checked ? 0 : 1));
      if (error) {
        report(`The PNG could not be saved: ${error}`);
      } else {
        download(path, 'image/png');
      }
    }
    picture.focus();
  });

  let recording = false;
  const showRecording = (on) => {
    recording = on;
    recordButton.textContent = on ? 'Stop recording' : 'Record';
    recordButton.setAttribute('aria-pressed', String(on));
  };
  const stopRecording = () => {
    showRecording(false);
    const [error, ...paths] = Module.UTF8ToString(Module._ring_record_stop()).split('\n');
    for (const path of paths) {
      if (Module.FS.analyzePath(path).exists) {
        download(path, 'image/gif');
      }
    }
    if (error) {
      report(`The recording could not be saved: ${error}`);
    }
  };
  recordButton.addEventListener('click', () => {
    if (recording) {
      stopRecording();
    } else if (running()) {
      const error = withPath(`/${stamp()}.gif`, (p) => Module._ring_record_start(p));
      if (error) {
        report(`Nothing can be recorded: ${error}`);
      } else {
        showRecording(true);
      }
    }
    picture.focus();
  });
  // The program's end ends the recording, as it does natively.
  window.addEventListener('ringprogramended', () => {
    if (recording) {
      stopRecording();
    }
  });
})();
