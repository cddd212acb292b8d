// SPDX-License-Identifier: GPL-2.0-or-later
// The programs' keys on screen: one <button data-key="K"> per command, K the
// key in the key script's syntax, labelled with the panel's own words; the
// digits of the zoom entry with a text field for the device's keyboard; and
// the wheel and taps over the picture. Every key goes through `type`, the
// path of the keys typed on the picture, so "Copy link" records it.
'use strict';

window.ringKeysPanel = (program, panel, picture, type, typeCharacter) => {
  const up = '\u2191';
  const down = '\u2193';
  // [key, what the key shows, the panel's word]
  const commands = {
    ringview: [
      ['{Enter}', 'ENTER', 'zoom'], ['{Up}', up, 'step'], ['{Down}', down, 'step'], ['s', 's', 'step size'],
      ['a', 'a', 'auto'], ['+', '+', 'sum'], ['-', '-', 'difference'], ['h', 'h', 'cubed'], ['l', 'l', 'squared'],
      ['m', 'm', 'MCGA'], ['v', 'v', 'VGA'], ['r', 'r', 'replot'], ['p', 'p', 'palette'],
      ['P', 'P', 'default palette'], ['q', 'q', 'quit'],
    ],
    ringdrift: [
      ...'0123456789'.split('').map((d) => [d, d, 'preset']), ['{Up}', up, 'zoom'], ['{Down}', down, 'zoom'],
      ['+', '+', 'sum'], ['-', '-', 'difference'], ['h', 'h', 'cubed'], ['l', 'l', 'squared'], ['m', 'm', 'MCGA'],
      ['v', 'v', 'VGA'], ['p', 'p', 'palette'], ['P', 'P', 'default palette'], ['q', 'q', 'quit'],
    ],
  }[program];
  const entryKeys = [
    ...'7894561230'.split('').map((d) => [d, d, '']), ['.', '.', ''], ['{Backspace}', '\u232B', 'Backspace'],
    ['{Enter}', 'ENTER', 'zoom'],
  ];

  const grid = (keys, extraClass) => {
    const box = document.createElement('div');
    box.className = `key-grid ${extraClass}`;
    for (const [key, shown, word] of keys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = key;
      const cap = document.createElement('kbd');
      cap.textContent = shown;
      button.append(cap);
      if (word) {
        button.append(word);
      }
      box.append(button);
    }
    return box;
  };

  const commandGrid = grid(commands, 'commands');
  const entry = document.createElement('div');
  entry.id = 'entry-pad';
  entry.hidden = true;
  const field = document.createElement('input');
  field.id = 'entry';
  field.type = 'text';
  field.inputMode = 'decimal';
  field.autocomplete = 'off';
  field.setAttribute('aria-label', 'zoom');
  entry.append(field, grid(entryKeys, 'digits'));

  if (program === 'ringdrift') {
    // The saver's keys wait behind a tap, so that the picture has the room.
    const toggle = document.createElement('button');
    toggle.id = 'keys-toggle';
    toggle.type = 'button';
    toggle.textContent = 'Keys';
    toggle.setAttribute('aria-expanded', 'false');
    commandGrid.hidden = true;
    toggle.addEventListener('click', () => {
      commandGrid.hidden = !commandGrid.hidden;
      toggle.setAttribute('aria-expanded', String(!commandGrid.hidden));
    });
    panel.append(toggle);
  }
  panel.append(commandGrid, entry);

  panel.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) {
      return;
    }
    type(button.dataset.key);
    // A tap or click leaves the keyboard with the picture; a key pressed on
    // the button keeps the focus where the user put it.
    if (event.detail > 0) {
      picture.focus({preventScroll: true});
    }
  });

  // The device's keyboard in the zoom entry: each character is typed as a
  // key; Enter and Backspace come as keydown events.
  field.addEventListener('input', () => {
    for (const c of field.value) {
      typeCharacter(c);
    }
    field.value = '';
  });

  if (program === 'ringview') {
    // The wheel over the picture steps the zoom: a notch (or a touchpad's
    // run of small movements as long) is one step.
    let travel = 0;
    picture.addEventListener('wheel', (event) => {
      event.preventDefault();
      travel += event.deltaMode === 0 ? event.deltaY : event.deltaY * 40;
      if (Math.abs(travel) >= 40) {
        type(travel < 0 ? '{Up}' : '{Down}');
        travel = 0;
      }
    }, {passive: false});
  } else {
    // A tap on the picture is a key without a meaning here: the end. (On
    // the click, not before it, so that the click cannot land on the
    // buttons that the end brings up under the finger.)
    picture.addEventListener('click', (event) => {
      if (event.pointerType === 'touch' || event.pointerType === 'pen') {
        type(' ');
      }
    });
  }

  return {
    field,
    numberEntry(reading) {
      const focusInside = panel.contains(document.activeElement);
      entry.hidden = !reading;
      commandGrid.hidden = reading || (program === 'ringdrift' && commandGrid.hidden);
      if (focusInside && !document.activeElement.offsetParent) {
        picture.focus({preventScroll: true});
      }
    },
  };
};
