// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The page's WebAssembly core loaded under node, as the page loads it.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';

// LengthUnit's order, the entry point's unit numbers.
export const kUnits = {inch: 0, mm: 1, um: 2, mil: 3};

export async function loadCore(site) {
  const TavimoCore = createRequire(import.meta.url)(resolve(site, 'tavimo-core.js'));
  // The bytes handed over: the glue's own fetch of a file path fails in node.
  const module = await TavimoCore({wasmBinary: readFileSync(join(site, 'tavimo-core.wasm'))});
  return {
    // The four texts by unit number, or the error box's text.
    convert(unit, text) {
      const start = module.ccall('tavimo_convert_field_text', 'number', ['number', 'string'], [unit, text]);
      if (start === 0) return {failure: module.UTF8ToString(module.ccall('tavimo_failure_text', 'number', [], []))};
      const texts = [];
      for (let at = start; texts.length < 4;) {
        const end = module.HEAPU8.indexOf(0, at);
        texts.push(Buffer.from(module.HEAPU8.subarray(at, end)).toString('utf8'));
        at = end + 1;
      }
      return {texts};
    },
  };
}
