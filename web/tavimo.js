// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The four unit fields as the window's: what a field takes from the keyboard
// and the clipboard, and the conversion at each key release, computed by the
// core (tavimo-core.wasm). Nothing here computes a value.
'use strict';

(() => {
  const kLengthLimit = 15;
  const kMicrometre = 2;  // LengthUnit's order: inch, mm, µm, mil

  const fields = Array.from(document.querySelectorAll('.fields input'), (input) => ({
    input,
    unit: Number(input.dataset.unit),
    // The text an update last read from this field as its source or wrote
    // into it; null before the first.
    convertedText: null,
  }));
  const fieldOf = (input) => fields.find((field) => field.input === input);
  const fieldByUnit = (unit) => fields.find((field) => field.unit === unit);

  let core = null;
  let changed = null;  // the field the user changed last, until it is converted
  const keysDown = new Set();

  // ---- the conversion ----------------------------------------------------

  // The four texts by unit, or the error box's text.
  function convert(unit, text) {
    const start = core.ccall('tavimo_convert_field_text', 'number', ['number', 'string'], [unit, text]);
    if (start === 0) return {failure: core.UTF8ToString(core.ccall('tavimo_failure_text', 'number', [], []))};
    const texts = [];
    for (let at = start; texts.length < 4;) {
      const end = core.HEAPU8.indexOf(0, at);
      texts.push(core.UTF8ToString(at, end - at));
      at = end + 1;
    }
    return {texts};
  }

  // The whole text selected stays so; otherwise the caret stays where it was.
  function writeText(field, text) {
    field.convertedText = text;
    const input = field.input;
    if (input.value === text) return;
    const focused = document.activeElement === input;
    const allSelected = input.selectionStart === 0 && input.selectionEnd === input.value.length;
    const caret = Math.min(input.selectionStart, text.length);
    input.value = text;
    if (!focused) {
      input.setSelectionRange(0, 0);  // shown from its first character
    } else if (allSelected) {
      input.select();
    } else {
      input.setSelectionRange(caret, caret);
    }
  }

  function update(source) {
    const text = source.input.value;
    source.convertedText = text;
    const result = convert(source.unit, text);
    if (result.failure !== undefined) {
      showError(result.failure);
      return;
    }
    for (const field of fields) {
      if (field !== source) writeText(field, result.texts[field.unit]);
    }
  }

  // Every key release converts from the field the user changed last, once
  // per change: a fast typist releases the last digit after Tab has moved
  // on, and a key that changed nothing (Tab, an arrow, Shift) never converts
  // a rounded text back. Before the first update a release converts from
  // its own field.
  function editKeyUp(sender) {
    let source = changed;
    if (!source) {
      if (sender.convertedText !== null) return;
      source = sender;
    }
    changed = null;
    if (core) update(source);
    else changed = source;  // converted as soon as the core is there
  }

  // An edit that no key release follows (a cut or paste from the browser's
  // menu with the mouse) converts at once: the fields never disagree.
  function userEdited(field) {
    changed = field;
    if (keysDown.size === 0) editKeyUp(field);
  }

  // ---- what a field takes ------------------------------------------------

  const characterCount = (text) => Array.from(text).length;

  // How many characters fit in place of the selection.
  function room(input) {
    const selected = input.value.slice(input.selectionStart, input.selectionEnd);
    return Math.max(0, kLengthLimit - (characterCount(input.value) - characterCount(selected)));
  }

  function insert(field, text) {
    const input = field.input;
    input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
    userEdited(field);
  }

  // The key-press filter: "," becomes "."; digits, "." and "-" pass (in the
  // micrometre field no point); everything else is dropped.
  function filtered(field, character) {
    if (character === ',' && field.unit !== kMicrometre) return '.';
    if (/^[0-9-]$/.test(character)) return character;
    if (character === '.' && field.unit !== kMicrometre) return character;
    return '';
  }

  function onBeforeInput(event) {
    const field = fieldOf(event.target);
    switch (event.inputType) {
      case 'insertText': {
        event.preventDefault();
        const typed = Array.from(event.data || '', (c) => filtered(field, c)).join('');
        const fitting = Array.from(typed).slice(0, room(field.input)).join('');
        if (fitting) insert(field, fitting);
        break;
      }
      case 'historyUndo':
      case 'historyRedo':
      case 'insertFromDrop':
      case 'deleteWordBackward':
      case 'deleteWordForward':
      case 'deleteSoftLineBackward':
      case 'deleteHardLineBackward':
        // No undo, no dropping text in; Ctrl+Backspace and the like do
        // nothing, as in the window.
        event.preventDefault();
        break;
      default: break;  // deleting and cutting are the browser's own
    }
  }

  // The first line of the clipboard's text, unfiltered, as many of its
  // leading characters as fit within the limit; a full field with nothing
  // selected takes nothing.
  function onPaste(event) {
    event.preventDefault();
    const field = fieldOf(event.target);
    const input = field.input;
    const line = (event.clipboardData.getData('text/plain') || '').split(/[\r\n]/)[0];
    const fitting = Array.from(line).slice(0, room(input)).join('');
    if (!fitting && input.selectionStart === input.selectionEnd) return;
    insert(field, fitting);
  }

  for (const field of fields) {
    const input = field.input;
    input.addEventListener('beforeinput', onBeforeInput);
    input.addEventListener('paste', onPaste);
    input.addEventListener('input', () => userEdited(field));  // deleting, cutting
    input.addEventListener('dragover', (event) => event.preventDefault());
    input.addEventListener('drop', (event) => event.preventDefault());
    input.addEventListener('keyup', () => editKeyUp(field));
  }
  // A held key repeats its press but is released once.
  document.addEventListener('keydown', (event) => keysDown.add(event.code || event.key), true);
  document.addEventListener('keyup', (event) => keysDown.delete(event.code || event.key), true);
  window.addEventListener('blur', () => keysDown.clear());

  // ---- the dialogs -------------------------------------------------------

  const errorBox = document.getElementById('error');
  let focusBeforeError = null;

  function showError(text) {
    document.getElementById('error-text').textContent = text;
    if (!errorBox.open) {
      focusBeforeError = document.activeElement;
      errorBox.showModal();
      errorBox.querySelector('.ok').focus();
    }
  }
  errorBox.querySelector('.ok').addEventListener('click', () => errorBox.close());
  errorBox.addEventListener('close', () => {
    if (focusBeforeError) focusBeforeError.focus();
    focusBeforeError = null;
  });

  // Not modal: the fields stay usable while it is shown.
  const aboutBox = document.getElementById('about');
  let focusBeforeAbout = null;
  document.getElementById('info').addEventListener('click', () => {
    if (!aboutBox.open) {
      focusBeforeAbout = document.activeElement;
      aboutBox.show();
    }
    aboutBox.querySelector('.ok').focus();
  });
  aboutBox.querySelector('.ok').addEventListener('click', () => {
    aboutBox.close();
    if (focusBeforeAbout && focusBeforeAbout !== document.body) focusBeforeAbout.focus();
    else fieldByUnit(3).input.focus();
    focusBeforeAbout = null;
  });

  // ---- start -------------------------------------------------------------

  TavimoCore().then((module) => {
    core = module;
    document.documentElement.dataset.core = 'ready';
    if (changed) editKeyUp(changed);
  });

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});  // the page works without it
  }
})();
