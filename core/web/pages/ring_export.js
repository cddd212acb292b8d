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
  // Hands the file at `path` to the browser and drops it from memory. The
  // file's bytes go to the download as they lie in the module's file system:
  // the Blob makes the one copy.
  const download = (path, type) => {
    const node = Module.FS.lookupPath(path).node;
    const bytes = node.contents ? node.contents.subarray(0, node.usedBytes) : new Uint8Array(0);
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(new Blob([bytes], {type}));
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

  // A recording grows in the tab's memory, so it has a limit (a page may
  // set window.ringRecordLimitBytes before it loads): shown while it
  // records, and at the limit the recording ends and is saved. Its files
  // (and the recorder's temporary ones) are the only ones in `folder`.
  const megabyte = 1024 * 1024;
  const limit = window.ringRecordLimitBytes || 256 * megabyte;
  const folder = '/recording';
  const sizeText = document.getElementById('record-size');
  const megabytes = (bytes) => String(Number((bytes / megabyte).toFixed(bytes < 10 * megabyte ? 1 : 0)));
  const recordedBytes = () => Module.FS.readdir(folder).filter((name) => name !== '.' && name !== '..')
                                  .reduce((sum, name) => sum + Module.FS.stat(`${folder}/${name}`).size, 0);
  let recording = false;
  let watch = null;
  const showRecording = (on) => {
    recording = on;
    recordButton.textContent = on ? 'Stop recording' : 'Record';
    recordButton.setAttribute('aria-pressed', String(on));
    sizeText.hidden = !on;
    clearInterval(watch);
    watch = on ? setInterval(measure, 250) : null;
    if (on) {
      measure();
    }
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
  const measure = () => {
    const bytes = recordedBytes();
    sizeText.textContent = `${megabytes(bytes)} MB of ${megabytes(limit)}`;
    if (bytes >= limit) {
      stopRecording();
      report(`The recording reached its limit of ${megabytes(limit)} MB: it has ended, and what it holds is saved.`);
    }
  };
  recordButton.addEventListener('click', () => {
    if (recording) {
      stopRecording();
    } else if (running()) {
      if (!Module.FS.analyzePath(folder).exists) {
        Module.FS.mkdir(folder);
      }
      const error = withPath(`${folder}/${stamp()}.gif`, (p) => Module._ring_record_start(p));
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
