// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The page's WebAssembly core (software arithmetic) prints, byte for byte,
// what the native tavimo-convert (x87) prints for the same text typed into
// each unit's field: on a table of field texts and on random ones. The
// native program reads them in batches from standard input; since it stops
// at a line that overflows, a batch goes on after that line.
//   node core_matches_native_test.mjs SITE_DIR NATIVE_TAVIMO_CONVERT [RANDOM_TEXTS_PER_UNIT]
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';

import {loadCore, kUnits} from './core.mjs';

const [site, native, perUnitArgument = '100000'] = process.argv.slice(2);
if (!native || !existsSync(native)) {
  console.error(`no native tavimo-convert at ${native} (bash tools/run.sh or tools/test.sh builds it)`);
  process.exit(1);
}
const core = await loadCore(site);

// Texts a field can hold: numbers in every form the parser knows, texts that
// stop being numbers, the code page's characters, the infinity words, the
// exponent form and the overflows.
const table = [
  '', '0', '-0', '1', '-1', '25.4', '0.0254', '1,5', '1.5', '.5', '5.', '-.5', '+3', ' 7', '7 ', '1e3', '1E-3',
  '1e+3', '2.5e', '1e4931', '1e4932', '-1e4932', '1e-4950', '1e5000', '1e-5000', '999999999999999', '1.2.3', '1-2',
  '--1', 'a', 'abc', '12a', 'µ', 'µm', '1µm', '€', '1€', '😀', 'Inf', '-Inf', '+Inf', 'Nan', 'nan', 'INF',
  '1.3E+0036', '1.3e36', '123456789012345678901234567890', '0.00000000000000000000001', '1e-20', '4.94e-4951',
  '1.18973149535723176502e+4932', '1.18973149535723176503e+4932', '3.4e4930', '1e4930', '1.2e4929', '5e-1',
  '0.5', '0,0000005', '0.00000005', '0.00000015', '0.00000025', '127', '-0.0000000', '\t1', '1\t', 'ÿ', '\u0080',
];

// A deterministic generator, so that a failure comes back on the next run.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomTexts(count, seed) {
  const next = random(seed);
  const pick = (text) => text[Math.floor(next() * text.length)];
  const digits = (n) => Array.from({length: n}, () => pick('0123456789')).join('');
  const texts = [];
  while (texts.length < count) {
    const kind = next();
    if (kind < 0.75) {  // a number: sign, digits, point, digits, exponent
      let text = (next() < 0.3 ? pick('-+ ') : '') + digits(Math.floor(next() * 9));
      if (next() < 0.7) text += pick('.,') + digits(Math.floor(next() * 9));
      if (next() < 0.15) {
        // Mostly small exponents; now and then one near the overflow.
        const big = next() < 0.04;
        const exponent = big ? 4925 + Math.floor(next() * 12) : Math.floor(next() * 60);
        text += pick('eE') + (next() < 0.4 ? pick('-+') : '') + exponent;
      }
      texts.push(text);
    } else {  // what a paste may bring: any of these characters
      const length = 1 + Math.floor(next() * 16);
      texts.push(Array.from({length}, () => pick(Array.from('0123456789.,-+eE µ€aZ\tÿ😀'))).join(''));
    }
  }
  return texts;
}

const labels = {inch: 'inch', mm: 'mm', um: 'µm', mil: 'mil'};
const windowOrder = ['mil', 'um', 'inch', 'mm'];

// What tavimo-convert prints for a text, as bytes, or null for an overflow.
function coreOutput(unit, text) {
  const result = core.convert(kUnits[unit], text);
  if (result.failure !== undefined) return null;
  return Buffer.from(windowOrder.map((name) => `${labels[name]}: ${result.texts[kUnits[name]]}\n`).join(''));
}

// The native results of the texts, as bytes, null for an overflow.
function nativeOutputs(unit, texts) {
  const outputs = [];
  let rest = texts;
  while (rest.length > 0) {
    const run = spawnSync(native, ['-', unit], {input: rest.join('\n') + '\n', maxBuffer: 1 << 30,
                                                env: {...process.env, LC_ALL: 'C.UTF-8'}});
    // The blocks apart by an empty line; a result has four lines.
    const blocks = run.stdout.length === 0 ? [] : splitBlocks(run.stdout);
    outputs.push(...blocks);
    if (run.status === 0 && blocks.length === rest.length) break;
    const failed = run.stderr.toString();
    if (run.status !== 2 || !failed.includes(`line ${blocks.length + 1}: Gleitkommaüberlauf.`)) {
      throw new Error(`tavimo-convert stopped at line ${blocks.length + 1} of a batch: status ${run.status}, ${failed}`);
    }
    outputs.push(null);
    rest = rest.slice(blocks.length + 1);
  }
  return outputs;
}

function splitBlocks(stdout) {
  const blocks = [];
  let start = 0;
  while (start < stdout.length) {
    let end = start;
    for (let lines = 0; lines < 4; ++lines) end = stdout.indexOf(0x0A, end) + 1;
    blocks.push(stdout.subarray(start, end));
    start = end + 1;  // the empty line
  }
  return blocks;
}

let failures = 0;
let compared = 0;
let overflows = 0;
function compare(unit, texts) {
  const batch = 5000;
  for (let from = 0; from < texts.length; from += batch) {
    const part = texts.slice(from, from + batch);
    const expected = nativeOutputs(unit, part);
    part.forEach((text, i) => {
      const got = coreOutput(unit, text);
      ++compared;
      if (got === null) ++overflows;
      const same = got === null ? expected[i] === null : expected[i] !== null && got.equals(expected[i]);
      if (!same && ++failures <= 20) {
        console.error(`FAIL ${unit} ${JSON.stringify(text)}: native ${expected[i] === null ? 'overflow' :
          JSON.stringify(expected[i].toString())}, wasm ${got === null ? 'overflow' : JSON.stringify(got.toString())}`);
      }
    });
  }
}

const perUnit = Number(perUnitArgument);
const seed = Number(process.env.TAVIMO_SEED || 20010801);
const started = Date.now();
for (const [n, unit] of Object.keys(kUnits).entries()) {
  compare(unit, table);
  compare(unit, randomTexts(perUnit, seed + n));
}
console.log(`${compared} texts (${table.length} of the table and ${perUnit} random per unit, seed ${seed}), ` +
            `${overflows} of them overflows, in ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`alike: ${compared - failures}, differing: ${failures}`);
process.exit(failures === 0 ? 0 : 1);
